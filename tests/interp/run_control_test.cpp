// Starting, ending, halting and resuming runs, and the error report form.
#include <gtest/gtest.h>

#include "support/run_program.h"

using zevra::test::ProgramRunner;
using zevra::test::runProgram;

// X is planted as 42 before each run, so reading 0.1 afterwards shows that the registers were
// reset although nothing ran or was printed. The end marker counts in either letter case.
TEST(RunControl, EmptyTextOrLeadingEndMarkerStartsNothing) {
    for (const QString& text : {QString(), QStringLiteral(":E 1 2"), QStringLiteral(":e")}) {
        const auto r = runProgram(text, [](zevra::Interp& in) { in.b.X() = 42; });
        EXPECT_EQ(r.X, 0.1) << text.toStdString();
        EXPECT_EQ(r.LX, 0);
        EXPECT_TRUE(r.lbl3.isEmpty());
        EXPECT_TRUE(r.printed.isEmpty());
    }
}

TEST(RunControl, LiteralsRunToTheEndAndPrintX) {
    const auto r = runProgram("1 2 3");
    EXPECT_EQ(r.X, 3);
    EXPECT_EQ(r.Y, 2);
    EXPECT_TRUE(r.lbl3.startsWith("PgEnd (VB)  "));
    EXPECT_TRUE(r.lbl3.endsWith("  VB3"));
    EXPECT_EQ(r.printed, QStringList{"3"});
}

TEST(RunControl, EndCommandAndCaretBeforeIt) {
    ProgramRunner runner;
    // The 6 after E must not be read, so X stays 5. Caret offsets count from 0: E is the fifth
    // character, which puts the caret at 4, just before it.
    const auto r = runner.run("4 5 E 6");
    EXPECT_EQ(r.X, 5);
    EXPECT_TRUE(r.lbl3.startsWith("E (VB)  "));
    EXPECT_EQ(runner.window().caret(), 4);
}

TEST(RunControl, CommentsRunToTheLineEndOrEndTheRun) {
    // With a line end the comment skips only the 2, and the 3 on the next line still runs. Without
    // one it swallows the rest of the text, so X keeps the 1.
    EXPECT_EQ(runProgram("1 ;2\r\n3").X, 3);
    EXPECT_EQ(runProgram("1 ;2 3").X, 1);
    EXPECT_EQ(runProgram("7;").X, 7);
}

