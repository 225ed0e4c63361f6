/*
 * Measures what each item earns by playing one oven run per item and seed, each in a session and
 * save file of its own, and formats the results. MeasureEconomy goes through the items and, within
 * each, the seeds; OneRun starts the session, ties the bot to the item, funds the oven and plays
 * one cycle. The first run that fails ends the whole measurement with its message. The scratch
 * folder outlives all the sessions and is removed on every return.
 */
#include "app/selfplay/Economy.h"

#include <cstdio>
#include <filesystem>
#include <numeric>

#include <unistd.h>

#include "app/selfplay/ItemChoice.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/flow/SceneNames.h"
#include "game/state/GameProgress.h"

namespace selfplay {

namespace {

using game::GameProgress;

/// A folder of its own under the temporary one, removed with every save in it when it goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (!error) {
            // The process id keeps measurements running at the same time in different folders.
            path_ = temporary / ("microwave-economy-" + std::to_string(::getpid()));
            // An earlier process may have had the same id; its saves must not be picked up as
            // fresh ones.
            std::filesystem::remove_all(path_, error);
            std::filesystem::create_directories(path_, error);
        }
        if (error) {
            problem_ = "no folder for the saves in the temporary folder: " + error.message();
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The path is still empty when the temporary folder could not be found, and then there is
        // nothing to remove.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// What kept the folder from being made, if anything.
    const engine::Problem& Problem() const { return problem_; }

private:
    std::filesystem::path path_;
    engine::Problem problem_;
};

/// Coins credited for one full oven of the item, played on a fresh save.
std::variant<int, std::string> OneRun(app::SessionSettings settings, int item, float frameTime, std::string& name) {
    app::Session session(settings, nullptr);
    if (auto problem = session.Start(game::scenes::kPlay)) {
        return *problem;
    }
    SelfPlayer player(session, frameTime, nullptr);
    player.ThrowOnly(item);
    // This sets the money outright, so it comes after the player is built, which can add a new
    // player's opening money to the save.
    FundOneOven(item);
    CycleReport report;
    if (auto problem = player.PlayCycle(report)) {
        return *problem;
    }
    // A short or mixed oven is an error, as its coins would distort the item's mean.
    if (report.throws != report.capacity || report.lastItem != item) {
        return "the bot threw " + std::to_string(report.throws) + " of " + std::to_string(report.capacity) +
               " items of item " + std::to_string(item);
    }
    name = report.lastItemName;
    return report.coinsCredited;
}

}  // namespace

double ItemEconomy::MeanCoins() const {
    if (coins.empty()) {
        return 0.0;
    }
    // The 0L makes the sum a long, and dividing as double keeps the fraction: runs of 10 and 11
    // coins give 10.5.
    return static_cast<double>(std::accumulate(coins.begin(), coins.end(), 0L)) / static_cast<double>(coins.size());
}

std::variant<std::vector<ItemEconomy>, std::string> MeasureEconomy(const app::SessionSettings& settings, int seeds,
                                                                   float frameTime, const EconomyProgress& progress) {
    const ScratchFolder folder;
    if (folder.Problem()) {
        return *folder.Problem();
    }
    app::SessionSettings run = settings;
    run.quiet = true;
    // Every item is played with the same seeds: starting at 5 with three seeds, each gets 5, 6 and
    // 7.
    const std::uint32_t firstSeed = settings.seed.value_or(1);
    std::vector<ItemEconomy> items;
    for (int item = 0; item < GameProgress::kItemCount; ++item) {
        ItemEconomy economy;
        economy.item = item;
        // FundOneOven uses the saved capacity instead, so the two costs agree while a fresh save
        // starts at the default.
        economy.cost = OvenCost(item, GameProgress::defaultCapacity);
        for (int seed = 0; seed < seeds; ++seed) {
            run.seed = firstSeed + static_cast<std::uint32_t>(seed);
            run.prefsFile =
                (folder.Path() / ("item-" + std::to_string(item) + "-seed-" + std::to_string(*run.seed) + ".txt"))
                    .string();
            auto coins = OneRun(run, item, frameTime, economy.name);
            if (auto* problem = std::get_if<std::string>(&coins)) {
                return "item " + std::to_string(item) + ", seed " + std::to_string(*run.seed) + ": " + *problem;
            }
            economy.coins.push_back(std::get<int>(coins));
        }
        if (progress) {
            progress(economy);
        }
        // The move leaves economy without its contents, so the progress callback has to come
        // first.
        items.push_back(std::move(economy));
    }
    return items;
}

// Items are columns, so the four rows grow side by side, one cell each per item, and are joined
// only at the end.
std::string FormatEconomyTable(const std::vector<ItemEconomy>& items) {
    std::string header = "| item  |";
    std::string coins = "| coins |";
    std::string cost = "| cost  |";
    std::string net = "| net   |";
    char cell[32];
    for (const ItemEconomy& item : items) {
        std::snprintf(cell, sizeof cell, " %6d |", item.item);
        header += cell;
        std::snprintf(cell, sizeof cell, " %6.1f |", item.MeanCoins());
        coins += cell;
        std::snprintf(cell, sizeof cell, " %6.0f |", static_cast<double>(item.cost));
        cost += cell;
        std::snprintf(cell, sizeof cell, " %+6.1f |", item.Net());
        net += cell;
    }
    return header + "\n" + coins + "\n" + cost + "\n" + net + "\n";
}

std::string FormatItemRuns(const ItemEconomy& item) {
    std::string line = "item " + std::to_string(item.item) + " " + item.name + ": coins";
    for (const int coins : item.coins) {
        line += " " + std::to_string(coins);
    }
    char tail[96];
    std::snprintf(tail, sizeof tail, "; %.1f a run, cost %.0f, net %+.1f", item.MeanCoins(),
                  static_cast<double>(item.cost), item.Net());
    return line + tail;
}

}  // namespace selfplay
