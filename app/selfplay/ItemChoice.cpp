/*
 * Prices a full oven of an item and picks the item with the best expected net gain. The free
 * functions read and write the saved game, while the chooser is handed unlocks, money and capacity
 * and keeps only its own tallies. Record feeds those tallies, and Choose reads them back through
 * ExpectedCoins.
 */
#include "app/selfplay/ItemChoice.h"

#include <algorithm>
#include <limits>

#include "game/state/GameProgress.h"

namespace selfplay {

using game::GameProgress;

float OvenCost(int item, int capacity) {
    const auto i = static_cast<std::size_t>(item);
    // With more free throws than capacity, say 8 against 5, the oven costs 0 instead of a negative
    // amount.
    const int paid = std::max(0, capacity - GameProgress::microwaveablesFreeAmount[i]);
    return static_cast<float>(paid) * GameProgress::microwaveablesUsePrice[i];
}

void FundOneOven(int item) {
    GameProgress::SetMicrowaveableUnlocked(item, true);
    GameProgress::SetMoney(OvenCost(item, GameProgress::GetCapacity()));
}

std::vector<bool> SavedUnlocks() {
    std::vector<bool> unlocked;
    for (int item = 0; item < GameProgress::kItemCount; ++item) {
        unlocked.push_back(GameProgress::GetMicrowaveableUnlocked(item));
    }
    return unlocked;
}

int ItemChooser::Choose(const std::vector<bool>& unlocked, float money, int capacity) const {
    int best = 0;
    // Starting below every number lets an item that loses money still be chosen when nothing
    // better is affordable.
    double bestNet = -std::numeric_limits<double>::infinity();
    const int items = std::min(static_cast<int>(unlocked.size()), GameProgress::kItemCount);
    for (int item = 0; item < items; ++item) {
        const float cost = OvenCost(item, capacity);
        if (!unlocked[static_cast<std::size_t>(item)] || cost > money) {
            continue;
        }
        const std::optional<double> coins = ExpectedCoins(item);
        // A mean of 30 coins at a cost of 12 nets 18; an untried item counts as infinite and beats
        // any such figure.
        const double net = coins ? *coins - static_cast<double>(cost) : std::numeric_limits<double>::infinity();
        // Later items win ties, so of the untried ones the dearest.
        if (net >= bestNet) {
            best = item;
            bestNet = net;
        }
    }
    return best;
}

void ItemChooser::Record(int item, int coins) {
    if (item < 0 || item >= GameProgress::kItemCount) {
        return;
    }
    // Only the first call changes the size; until then ExpectedCoins finds no entry and reports
    // every item as untried.
    tallies_.resize(static_cast<std::size_t>(GameProgress::kItemCount));
    Tally& tally = tallies_[static_cast<std::size_t>(item)];
    ++tally.ovens;
    tally.coins += coins;
}

std::optional<double> ItemChooser::ExpectedCoins(int item) const {
    const auto i = static_cast<std::size_t>(item);
    if (i >= tallies_.size() || tallies_[i].ovens == 0) {
        return std::nullopt;
    }
    return static_cast<double>(tallies_[i].coins) / static_cast<double>(tallies_[i].ovens);
}

}  // namespace selfplay
