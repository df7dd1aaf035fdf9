// The engine loop: F12 runs on libkro.so and answers every return code;
// the same programs on both interpreters; halts, resume, stop; step counts.
#include <gtest/gtest.h>

#include <optional>

#include "calcwin/picture_canvas.h"
#include "support/run_program.h"

using zevra::test::Interpreter;
using zevra::test::ProgramRunner;
using zevra::test::RunResult;

namespace {

struct BothCase {
    const char* name;
    const char* program;
    double X;
    std::optional<double> Y;  // none: Y keeps the start value, which differs
    int32_t LX;
    QStringList printed;
    QString data = {};
};

// Programs whose registers, printed lines and recorded data agree on both
// interpreters; the engine answers the host commands through return code 9.
const BothCase kBoth[] = {
    {"literals end and print X", "1 2 3", 3, 2, 3, {"3"}},
    {"precedence", "2+3*4=", 14, 3, 14, {"14"}},
    {"brackets", "2*(3+4)=", 14, 2, 14, {"14"}},
    {"end command prints nothing", "4 5 E 6", 5, 4, 5, {}},
    {"counting loop over X memories", "0 x1 0 x2 10 x3 :L1 X3 LX1I_ X1 xi2 G1 _ X2", 55, 10, 10, {"55"}},
    {"call and return", "3 C5 E :L5 D R", 9, std::nullopt, 3, {}},
    {"apostrophe prints in two columns", "1 ' 2 '", 2, 1, 2, {"1", "2", "2"}},
    {"double quote records X", "1.5 \" 2 \"", 2, 1.5, 2, {"2"}, "\r\n1.5\r\n2"},
    {"string memory set and printed (j, J)", "5 j;abc\r\n5 J' 1", 1, 5, 1, {"abc", "1"}},
    {"string memory to the data box", "2 j;xy\r\n2 J\"", 2, 2, 2, {"2"}, "\r\nxy"},
    {"P row text at a column", "3 P4;hello\r\n 7", 7, 3, 7, {"hello", "7"}},
    {"PJ at the graph position", "1 j;pj\r\n1 PJ E", 1, 1, 1, {"pj"}},
    {"@A prints a character", "65 @A' E", 65, std::nullopt, 65, {"A"}},
    {"%G jumps", "1 %G5 2 :L5 3", 3, 1, 3, {"3"}},
    {"comment to the line end", "1 ;2\r\n3", 3, 1, 3, {"3"}},
    {"gS inside a section starts its own section", "2 gLx 2 gLy gS 1 gS 2 gE 3", 3, 2, 3, {"3"}},
};

TEST(EngineLoop, SameResultsOnBothInterpreters) {
    for (const BothCase& c : kBoth) {
        for (bool engine : {false, true}) {
            ProgramRunner runner(Interpreter::Engine);
            const RunResult r = runner.run(QString::fromUtf8(c.program), engine ? Interpreter::Engine : Interpreter::Host);
            const std::string row = std::string(c.name) + (engine ? " [engine]" : " [host]");
            EXPECT_TRUE(r.report.isEmpty()) << row << ": " << r.report.toStdString();
            EXPECT_EQ(r.X, c.X) << row;
            if (c.Y) EXPECT_EQ(r.Y, *c.Y) << row;
            EXPECT_EQ(r.LX, c.LX) << row;
            EXPECT_EQ(r.printed, c.printed) << row;
            EXPECT_EQ(r.data, c.data) << row;
        }
    }
}

struct DiffCase {
    const char* name;
    const char* program;
    double hostX, engineX;
    int32_t hostLX, engineLX;
};

// Where the engine's rules differ from the host's.
const DiffCase kDifferent[] = {
    {"hex beyond 32 bits: the host keeps the pattern, the engine LX", "hFFFFFFFF", 4294967295.0,
     4294967295.0, -1, 0},
    {"hex sign bit", "7 h80000000", 2147483648.0, 2147483648.0, INT32_MIN, 7},
    {"Mi adds 1 on the engine, LX on the host", "5 m1 Mi1 M1", 10, 6, 10, 6},
    {"mI stores on the engine, adds 1 on the host", "5 m1 mI1 M1", 6, 5, 6, 5},
    {"start value of X", "E", 0.1, 0.001, 0, 0},
    {"@S tells the interpreters apart", "@S E", 0, 1, 0, 0},
};

TEST(EngineLoop, ListedDifferencesBetweenTheInterpreters) {
    for (const DiffCase& c : kDifferent) {
        for (bool engine : {false, true}) {
            ProgramRunner runner(Interpreter::Engine);
            const RunResult r = runner.run(QString::fromUtf8(c.program), engine ? Interpreter::Engine : Interpreter::Host);
            const std::string row = std::string(c.name) + (engine ? " [engine]" : " [host]");
            EXPECT_TRUE(r.report.isEmpty()) << row << ": " << r.report.toStdString();
            EXPECT_EQ(r.X, engine ? c.engineX : c.hostX) << row;
            EXPECT_EQ(r.LX, engine ? c.engineLX : c.hostLX) << row;
        }
    }
}

TEST(EngineLoop, BeyondTheDoubleRangeTheEngineGoesOnAndSaysSo) {
    ProgramRunner runner(Interpreter::Engine);
    // The host stops with an overflow; the engine keeps the exact value.
    EXPECT_FALSE(runner.run("1E200 D", Interpreter::Host).report.isEmpty());
    RunResult r = runner.run("1E200 ' D");
    EXPECT_TRUE(r.report.isEmpty());
    EXPECT_EQ(r.X, 1e200);  // the last value that fitted a double
    EXPECT_EQ(r.lbl4, QStringLiteral("±10^+308 < tmp(DLL)"));
    r = runner.run("1E-200 D");
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.lbl4, QStringLiteral("tmp(DLL) < ±10^-308  ⇒  tmp(VB) = 0"));
    // The tiny value is still exact in the engine: 1E-400 * 1E400 = 1.
    r = runner.run("1E-200 D x1 ' 1E200 D * X1 = '");
    EXPECT_EQ(r.printed.value(1).toDouble(), 1.0) << r.printed.join("|").toStdString();
    r = runner.run("1 2");
    EXPECT_TRUE(r.lbl4.isEmpty());
    // The text is about the last return only: once X is back in range it goes.
    r = runner.run("1E200 D ' 1 ' E");
    EXPECT_TRUE(r.lbl4.isEmpty()) << r.lbl4.toStdString();
    r = runner.run("1E-200 D ' 1 ' E");
    EXPECT_TRUE(r.lbl4.isEmpty()) << r.lbl4.toStdString();
}

