// The "P" command: text and J memories at a grid cell, J memory at a graph
// position, rows from memories, and the time and degree texts.
#include <gtest/gtest.h>

#include <functional>

#include "interp/interp.h"
#include "interp/timefmt.h"
#include "support/run_program.h"

using zevra::Interp;
using zevra::test::runProgram;

namespace {
// Closes an expected report with its position, counted from 1: at(5) gives a line break and
// "ErPt=5  [EXE]".
QString at(int pos) { return QStringLiteral("\r\nErPt=%1  [EXE]").arg(pos); }
}  // namespace

// In "3P5;ABC" the text runs to the line end, and the 7 on the next line is carried out as usual
// and printed as the final X. A row taken from N3 = -7 counts as 7, and M20050 = 99 is the last
// row allowed. "4P2 5" has neither a semicolon nor a J, so only the final 5 is printed.
TEST(PrintAtCell, TextOrJMemoryAtTheGrid) {
    struct Row {
        const char* name;
        QString program;
        QStringList printed;  // in order, the final X included
        // Fills memories before the program starts; rows that need none leave it empty.
        std::function<void(Interp&)> prepare = {};
    } rows[] = {
        {"rest of the line", "3P5;ABC\r\n7", {"ABC", "7"}},
        {"J memory", "2P9J5", {"hello", "2"}, [](Interp& in) { in.b.JMem[5] = "hello"; }},
        {"row from N, absolute value", "1PN3;Q\r\n", {"Q", "1"}, [](Interp& in) { in.b.NMem[3] = -7; }},
        {"row from M", "1PM20050;R\r\n", {"R", "1"}, [](Interp& in) { in.b.MMem[20050] = 99; }},
        {"no P follow-up: next command", "4P2 5", {"5"}},
    };
    for (const Row& r : rows) {
        const auto res = runProgram(r.program, r.prepare);
        EXPECT_TRUE(res.report.isEmpty()) << r.name << ": " << res.report.toStdString();
        EXPECT_EQ(res.printed, r.printed) << r.name;
    }
}

TEST(PrintAtCell, EmptyRestIsNotedAndPrintsNothing) {
    const auto r = runProgram("1P2;\r\n");
    EXPECT_TRUE(r.report.isEmpty());
    // The note goes to a label and not into the report, so the run carries on and still prints the
    // final X of 1.
    EXPECT_EQ(r.lbl4, QStringLiteral("改行の前に文字がない"));
    EXPECT_EQ(r.printed, QStringList{"1"});
}

// The column is refused only once the row has been read: "100P5;A" reports 5, the end of the row
// number, and not the P. A missing line end points to the semicolon, and an unfinished form to the
// P, so "3PMx" gives 2.
TEST(PrintCommand, Errors) {
    struct Row {
        const char* name;
        QString program;
        QString report;
    } rows[] = {
        {"column above 99", "100P5;A\r\n", QStringLiteral(" 範囲外  [列]P[行]  0 ≦ 列 ≦ 99") + at(5)},
        {"negative column", "-1P5;A\r\n", QStringLiteral(" 範囲外  [列]P[行]  0 ≦ 列 ≦ 99") + at(4)},
        {"row above 99", "3P100;A\r\n", QStringLiteral(" 範囲外  [列]P[行]  0 ≦ 行 ≦ 99") + at(5)},
        {"no line end", "3P5;ABC", QStringLiteral(" 改行がない") + at(4)},
        {"nothing after P", "3P", " P_" + at(2)},
        {"letter after P", "3Pq", " P_" + at(2)},
        {"M without a digit", "3PMx", " P_ _" + at(2)},
        {"M index above 20050", "3PM20051;A\r\n", QStringLiteral(" P  範囲外   MX  0 ≦ X ≦ 20050") + at(8)},
        {"N index above 2050", "3PN2051;A\r\n", QStringLiteral(" P  範囲外   NX  0 ≦ X ≦ 2050") + at(7)},
        {"J index above 22000", "3P1J22001", QStringLiteral(" P  範囲外   JX  0 ≦ X ≦ 22000") + at(9)},
        {"PJ index above 22000", "22001PJ", QStringLiteral(" PJ  範囲外   JX  0 ≦ X ≦ 22000") + at(7)},
    };
    for (const Row& r : rows) EXPECT_EQ(runProgram(r.program).report, r.report) << r.name;
}

