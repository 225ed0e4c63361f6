#pragma once

#include "Synth.h"

// Every clip the game ships, each made from code.
namespace clips {

// Effects of the play scene.
synth::Samples Click();
synth::Samples OvenHum();
synth::Samples OvenDing();
synth::Samples Impact();
synth::Samples Pop();
synth::Samples Spark();
synth::Samples Fire();
synth::Samples Coin();

// Effects of the menus: a reward counting up (a loop), an unlock, a claim.
synth::Samples RewardCount();
synth::Samples Unlock();
synth::Samples Claim();

// Music: loops for the menus, the play scene and the story, and the two endings' stings.
synth::Samples MusicMenu();
synth::Samples MusicPlay();
synth::Samples MusicStory();
synth::Samples StingGood();
synth::Samples StingBad();

}  // namespace clips