TEST(RunControl, HaltAndResume) {
    ProgramRunner runner;
    auto r = runner.run("5,7", true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(r.lbl2, QStringLiteral("5  5  再開 ⇒ F11, F12"));
    // Positions in this label count from 1, so the comma in "5,7" is 2.
    EXPECT_TRUE(r.lbl3.startsWith("HLT 2  "));
    r = runner.resume();
    EXPECT_EQ(r.X, 7);
    EXPECT_TRUE(r.lbl3.startsWith("PgEnd (VB)  "));
}

TEST(RunControl, EditDuringCodeHaltRunsEditedText) {
    ProgramRunner runner;
    runner.run("5,7", true);
    runner.window().setProgramText("5,9");
    const auto r = runner.resume();
    EXPECT_EQ(r.X, 9);
}

TEST(RunControl, EditDuringCodeHaltReachesCommandsAlreadyRun) {
    // The loop's literal and memory commands ran before the halt; after the
    // edit the same positions say something else.
    ProgramRunner runner;
    // M1 starts at 0 and gains 1 on each pass. The comma halts before G1 jumps back to L1, so the
    // first two halts show 1 and 2.
    auto r = runner.run("0 m1 :L1 M1+1= m1 M1, G1", true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(r.X, 1);
    r = runner.resume(true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(r.X, 2);
    // The new text has the same length, so the halt position still lies before G1. The next pass
    // takes M2 from 0 to 5 and leaves M1 at 2, which holds only if nothing of the old text is
    // replayed.
    runner.window().setProgramText("0 m1 :L1 M2+5= m2 M2, G1");
    r = runner.resume(true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(r.X, 5);
    EXPECT_EQ(runner.interp().b.MMem[1], 2);
    runner.interp().PgOfTr();
}

TEST(RunControl, StartAtCaret) {
    ProgramRunner runner;
    runner.interp().set.PgStP = 1;
    // Offset 2 is the character 2, so the literal 1 is skipped and only 2 and 3 are pushed.
    auto r = runner.run("1 2 3", false, 2);
    EXPECT_EQ(r.X, 3);
    EXPECT_EQ(r.Y, 2);
    r = runner.run("1 2 3", false, 5);  // caret at the end: prints X at once
    EXPECT_EQ(r.X, 0.1);
    EXPECT_EQ(r.printed, QStringList{"0.1"});
}

TEST(ErrorReport, UnknownCharacterNamesItsCodes) {
    const auto r = runProgram(QStringLiteral("1 あ"));
    EXPECT_EQ(r.report, QStringLiteral(" あ [3042] (82A0)   コードでない\r\nErPt=3  [EXE]"));
    EXPECT_EQ(r.ErCd, 10000);
    EXPECT_EQ(runProgram("k").report, QStringLiteral(" k [006B] (6B)   コードでない\r\nErPt=1  [EXE]"));
}

TEST(ErrorReport, PrintedInYellowAtTheTopAndCaretBeforeTheFault) {
    ProgramRunner runner;
    const auto r = runner.run("12 V");
    EXPECT_EQ(r.printed, (QStringList{QStringLiteral(" V   DLLのとき有効"), "ErPt=4  [EXE]"}));
    EXPECT_EQ(runner.window().caret(), 3);
    EXPECT_EQ(runner.interp().err.ErrYPt, 25);
}

TEST(ErrorReport, NumberRangeKindAppendsItsRangeText) {
    EXPECT_EQ(runProgram("1E309").report,
              QStringLiteral(" E    範囲外   2.23×10^-308 ≦ x ≦ 1.79×10^+308\r\nErPt=5  [EXE]"));
}

TEST(ErrorReport, LiteralBeyondTheDoubleRangeIsRefused) {
    const QString digits = "1" + QString(400, '0');
    EXPECT_TRUE(runProgram(digits).report.startsWith(QStringLiteral(" E    範囲外   2.23×10^-308")));
    // 99E307 is 9.9×10^308. Its exponent alone would fit, but the value is above the largest
    // double, so the finished number has to be checked.
    EXPECT_TRUE(runProgram("99E307").report.startsWith(QStringLiteral(" E    範囲外")));
}

// The expected steps fit the share times a factor, such as 0.29 × 2500 = 725, 0.29 × 1000 = 290
// and 0.29 × 1500 = 435. The last row's 700 is a flat step.
TEST(ErrorReport, NextReportMovesDownByTheWindowStep) {
    struct Row {
        const char* name;
        int WndSt;
        double ScrMd;
        double share;  // the text share of every window state
        int ErrYPt;
    } rows[] = {
        {"state 0, small fraction of ScrMd", 0, 1.3, 0.29, 25 + 725},
        {"state 0, large fraction of ScrMd", 0, 0.55, 0.29, 25 + 290},
        {"state 3", 3, 0.55, 0.57, 25 + 570},
        {"state 4 rounds the step to the nearest", 4, 0.55, 0.29, 25 + 435},
        {"state 5 with a small SmlSz", 5, 0.55, 0.29, 25 + 725},
        {"any other state", 1, 0.55, 0.29, 25 + 700},
    };
    for (const Row& row : rows) {
        ProgramRunner runner;
        zevra::Interp& in = runner.interp();
        in.set.WndSt = row.WndSt;
        in.set.ScrMd = row.ScrMd;
        // All five sizes get the same share, so the result does not depend on which of them a
        // window state reads.
        in.set.TPSz0 = in.set.TPSzL = in.set.TPSzP = in.set.TPSzT = in.set.TPSzS = row.share;
        runner.run("V");
        ASSERT_EQ(in.err.ErrYPt, 25) << row.name;
        in.err.ErMsgTx = QStringLiteral("x");
        // The second report comes from a direct call, so no new run starts between the two and the
        // position moves on from 25.
        in.ErrEXE(zevra::ErrKind::ErMsg);
        EXPECT_EQ(in.err.ErrYPt, row.ErrYPt) << row.name;
    }
}

TEST(ErrorReport, SwitchesThePositionDisplayOff) {
    ProgramRunner runner;
    const auto r = runner.run("gS 3 gE V");
    EXPECT_EQ(r.report, QStringLiteral(" V   DLLのとき有効\r\nErPt=9  [EXE]"));
    EXPECT_EQ(runner.interp().graph.GrfPtSw, 0);
}
