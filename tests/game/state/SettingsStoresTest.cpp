/*
 * Checks the small saved stores of the game: story lane, special items, sound switches, cookie
 * consent, rating prompt and the deletion of a finished save. The managers are called through
 * static functions and share one preference store, so a test can set state through one manager,
 * alter a raw key, and watch another manager react. Save counts are compared as well, to tell a
 * call that was ignored from one that wrote the same value again. The last test fills the whole
 * store and checks which keys outlive the deletion.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/EUCookieConsentManager.h"
#include "game/state/EndOfGameSaveFileDeleteManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/RatingManager.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundSettings.h"
#include "game/state/SpecialItemManager.h"
#include "game/state/StoryLane.h"
#include "tests/game/state/StateTest.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using namespace game;
using state_testing::StateTest;

class SmallStores : public StateTest {
protected:
    // Names come in the order in which Values() iterates. The deletion test compares them with
    // ElementsAre and so depends on byte order, where capitals sort before lower case.
    std::vector<std::string> Keys() const {
        std::vector<std::string> names;
        for (const auto& [key, value] : store.Values()) names.push_back(key);
        return names;
    }
};

TEST_F(SmallStores, AFreshStoreHasTheDefaultsAndReadingWritesNothing) {
    EXPECT_EQ(StoryLane::GetStoryLane(), -1);
    EXPECT_EQ(SpecialItemManager::GetSpecialItemLevel(), -1);
    EXPECT_EQ(SpecialItemManager::GetCompletedSpecialItemLevel(), -1);
    EXPECT_EQ(SpecialItemManager::SpecialItemIndexToSpawn(), -1);
    EXPECT_TRUE(SoundSettings::IsSFXOn());
    EXPECT_TRUE(SoundSettings::IsBGMOn());
    EXPECT_TRUE(SoundSettings::IsBGMOnInSettings());
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), EUCookieConsentManager::NO_CONSENT);
    EXPECT_FALSE(RatingManager::HasAskedRating());
    EXPECT_FALSE(RatingManager::ShouldAskRating());
    EXPECT_FALSE(EndOfGameSaveFileDeleteManager::CanDelete());
    // The getters above must supply their defaults without storing them; a getter that wrote its
    // default would show up here as a key or a save.
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.SaveCount(), 0);
}

TEST_F(SmallStores, TheStoryLaneIsGuardedAndResetLeavesItsGuardBehind) {
    StoryLane::SetStoryLane(1);
    EXPECT_EQ(StoryLane::GetStoryLane(), 1);
    // The hash still belongs to lane 1, so lane 2 is refused and the getter falls back to -1, the
    // same answer as for a fresh store.
    store.SetInt(keys::kStoryLane, 2);
    EXPECT_EQ(StoryLane::GetStoryLane(), -1);

    StoryLane::SetStoryLane(0);  // a lane whose hash is 0 for every seed
    const int saves = store.SaveCount();
    StoryLane::ResetStoryLane();
    EXPECT_EQ(store.SaveCount(), saves + 1);
    EXPECT_THAT(Keys(), ::testing::UnorderedElementsAre(keys::kStoryLaneHash, keys::kStoryLaneSeed));
    EXPECT_EQ(StoryLane::GetStoryLane(), StoryLane::DefaultStoryLane);
    // Setting a lane replaces the hash and seed that the reset left behind, so they cannot spoil
    // the new value.
    StoryLane::SetStoryLane(3);
    EXPECT_EQ(StoryLane::GetStoryLane(), 3);
}

TEST_F(SmallStores, TheSpecialItemLevelOnlyRises) {
    SpecialItemManager::UnlockSpecialItemLevel(1);
    // Neither an equal nor a lower level may cause a save. The completed level has no such rule:
    // below, it is set to 0 after level 1 has spawned and reads back as 0.
    const int saves = store.SaveCount();
    SpecialItemManager::UnlockSpecialItemLevel(1);
    SpecialItemManager::UnlockSpecialItemLevel(0);
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(SpecialItemManager::GetSpecialItemLevel(), 1);

    SpecialItemManager::SpecialItemSpawned(1);
    SpecialItemManager::SetCompletedSpecialItemLevel(0);
    EXPECT_EQ(SpecialItemManager::GetCompletedSpecialItemLevel(), 0);
}

TEST_F(SmallStores, ASpecialItemIsDueOnlyAfterACutsceneOnceUnlockedAndWithItsChance) {
    testing_support::ScriptedRandom draws;
    // Replaces the fixture's seeded source until the end of the test. draws is declared first so
    // that it outlives its installation.
    engine::ScopedService<engine::RandomSource> scripted(draws);
    struct Case {
        const char* what;
        std::int32_t completedCutscene, unlocked, completed, level;
        std::optional<float> draw;  // none: no draw may happen
        bool due;
    };
    // The chance is inclusive: level 0 is due at a draw of 0.5 but not at 0.51, and level 1 at
    // 0.25 but not at 0.26. The rows without a draw also fix the order of work, since the
    // conditions must be settled before a random number is taken. In the last row the cutscene and
    // unlock conditions hold, so the missing chance alone decides.
    const Case cases[] = {
        {"no cutscene completed", -1, 1, -1, 0, std::nullopt, false},
        {"level locked", 0, 0, -1, 1, std::nullopt, false},
        {"level already spawned", 0, 1, 1, 1, std::nullopt, false},
        {"level 0 at a draw of one half", 0, 0, -1, 0, 0.5f, true},
        {"level 0 above one half", 0, 0, -1, 0, 0.51f, false},
        {"level 1 at a quarter", 2, 1, 0, 1, 0.25f, true},
        {"level 1 above a quarter", 2, 1, 0, 1, 0.26f, false},
        {"a level without a chance", 2, 5, 1, 2, std::nullopt, false},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // A value of -1 leaves the key unset, which stands for nothing completed yet.
        if (c.completedCutscene >= 0) GameProgress::SetCompletedCutsceneLevel(c.completedCutscene);
        SpecialItemManager::UnlockSpecialItemLevel(c.unlocked);
        if (c.completed >= 0) SpecialItemManager::SetCompletedSpecialItemLevel(c.completed);
        // Queued after the setup calls, so that ShouldSpawnSpecialItem is the one to use it.
        // Exhausted then shows that the draw was really taken.
        if (c.draw) draws.Float(*c.draw);
        EXPECT_EQ(SpecialItemManager::ShouldSpawnSpecialItem(c.level), c.due) << c.what;
        EXPECT_TRUE(draws.Exhausted()) << c.what;
    }
}

TEST_F(SmallStores, OnlyAStoredOneSwitchesSoundOn) {
    // A missing key counts as on, but a stored value other than 1 counts as off. Toggling
    // therefore turns this 2 into 1, not into 0.
    store.SetInt(keys::kSfxOn, 2);
    store.SetInt(keys::kBgmOn, 0);
    EXPECT_FALSE(SoundSettings::IsSFXOn());
    EXPECT_FALSE(SoundSettings::IsBGMOn());
    SoundSettings::ToggleSFXOn();
    SoundSettings::ToggleBGMOn();
    EXPECT_EQ(store.GetInt(keys::kSfxOn), 1);
    EXPECT_EQ(store.GetInt(keys::kBgmOn), 1);
    SoundSettings::ToggleBGMOn();
    EXPECT_FALSE(SoundSettings::IsBGMOnInSettings());
    EXPECT_TRUE(SoundSettings::IsSFXOn());
    // The three toggles save once each; the direct SetInt calls at the start add nothing to the
    // count.
    EXPECT_EQ(store.SaveCount(), 3);
}

TEST_F(SmallStores, ConsentKeepsOnlyTheThreeKnownValues) {
    EUCookieConsentManager::SetNonPersonalizedAdsConsent();
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 1);
    EUCookieConsentManager::SetPersonalizedAdsConsent();
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 2);
    const int saves = store.SaveCount();
    // Values outside 0 to 2 are dropped before anything is written, so the earlier answer 2 stays
    // and no save happens.
    EUCookieConsentManager::SetConsent(3);
    EUCookieConsentManager::SetConsent(-1);
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 2);
    // Clearing stores 0 and keeps the key, instead of deleting it.
    EUCookieConsentManager::ClearConsent();
    EXPECT_TRUE(store.HasKey(keys::kConsent));
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 0);
    store.SetInt(keys::kConsent, 7);
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 7) << "an edited value is returned as stored";
}

TEST_F(SmallStores, TheRatingIsAskedOnceTheThirdItemIsUnlockedUntilAnswered) {
    // Indexes start at 0, so unlocking index 2 is what makes the third item available.
    GameProgress::SetMicrowaveableUnlocked(1, true);
    EXPECT_FALSE(RatingManager::ShouldAskRating());
    GameProgress::SetMicrowaveableUnlocked(2, true);
    EXPECT_TRUE(RatingManager::ShouldAskRating());
    RatingManager::SetHasAskedRating(true);
    EXPECT_FALSE(RatingManager::ShouldAskRating());
    // Only a stored 1 counts as asked, so a 2 brings the question back.
    store.SetInt(keys::kHasAskedRating, 2);
    EXPECT_TRUE(RatingManager::ShouldAskRating());
}

TEST_F(SmallStores, DeletingTheSaveKeepsExactlyTheFourSettings) {
    struct Case {
        const char* what;
        bool setSettings;
        std::int32_t storedConsent, consent, sfx, bgm, rated;
    };
    // Settings that were never set come out written with their defaults: consent 0, both sounds 1,
    // rating 0. A consent of 3 or -1 turns into 0, although GetConsent by itself would return it
    // as stored.
    const Case cases[] = {
        {"settings chosen", true, 1, 1, 0, 0, 1},
        {"settings never set", false, 0, 0, 1, 1, 0},
        {"consent edited above the answers", true, 3, 0, 1, 0, 1},
        {"consent edited below the answers", true, -1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        GameProgress::SetIntroCutscenePlayed(true);
        GameProgress::SetDisclaimerShown(true);
        GameProgress::SetMoney(500.0f);
        GameProgress::SetCumulativeMoney(900.0f);
        GameProgress::SetCapacityLevel(2);
        GameProgress::SetFireCapacityLevel(1);
        GameProgress::SetMicrowaveableUnlocked(7, true);
        GameProgress::SetCompletedCutsceneLevel(7);
        EnergyManager::AddEnergy(1);
        StoryLane::SetStoryLane(1);
        SpecialItemManager::UnlockSpecialItemLevel(1);
        SpecialItemManager::SetCompletedSpecialItemLevel(0);
        EndOfGameSaveFileDeleteManager::SetCanDelete(true);
        store.SetInt(keys::kSwipeGuide, 1);
        store.SetInt(keys::kTapGuide, 1);
        store.SetInt(keys::kSpeedButton, 1);
        store.SetString("dcrm_lst", "1");
        if (c.setSettings) {
            // Written directly because SetConsent would ignore the values 3 and -1 that two of the
            // cases need.
            store.SetInt(keys::kConsent, c.storedConsent);
            SoundSettings::SetSFXOn(c.sfx == 1);
            SoundSettings::SetBGMOn(c.bgm == 1);
            RatingManager::SetHasAskedRating(c.rated == 1);
        }

        EndOfGameSaveFileDeleteManager::DeleteSaveFileWithoutDeletingSettings();

        EXPECT_THAT(Keys(), ::testing::ElementsAre("BGMOn", "HasAskedRating", "SFXOn", "eucookieconsent")) << c.what;
        // The fallback of -1 tells a key that is missing from one that holds 0.
        EXPECT_EQ(store.GetInt(keys::kConsent, -1), c.consent) << c.what;
        EXPECT_EQ(store.GetInt(keys::kSfxOn, -1), c.sfx) << c.what;
        EXPECT_EQ(store.GetInt(keys::kBgmOn, -1), c.bgm) << c.what;
        EXPECT_EQ(store.GetInt(keys::kHasAskedRating, -1), c.rated) << c.what;
        EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
        EXPECT_FALSE(GameProgress::IntroCutscenePlayed());
        EXPECT_FALSE(EndOfGameSaveFileDeleteManager::CanDelete());
    }
}

}  // namespace
