#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/selfplay/SelfPlayer.h"
#include "platform/engine/Problem.h"

namespace selfplay {

/// How the story's progress meets a player held back by energy, and what each item earns: the
/// figures the content's balance is tuned by.
class BalanceReport {
public:
    /// A point of a playthrough: an item unlocked or a cutscene reached. Counted from the start of
    /// its playthrough: the oven runs finished and the simulated days (the bot's clock, which waits
    /// for energy as such a player would), and the money then.
    struct Milestone {
        enum class Kind { Unlock, Cutscene };
        Kind kind = Kind::Unlock;
        int playthrough = 1;
        /// "item N" (with its template's name when the visit threw it), or the cutscene's scene.
        std::string name;
        long ovenRuns = 0;
        double days = 0.0;
        float money = 0.0f;
    };

    /// The bot's full ovens of one item, across playthroughs.
    struct ItemRuns {
        std::string name;
        long runs = 0;
        double coins = 0.0;
        double cost = 0.0;

        double CoinsPerRun() const { return runs > 0 ? coins / static_cast<double>(runs) : 0.0; }
        double NetPerRun() const { return runs > 0 ? (coins - cost) / static_cast<double>(runs) : 0.0; }
    };

    BalanceReport();

    void AddMilestone(Milestone milestone) { milestones_.push_back(std::move(milestone)); }
    /// Counts the visit's coins and the cost of its paid throws for its item, when it filled the oven
    /// with that item alone.
    void AddRun(const CycleReport& report);

    const std::vector<Milestone>& Milestones() const { return milestones_; }
    /// One entry per item, in item order.
    const std::vector<ItemRuns>& Items() const { return items_; }

    /// The milestones and the items as text tables.
    std::string Format() const;
    /// The same as CSV, one header line for every row.
    void WriteCsv(std::ostream& out) const;

private:
    std::vector<Milestone> milestones_;
    std::vector<ItemRuns> items_;
};

/// Whether the report can be written to file at the end of a long run, in a folder that is there;
/// the problem names the file. Leaves an existing file as it is and creates none.
engine::Problem CheckReportFile(const std::filesystem::path& file);

/// Replaces file with the report as CSV, as the save's files are (no link followed, nothing left
/// behind on failure); the problem names the file.
engine::Problem WriteReportFile(const std::filesystem::path& file, const BalanceReport& report);

}  // namespace selfplay