TEST(EngineLoop, RunSummaryCountsEngineAndHostSteps) {
    ProgramRunner runner(Interpreter::Engine);
    RunResult r = runner.run("1 2 3");
    EXPECT_TRUE(r.lbl3.startsWith("PgEnd (DLL)  ")) << r.lbl3.toStdString();
    EXPECT_TRUE(r.lbl3.endsWith("s  DLL3  VB0")) << r.lbl3.toStdString();
    // Host commands and output codes count on the host side.
    r = runner.run("1 j;a\r\n 2 ' 3 E");
    EXPECT_TRUE(r.lbl3.startsWith("E (DLL)  ")) << r.lbl3.toStdString();
    EXPECT_TRUE(r.lbl3.endsWith("  VB2")) << r.lbl3.toStdString();
    // A step budget of one command returns after every command; the results
    // and counts stay the same.
    for (int budget : {1, 2, 500}) {
        runner.interp().set.OtCnt = budget;
        r = runner.run("0 x1 0 x2 100 x3 :L1 X3 LX1I_ X1 xi2 G1 _ X2 j;a\r\n X2");
        EXPECT_EQ(r.X, 5050) << budget;
        EXPECT_TRUE(r.lbl3.endsWith("s  DLL512  VB1")) << budget << " " << r.lbl3.toStdString();
    }
}

TEST(EngineLoop, EndPlacesTheCaretBeforeTheEndCommand) {
    ProgramRunner runner(Interpreter::Engine);
    runner.run("4 5 E 6");
    EXPECT_EQ(runner.window().caret(), 4);
    runner.run("4 5");
    EXPECT_EQ(runner.window().caret(), 3);
}

TEST(EngineLoop, EmptyTextStartsNothingButResetsTheRunState) {
    ProgramRunner runner(Interpreter::Engine);
    for (const char* text : {"", ":E 1 2", ":e"}) {
        runner.interp().b.X() = 42;
        const RunResult r = runner.run(text);
        EXPECT_EQ(r.X, 0.001) << text;
        EXPECT_TRUE(r.lbl3.isEmpty()) << text;
        EXPECT_EQ(runner.interp().run.PgON, 0) << text;
        EXPECT_EQ(runner.interp().run.DLLSt, -1) << text;
    }
}

