#pragma once

#include <optional>
#include <vector>

namespace selfplay {

/// What the paid throws of one full oven of the item cost: the throws beyond its free ones, at its
/// use price.
float OvenCost(int item, int capacity);

/// Readies the saved game for one full oven of the item at its capacity: the item unlocked, and
/// exactly the money its paid throws cost.
void FundOneOven(int item);

/// Whether the saved game has each item unlocked, one entry per item.
std::vector<bool> SavedUnlocks();

/// Picks the item the bot fills the oven with, learning from its own runs what each item earns.
/// Per item it keeps the mean coins of its full ovens; the expected net gain of an item is that
/// mean less the item's oven cost. The bot plays the item with the best expected net gain among
/// the unlocked ones whose oven it can pay for. An item it has not filled an oven with yet goes
/// first, the dearest of them, so a new unlock is tried at once.
class ItemChooser {
public:
    /// unlocked has an entry per item. When no item's oven is affordable, item 0: its free throws
    /// cost nothing.
    int Choose(const std::vector<bool>& unlocked, float money, int capacity) const;

    /// Adds what one full oven of the item brought.
    void Record(int item, int coins);

    /// Mean coins of the full ovens of the item; nullopt before its first.
    std::optional<double> ExpectedCoins(int item) const;

private:
    struct Tally {
        long ovens = 0;
        long coins = 0;
    };
    std::vector<Tally> tallies_;
};

}  // namespace selfplay
