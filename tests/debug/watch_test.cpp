// The memory list of the single-step view and the result history, as data.
#include <gtest/gtest.h>

#include "debug/run_history.h"
#include "debug/watch.h"
#include "support/qt_print.h"

using namespace zevra;

// Checks the word parser and the run history as plain data, with no window: typed words go through
// parseWatchList and come back as names, and run records go through RunHistory or straight into
// the text functions.
TEST(WatchList, WordsNameMemoriesInTheirRanges) {
    struct Row {
        const char* name;
        const char* text;
        QStringList entries;
        QStringList rejected;
    };
    const Row rows[] = {
        {"blanks and commas separate", "M0 n2,x3  J4", {"M0", "N2", "X3", "J4"}, {}},
        {"the last index of each kind", "M20050 N2050 X1050 J22000", {"M20050", "N2050", "X1050", "J22000"}, {}},
        {"one past the last is refused", "M20051 N2051 X1051 J22001", {}, {"M20051", "N2051", "X1051", "J22001"}},
        {"other letters and signs are refused", "Q1 M-1 M 5 M1.5", {}, {"Q1", "M-1", "M", "5", "M1.5"}},
        {"a memory named twice is listed once", "M1 m1 M1", {"M1"}, {}},
        {"empty", "  ", {}, {}},
    };
    for (const Row& r : rows) {
        const WatchList w = parseWatchList(QString::fromUtf8(r.text));
        QStringList names;
        // Names are rebuilt from the parsed entries, so "n2" must come back as "N2".
        for (const WatchEntry& e : w.entries) names << watchName(e);
        EXPECT_EQ(names, r.entries) << r.name;
        EXPECT_EQ(w.rejected, r.rejected) << r.name;
    }
}

TEST(RunHistory, KeepsTheLastHundredRunsNewestFirst) {
    RunHistory h;
    for (int i = 1; i <= 130; ++i) {
        RunRecord r;
        r.X = i;
        // The record carries no number of its own; add() counts the runs from 1. After 130 runs
        // the first 30 are gone, so index 99 holds run 31.
        h.add(r);
    }
    ASSERT_EQ(h.size(), 100);
    EXPECT_EQ(h.at(0).number, 130);
    EXPECT_EQ(h.at(0).X, 130);
    EXPECT_EQ(h.at(99).number, 31);
}

TEST(RunHistory, RecordTextHoldsTheLinesAndTheRegisters) {
    RunRecord r;
    r.number = 7;
    r.finishedAt = "12:00:05";
    r.summary = "PgEnd (VB)  0s  DLL0  VB3";
    r.printed = {"1", "abc"};
    r.X = 2.5;
    r.Y = -1;
    // Lines are joined by CR LF, with none after the last register.
    EXPECT_EQ(recordText(r), "1\r\nabc\r\nX=2.5\r\nY=-1");
    EXPECT_EQ(recordTitle(r), "#7  12:00:05  X=2.5  PgEnd (VB)  0s  DLL0  VB3");
}
