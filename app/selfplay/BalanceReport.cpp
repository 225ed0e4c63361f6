/*
 * Gathers milestones and per-item oven totals while the bot plays, then prints them as text tables
 * or CSV. AddRun only sums runs, coins and cost under the item's index; the means are worked out
 * when a row is printed, and an item without a run gets no row. WriteReportFile sends the CSV
 * through the same WriteCsv that a stream caller uses, and both file functions word their failures
 * through one helper.
 */
#include "app/selfplay/BalanceReport.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/selfplay/ItemChoice.h"
#include "game/state/GameProgress.h"
#include "platform/prefs/RegularFile.h"

namespace selfplay {

namespace {

const char* KindName(BalanceReport::Milestone::Kind kind) {
    return kind == BalanceReport::Milestone::Kind::Unlock ? "unlock" : "cutscene";
}

std::string Unwritable(const std::filesystem::path& file, const std::string& why) {
    return "balance report \"" + file.string() + "\" cannot be written: " + why;
}

}  // namespace

// Every item has its slot from the start, so the index into items_ is the item number that Format
// prints.
BalanceReport::BalanceReport() : items_(static_cast<std::size_t>(game::GameProgress::kItemCount)) {}

void BalanceReport::AddRun(const CycleReport& report) {
    if (!FilledWithOneItem(report) || report.lastItem >= static_cast<int>(items_.size())) return;
    ItemRuns& item = items_[static_cast<std::size_t>(report.lastItem)];
    item.name = report.lastItemName;
    ++item.runs;
    item.coins += report.coinsCredited;
    // The cost is computed from the capacity, not from money actually spent. With capacity 10, 4
    // free throws and a price of 2, a run adds 6 * 2 = 12.
    item.cost += static_cast<double>(OvenCost(report.lastItem, report.capacity));
}

std::string BalanceReport::Format() const {
    std::string text = "Balance: per unlock and cutscene, since the start of its playthrough\n"
                       "  run  what      name                       oven runs     days    money\n";
    char line[160];
    for (const Milestone& m : milestones_) {
        std::snprintf(line, sizeof line, "  %3d  %-8s  %-24s  %9ld  %7.2f  %7.0f\n", m.playthrough, KindName(m.kind),
                      m.name.c_str(), m.ovenRuns, m.days, static_cast<double>(m.money));
        text += line;
    }
    text += "Balance: per item, over the bot's full ovens of it\n"
            "  item  name             runs  coins/run    net/run\n";
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].runs == 0) continue;
        std::snprintf(line, sizeof line, "  %4zu  %-15s  %5ld  %9.1f  %+9.1f\n", i, items_[i].name.c_str(),
                      items_[i].runs, items_[i].CoinsPerRun(), items_[i].NetPerRun());
        text += line;
    }
    return text;
}

void BalanceReport::WriteCsv(std::ostream& out) const {
    out << "section,playthrough,name,oven_runs,days,money,runs_measured,coins_per_run,net_per_run\n";
    char line[200];
    for (const Milestone& m : milestones_) {
        // The three trailing commas leave the measurement columns empty, so the row has the
        // header's nine fields; item rows leave the milestone columns empty likewise.
        std::snprintf(line, sizeof line, "%s,%d,%s,%ld,%.3f,%.0f,,,\n", KindName(m.kind), m.playthrough, m.name.c_str(),
                      m.ovenRuns, m.days, static_cast<double>(m.money));
        out << line;
    }
    for (const ItemRuns& item : items_) {
        if (item.runs == 0) continue;
        std::snprintf(line, sizeof line, "item,,%s,,,,%ld,%.2f,%.2f\n", item.name.c_str(), item.runs,
                      item.CoinsPerRun(), item.NetPerRun());
        out << line;
    }
}

engine::Problem CheckReportFile(const std::filesystem::path& file) {
    if (auto problem = prefs::CheckReplaceable(file)) return Unwritable(file, *problem);
    return std::nullopt;
}

engine::Problem WriteReportFile(const std::filesystem::path& file, const BalanceReport& report) {
    // The CSV is complete in memory before the file is touched.
    std::ostringstream csv;
    report.WriteCsv(csv);
    // A file the user asked for, made as any other of theirs.
    if (auto problem = prefs::ReplaceRegularFile(file, csv.str(), 0666)) return Unwritable(file, *problem);
    return std::nullopt;
}

}  // namespace selfplay
