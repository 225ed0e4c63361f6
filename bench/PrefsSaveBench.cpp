// Cost of one save of a store the size of the game's, as every paid throw makes one: our file store
// (the whole store written in place into the older of its two slots and flushed once) against SQLite
// committing the same three changed keys in WAL mode with synchronous FULL, which is equally
// durable. Reports median and 99th percentile per save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/EUCookieConsentManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/GuardedValue.h"
#include "game/state/RatingManager.h"
#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundSettings.h"
#include "game/state/SpecialItemManager.h"
#include "game/state/StoryLane.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace keys = game::keys;

using testing_support::TempFolder;

/// Everything a player who has been at it a while has saved: about 50 keys.
void FillLikeTheGame() {
    using namespace game;
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    GameProgress::SetMoney(1234.0f);
    GameProgress::SetCumulativeMoney(56789.0f);
    GameProgress::SetCapacityLevel(2);
    GameProgress::SetFireCapacityLevel(1);
    // Starts at 1, so item 0 is never set here.
    for (int item = 1; item < GameProgress::kItemCount; ++item) GameProgress::SetMicrowaveableUnlocked(item, true);
    GameProgress::SetCompletedCutsceneLevel(5);
    EnergyManager::GetEnergy();
    guard::Write(guard::kRewardDays, 4);
    guard::Write(guard::kRewardSlotStart, engine::Service<const engine::Clock>::Get().UtcNow());
    StoryLane::SetStoryLane(1);
    SpecialItemManager::UnlockSpecialItemLevel(1);
    SpecialItemManager::SetCompletedSpecialItemLevel(0);
    SoundSettings::SetSFXOn(true);
    SoundSettings::SetBGMOn(false);
    EUCookieConsentManager::SetPersonalizedAdsConsent();
    RatingManager::SetHasAskedRating(true);
    for (const auto key : {keys::kSwipeGuide, keys::kTapGuide, keys::kSpeedButton}) saved::WriteFlag(key, true);
}

// Takes the samples by value because it sorts them. There must be at least one, since both picks
// index the vector directly. With 1000 samples the median is sorted element 500, the upper of the
// two middle ones, and the 99th percentile is element 990, with nine samples above it.
void Report(benchmark::State& state, std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["saves"] = static_cast<double>(micros.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Runs save once per benchmark iteration and keeps every duration, because percentiles can't be
// recovered from the mean time the library reports.
template <class Save>
std::vector<double> TimeEach(benchmark::State& state, Save save) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save();
        const auto end = std::chrono::steady_clock::now();
        // Appending after the end time is taken keeps vector growth out of the sample, though the
        // library's own loop timing still includes it.
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return micros;
}

void FileStoreSave(benchmark::State& state) {
    // Declaration order matters: locals are destroyed in reverse, so the store goes away before
    // the folder that holds its file.
    TempFolder folder;
    prefs::FilePreferenceStore store(folder.Path() / "preferences.txt");
    prefs::ScopedPreferenceStore current(store);
    FillLikeTheGame();
    state.counters["keys"] = static_cast<double>(store.Values().size());
    float money = 0.0f;
    // The amount grows by one each time (1, 2, 3 and so on), so no save repeats the previous
    // value. Floats hold these whole numbers exactly.
    Report(state, TimeEach(state, [&] { game::GameProgress::SetMoney(money += 1.0f); }));
}

// Accepts the success codes of both kinds of call: OK from open, exec and prepare, ROW or DONE
// from step. The message belongs to the latest call on the connection, so check before making
// another.
void Check(int result, sqlite3* db) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// Owns one connection and one prepared upsert that every Put reuses, so SQL parsing stays out of
// the timed saves.
class KeyValueTable {
public:
    explicit KeyValueTable(const std::filesystem::path& file) {
        Check(sqlite3_open(file.c_str(), &db_), db_);
        Exec("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log on every commit; NORMAL would leave that out and make the
        // comparison unequal.
        Exec("PRAGMA synchronous=FULL");
        // The value column has no declared type, so each value keeps the type it was bound with.
        Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID");
        // Must follow the CREATE TABLE, because preparing resolves the table's name and columns.
        Check(sqlite3_prepare_v2(db_,
                                 "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                 -1, &put_, nullptr),
              db_);
    }
    ~KeyValueTable() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements.
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }
    // A copy would finalize and close the same handles a second time.
    KeyValueTable(const KeyValueTable&) = delete;
    KeyValueTable& operator=(const KeyValueTable&) = delete;

    void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_); }

    // Inserts or overwrites one key. Outside an explicit transaction each call would commit, and
    // sync, by itself.
    void Put(std::string_view key, const prefs::PreferenceValue& value) {
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Records which alternative the variant holds.
        sqlite3_bind_int(put_, 2, static_cast<int>(value.index()));
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(put_, 3, *integer);
        } else if (const auto* real = std::get_if<float>(&value)) {
            sqlite3_bind_double(put_, 3, static_cast<double>(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            // Bound as a blob with an explicit length, so embedded zero bytes survive.
            sqlite3_bind_blob(put_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        Check(sqlite3_step(put_), db_);
        // A stepped statement must be reset before it can be bound again. Old bindings remain, but
        // each Put replaces all three.
        sqlite3_reset(put_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

void SqliteSave(benchmark::State& state) {
    TempFolder folder;
    prefs::MemoryPreferenceStore values;
    prefs::ScopedPreferenceStore current(values);
    FillLikeTheGame();
    KeyValueTable table(folder.Path() / "preferences.db");
    // One transaction for the whole initial load, which happens before timing starts.
    table.Exec("BEGIN");
    for (const auto& [key, value] : values.Values()) table.Put(key, value);
    table.Exec("COMMIT");
    state.counters["keys"] = static_cast<double>(values.Values().size());

    float money = 0.0f;
    Report(state, TimeEach(state, [&] {
               game::GameProgress::SetMoney(money += 1.0f);
               table.Exec("BEGIN");
               // The lookup is dereferenced without a check, so all three keys must already be in
               // the memory store.
               for (const auto key : {keys::kMoney, keys::kMoneySeed, keys::kMoneyHash}) {
                   table.Put(key, values.Values().find(key)->second);
               }
               // The log sync happens here, inside the timed call. By default a commit that brings
               // the log to 1000 pages also runs a checkpoint, which can show up in the 99th
               // percentile.
               table.Exec("COMMIT");
           }));
}

// A fixed count gives both benchmarks equally many samples for their percentiles. The unit affects
// only the library's time columns, as the counters are already in microseconds.
BENCHMARK(FileStoreSave)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteSave)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
