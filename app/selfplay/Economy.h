#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/runtime/Session.h"

namespace selfplay {

/// What an item earns in full ovens of it alone.
struct ItemEconomy {
    int item = 0;
    std::string name;
    /// Coins credited per oven run, one entry per seed.
    std::vector<int> coins;
    /// What the paid throws of one oven cost.
    float cost = 0.0f;

    double MeanCoins() const;
    double Net() const { return MeanCoins() - static_cast<double>(cost); }
};

/// Told about each item once its runs are done.
using EconomyProgress = std::function<void(const ItemEconomy&)>;

/// Measures every item: for each seed from settings.seed (else 1) on, one oven run of the play scene
/// on a fresh save of its own, with only that item unlocked and just the money its paid throws
/// cost; the bot fills the oven (the default capacity) with landing throws of the item. The saves
/// live in a temporary folder that is removed afterwards; settings.prefsFile is not used. Returns
/// the items in order, or what went wrong.
std::variant<std::vector<ItemEconomy>, std::string> MeasureEconomy(const app::SessionSettings& settings, int seeds,
                                                                   float frameTime, const EconomyProgress& progress);

/// The coins, cost and net per run of every item, as a table with a column per item.
std::string FormatEconomyTable(const std::vector<ItemEconomy>& items);

/// One line for an item: its name and the coins of each run.
std::string FormatItemRuns(const ItemEconomy& item);

}  // namespace selfplay
