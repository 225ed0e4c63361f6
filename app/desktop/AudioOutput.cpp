#include "app/desktop/AudioOutput.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <span>

namespace desktop {

#ifndef __EMSCRIPTEN__
namespace {

// ALSA writes its own lines to stderr for every device it fails to find (eight on a machine with no
// sound card); SDL hands the reason back to us, and the game says it once.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace
#endif

AudioOutput::~AudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

engine::Problem AudioOutput::Open() {
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_handler(&DropAlsaMessage);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("no sound: ") + SDL_GetError();
    }
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = app::kSoundRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 23 ms: short enough that a click follows the tap
    wanted.callback = &AudioOutput::Fill;
    wanted.userdata = this;
    // SDL converts to whatever the card wants, so the mixer always works at the game's rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        return std::string("no sound device: ") + SDL_GetError();
    }
    SDL_PauseAudioDevice(device_, 0);
    return std::nullopt;
}

void AudioOutput::SetPaused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void AudioOutput::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<AudioOutput*>(self)->mixer_->Render(
        std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace desktop