TEST(EngineLoop, StartsAtTheCaretAndAtALabel) {
    ProgramRunner runner(Interpreter::Engine);
    runner.interp().set.PgStP = 1;
    RunResult r = runner.run("1 2 3", Interpreter::Engine, false, 2);
    EXPECT_EQ(r.X, 3);
    EXPECT_EQ(r.Y, 2);
    r = runner.run("1 2 3", Interpreter::Engine, false, 5);  // at the end: prints X at once
    EXPECT_EQ(r.printed, QStringList{"0.001"});
    runner.interp().set.PgStP = 0;

    // A start at a label (as a timer makes it) uses the label table of the
    // last engine run.
    r = runner.run(":L2 5 E :L3 7 E");
    EXPECT_EQ(r.X, 5);
    zevra::Interp& in = runner.interp();
    in.run.PgStCntrl = 3;
    in.KroStDllTr();
    r = runner.wait(false);
    EXPECT_EQ(r.X, 7);
    EXPECT_EQ(in.run.PgStCntrl, -2);
}

TEST(EngineLoop, DateFunctionAnswersCode70) {
    ProgramRunner runner(Interpreter::Engine);
    const RunResult host = runner.run("$Y+$M=", Interpreter::Host);
    const RunResult engine = runner.run("$Y+$M=");
    EXPECT_EQ(engine.X, host.X);
    EXPECT_GT(engine.X, 2000);
    EXPECT_EQ(runner.run("$Q").report, QStringLiteral(" $_\r\nErPt=2  [EXE]"));
}

TEST(EngineLoop, GraphCodesDrawWhatTheHostDraws) {
    // Points (1, 2), a J memory at the point (3), colours (4, 11, 12) and
    // both kinds of section (15..19) on the engine give the host's picture.
    const QString program = QStringLiteral(
        "3 j;tx\r\n2 gLx 2 gLy 2 gLz gSL 0.5 gx 0.25 gy gP 4 gC 0.3 gx 0.7 gy gP 30 gRx 20 gRy gE "
        "gsL 0.5 gx 0.5 gy 0.5 gz gp 3 gJ gE 9 gLC 255 gLc E");
    ProgramRunner host, engine(Interpreter::Engine);
    const RunResult h = host.run(program);
    const RunResult e = engine.run(program);
    ASSERT_TRUE(h.report.isEmpty()) << h.report.toStdString();
    ASSERT_TRUE(e.report.isEmpty()) << e.report.toStdString();
    EXPECT_TRUE(e.printed.contains("tx"));
    const QImage hostPicture = host.window().BxPctrF()->image();
    const QImage enginePicture = engine.window().BxPctrF()->image();
    EXPECT_EQ(hostPicture, enginePicture);
    EXPECT_NE(enginePicture.pixel(enginePicture.width() / 2, enginePicture.height() / 2),
              enginePicture.pixel(1, 1));  // the axes cross in the middle
    const auto& g = engine.interp().b.GrfPrm;
    EXPECT_EQ(g[kro::kGrfColour], zevra::kGraphPalette[4]);
    EXPECT_EQ(g[kro::kGrfSecondColour], 255);
    EXPECT_EQ(g[kro::kGrfColour], host.interp().b.GrfPrm[kro::kGrfColour]);
}

// ---- halts, resume, stop ---------------------------------------------------------

TEST(EngineHalt, HaltInsideAGraphSectionCountsInTheWholeText) {
    ProgramRunner runner(Interpreter::Engine);
    RunResult r = runner.run("2gLx 2gLy gS 1 , 2 gE E", Interpreter::Engine, true);
    ASSERT_TRUE(r.halted);
    EXPECT_TRUE(r.lbl3.startsWith("HLT 16  ")) << r.lbl3.toStdString();
    EXPECT_EQ(runner.window().caret(), 15);
    runner.interp().startCommand(true);
    r = runner.wait(false);
    EXPECT_EQ(r.X, 2);
}