TEST(PrintCommand, JMemoryAtTheGraphPosition) {
    // X chooses the memory: 4PJ prints J memory 4. Its content is spelled like a graph command but
    // comes out as plain text, followed by the final X.
    const auto r = runProgram("4PJ", [](Interp& in) { in.b.JMem[4] = "gx"; });
    EXPECT_TRUE(r.report.isEmpty());
    EXPECT_EQ(r.printed, (QStringList{"gx", "4"}));
}

// Seconds are rounded to eight decimals before the parts are split: 2 - 1e-12 hours is only 3.6e-9
// seconds short of 2, so it must read 2h 0m and not 1h 59m 60s. The sign is kept apart from the
// hours, as -0.5 has 0 hours but is still negative. A value that is too large leaves just the unit
// marks.
TEST(TimeText, HoursAndDegrees) {
    using zevra::SexagesimalUnit;
    using zevra::sexagesimalText;
    struct Row {
        const char* name;
        double v;
        SexagesimalUnit unit;
        QString text;
    } rows[] = {
        {"half hour", 12.5, SexagesimalUnit::Hours, "   12h 30m  0.00000000s"},
        {"rounding carries into the hours", 2 - 1e-12, SexagesimalUnit::Hours, "    2h  0m  0.00000000s"},
        {"negative carry moves away from zero", -(2 - 1e-12), SexagesimalUnit::Hours,
         "   -2h  0m  0.00000000s"},
        {"minus sign kept when the hours are 0", -0.5, SexagesimalUnit::Hours, "   -0h 30m  0.00000000s"},
        {"seconds with fraction", 1.0 + 1.0 / 3600 * 1.25, SexagesimalUnit::Hours, "    1h  0m  1.25000000s"},
        {"degrees", 12.5, SexagesimalUnit::Degrees, QStringLiteral("   12゜30′ 0.00000000″")},
        {"too large", 2e50, SexagesimalUnit::Hours, "h m s"},
        {"too large degrees", -2e50, SexagesimalUnit::Degrees, QStringLiteral("゜′″")},
    };
    for (const Row& r : rows) EXPECT_EQ(sexagesimalText(r.v, r.unit), r.text) << r.name;
}

TEST(DataOverflow, LinesGoOnInTheirOrderOnceTheBoxIsFull) {
    zevra::test::ProgramRunner runner;
    // Limits the box to 1000 characters, then loops M1 from 1 to 400 and prints each value on its
    // own line. That makes 1092 digits and 800 line-end characters, 1892 in all, so the box must
    // overflow.
    runner.run(R"(1000 #TxtEx 400 m2 1 m1 :L1 M1 " M2 LM1I_ G1 _ E)");
    const QString shown = runner.window().dataText();
    const QString overflow = runner.interp().run.dataOverflow;
    // At most 1000, not exactly, because the text is cut at a line end.
    EXPECT_LE(shown.size(), 1000);
    ASSERT_FALSE(overflow.isEmpty());
    // The line end at the cut goes with the overflow, so the two parts can be joined again without
    // adding or losing a character.
    EXPECT_TRUE(overflow.startsWith("\r\n"));
    QStringList lines = (shown + overflow).split("\r\n");
    lines.removeFirst();  // the box's text begins with a line end
    // Must stop the test on failure, since the loop below indexes 400 entries.
    ASSERT_EQ(lines.size(), 400);
    // Comparing every line with its number shows that none is lost, doubled or out of order across
    // the cut.
    for (int i = 0; i < 400; ++i) EXPECT_EQ(lines[i], QString::number(i + 1));
}