TEST(EngineHalt, CommaHaltsAndEitherKeyResumes) {
    ProgramRunner runner(Interpreter::Engine);
    RunResult r = runner.run("5,7", Interpreter::Engine, true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(runner.interp().run.HLTON, zevra::Halt::DllCode);
    EXPECT_EQ(r.lbl2, QStringLiteral("5  5  再開 ⇒ F11, F12"));
    EXPECT_TRUE(r.lbl3.startsWith("HLT 2  ")) << r.lbl3.toStdString();
    EXPECT_EQ(runner.window().caret(), 1);
    runner.interp().startCommand(false);  // F11 resumes the engine run
    r = runner.wait(false);
    EXPECT_EQ(r.X, 7);
    EXPECT_EQ(r.Y, 5);
    EXPECT_TRUE(r.lbl3.startsWith("PgEnd (DLL)  "));
}

TEST(EngineHalt, EditsDuringACodeHaltTakeEffect) {
    ProgramRunner runner(Interpreter::Engine);
    runner.run("5,7", Interpreter::Engine, true);
    runner.window().setProgramText("5,  9+1=");
    runner.interp().run.TFXChng = 1;  // as typing into TFX marks it
    RunResult r = runner.resume();
    EXPECT_EQ(r.X, 10);
    // Without an edit the engine goes on with its copy.
    r = runner.run("5,6", Interpreter::Engine, true);
    r = runner.resume();
    EXPECT_EQ(r.X, 6);
}

TEST(EngineHalt, EscapeHaltsALongRunThatResumesWhereItStopped) {
    ProgramRunner runner(Interpreter::Engine);
    const QString loop = "0 x1 1000000000 x2 :L1 X2 LX1I_ G1 _ 8";
    runner.fromEventLoop([&] { runner.interp().haltRequest(); }, 30);
    RunResult r = runner.run(loop, Interpreter::Engine, true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(runner.interp().run.HLTON, zevra::Halt::DllFrmKey);
    EXPECT_TRUE(r.lbl2.endsWith(QStringLiteral("  再開 ⇒ F11, F12"))) << r.lbl2.toStdString();
    EXPECT_TRUE(r.lbl3.startsWith("HLT ")) << r.lbl3.toStdString();
    EXPECT_FALSE(runner.interp().run.TrBsy);

    // Resumed, then stopped from outside.
    runner.fromEventLoop([&] { runner.interp().PgOfTr(); }, 30);
    r = runner.resume(true);
    EXPECT_FALSE(r.halted);
    EXPECT_EQ(r.lbl2, QStringLiteral("Program Off"));
    EXPECT_TRUE(r.lbl3.startsWith("PgOFF (DLL)  ")) << r.lbl3.toStdString();
    EXPECT_EQ(runner.interp().run.PgON, 0);
    EXPECT_TRUE(r.printed.isEmpty());
    // The window takes the next run at once.
    EXPECT_EQ(runner.run("1 2").X, 2);
}

TEST(EngineHalt, EscapeDuringAHostCommandResumesRightAfterIt) {
    ProgramRunner runner(Interpreter::Engine);
    // "J`" lets events run inside the host step; the "7" right after it
    // must not be lost on resume.
    runner.fromEventLoop([&] { runner.interp().haltRequest(); });
    RunResult r = runner.run("1 j;abc\r\n1 J`7", Interpreter::Engine, true);
    ASSERT_TRUE(r.halted);
    EXPECT_EQ(r.lbl2, QStringLiteral("1  1  再開 ⇒ F11, F12"));
    r = runner.resume();
    EXPECT_EQ(r.X, 7);
    EXPECT_TRUE(r.report.isEmpty());
}

TEST(EngineHalt, EscapeAtAnOutputCodeResumesAfterIt) {
    ProgramRunner runner(Interpreter::Engine);
    runner.fromEventLoop([&] { runner.interp().haltRequest(); });
    RunResult r = runner.run("3 ` 4", Interpreter::Engine, true);
    ASSERT_TRUE(r.halted);
    r = runner.resume();
    EXPECT_EQ(r.X, 4);
    EXPECT_EQ(r.Y, 3);
}

TEST(EngineLoop, BacktickShowsXThenLXOnTheEngine) {
    ProgramRunner runner(Interpreter::Engine);
    EXPECT_EQ(runner.run("2.5 ` E").lbl2, QStringLiteral("2.5  2"));
    EXPECT_EQ(runner.run("2.5 ` E", Interpreter::Host).lbl2, QStringLiteral("2  2.5"));
}

}  // namespace
