// Engine errors as the user sees them: every message of the table, the
// report form with its position, the graph-section rules, and a library or
// entry that cannot be bound.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>

#include "interp/engine_loop.h"
#include "support/run_program.h"

using zevra::test::Interpreter;
using zevra::test::ProgramRunner;
using zevra::test::RunResult;

namespace {

// One status block and the text expected from it. In {2, 'M', ' ', 'I', 0, 0} the command and the
// character after it give "MI_", and the found blank follows with its hex code, [20].
struct MessageCase {
    int number;
    // Character codes held as ints, with 0 where the row has no such character.
    int cmd, found, a1, a2, a3;
    const char* message;
};

// The status block as the engine leaves it, and the message made of it.
const MessageCase kMessages[] = {
    {0, '/', '0', 0, 0, 0, "÷0"},
    {1, 'Z', 'q', 0, 0, 0, "Z_   q [71]"},
    {2, 'M', ' ', 'I', 0, 0, "MI_     [20]"},
    {3, 'z', '?', 'M', '5', 0, "zM5_   ? [3F]"},
    {4, 'L', 'Q', 'M', '1', 'Q', "LM1Q_   Q [51]"},
    {6, '!', 0, 0, 0, 0, "X!   X<0"},
    {7, 'G', 0, 0, 0, 0, "ジャンプ先( :L_ )がない"},
    {7, 'C', 0, 0, 0, 0, "コール先( :L_ )がない"},
    {7, 'u', 0, 0, 0, 0, "( :L_ )がない"},
    {8, 'R', 0, 0, 0, 0, "Return先がない"},
    {9, 'C', 0, 0, 0, 0, "Callは 100重 まで"},
    {10, 'l', 0, 0, 0, 0, "log[0]"},
    {11, 'l', 0, 0, 0, 0, "log[-]"},
    {12, 'r', 0, 0, 0, 0, " √[-]"},
    {13, 'u', 0, 0, 0, 0, "u  Lbl"},
    {14, 'u', 0, 0, 0, 0, "u  テキストの最後を超えている"},
    {16, 'U', 0, 0, 0, 0, "U  Lbl"},
    {17, 'U', 0, 0, 0, 0, "U  [M,m,N,n]"},
    {18, 'U', 0, 0, 0, 0, "U  テキストの最後を超えている"},
    {19, 'Z', 0, '<', '_', '_', "Z<__  文字列の最後を示す _ がない"},
    {21, '(', 0, 0, 0, 0, "カッコは 50重 まで"},
    {22, ')', 0, 0, 0, 0, "[ or (  がない"},
    {50, 'h', 0, 0, 0, 0, "範囲外   x [hs, hc, ht]   x ≦ 11355"},
    {51, 'h', 0, 0, 0, 0, "範囲外   x hac  1 ≦ x"},
    {52, 'h', 0, 0, 0, 0, "範囲外   x hat  x^2 < 1"},
    {53, '!', 0, 0, 0, 0, "範囲外   X!  X ≦ 1754"},
    {54, 'B', 0, 0, 0, 0, "範囲外   X B  -16380 ≦ X ≦ +16380"},
    {55, 'B', 0, 0, 0, 0, "範囲外   x Bf  |x| ≦ 0.5"},
    {70, ':', 0, 0, 0, 0, "範囲外  :LX  0 ≦ X ≦ 10000"},
    {71, 'M', 0, 0, 0, 0, "範囲外   MX  0 ≦ X ≦ 20050"},
    {72, 'N', 0, 0, 0, 0, "範囲外   NX  0 ≦ X ≦ 2050"},
    {73, 'X', 0, 0, 0, 0, "範囲外   XN  0 ≦ N ≦ 1050"},
    {74, 'G', 0, 0, 0, 0, "範囲外   GX  0 ≦ X ≦ 10000"},
    {75, 'C', 0, 0, 0, 0, "範囲外   CX  0 ≦ X ≦ 10000"},
    {78, 'g', 0, 0, 0, 0, "範囲外   JX  0 ≦ X ≦ 22000"},
    {79, 'V', 0, 0, 0, 0, "MmryNo < 0"},
    {80, 'V', '+', 0, 0, 0, "V+  0 < M50 ≦ 1500"},
    {81, 'V', '*', 0, 0, 0, "V*  100 ≦ (X-M50)"},
    {82, 'V', '*', 0, 0, 0, "V*  (M52-M50) ≦ M54 ≦ M52"},
    {100, 'A', 0, 0, 0, 0, "範囲外   10^X  -4931 ≦ X ≦ +4932"},
    {101, '^', 0, 0, 0, 0, "範囲外   a^b = 10^X  -4931 ≦ X ≦ +4932"},
    {200, 'g', 0, 0, 0, 0, "16色(0～15) "},
    {1000, 'k', 0, 0, 0, 0, "k [6B]   コードでない"},
    {1000, '\t', 0, 0, 0, 0, "\t [09]   コードでない"},
    {5, 'Q', 0, 0, 0, 0, "Q_"},
};

// Number alone does not settle the text: the three rows with number 7 differ only in the command,
// and G, C and u each get their own wording.
TEST(EngineErrors, EveryMessageOfTheTable) {
    for (const MessageCase& c : kMessages) {
        // A fresh zeroed block for each row, so the slots not set below stay 0 and nothing carries
        // over from the row before.
        std::array<int32_t, kro::kDllErSize> er{};
        er[kro::kErNumber] = c.number;
        er[kro::kErCommand] = c.cmd;
        er[kro::kErFound] = c.found;
        er[kro::kErAfter1] = c.a1;
        er[kro::kErAfter2] = c.a2;
        er[kro::kErAfter3] = c.a3;
        // The second argument is a message supplied by the caller. Row 200 expects exactly this
        // text back, while the other rows must not show it.
        EXPECT_EQ(zevra::engineErrorMessage(er.data(), QStringLiteral("16色(0～15) ")),
                  QString::fromUtf8(c.message))
            << c.number << " " << c.message;
    }
}

// A program and its whole expected report. ErPt counts characters from 1: in "1/0=" the division
// fails at the "=" that carries it out, so it is 4, not the 2 of the slash.
struct ReportCase {
    const char* name;
    const char* program;
    const char* report;
};

// Real engine errors, reported with the engine's position of the failing
// character; the caret is put just before it.
const ReportCase kReports[] = {
    {"division by zero", "1/0=", "エラー    ÷0\r\nErPt=4  [DLL]"},
    {"unknown command", "1 k", "エラー    k [6B]   コードでない\r\nErPt=3  [DLL]"},
    {"undefined jump target (position of the jump)", "1 2 G7", "エラー    ジャンプ先( :L_ )がない\r\nErPt=5  [DLL]"},
    {"return without a call", "5 R", "エラー    Return先がない\r\nErPt=3  [DLL]"},
    {"memory out of range", "M30000", "エラー    範囲外   MX  0 ≦ X ≦ 20050\r\nErPt=6  [DLL]"},
    {"syntax error names the characters", "1 MIq", "エラー    MI__   q [71]\r\nErPt=5  [DLL]"},
    {"square root of a negative number", "-4 r", "エラー     √[-]\r\nErPt=4  [DLL]"},
    {"gJ with a J number above 22000", "30000 gJ", "エラー    範囲外   JX  0 ≦ X ≦ 22000\r\nErPt=8  [DLL]"},
    {"gC above 15", "16 gC", "エラー    16色(0～15) \r\nErPt=4  [DLL]"},
    {"gLc above 0xFFFFFF", "hFFFFFFF = gLc", "エラー    16M色(0～FFFF) \r\nErPt=13  [DLL]"},
    {"gLC above 15", "-16 gLC", "エラー    16色(0～15) \r\nErPt=6  [DLL]"},
    {"gE without a section", "1 gE", "エラー    gS がない\r\nErPt=3  [DLL]"},
    {"gS without its gE", "1 gS 2", "エラー    gE がない\r\nErPt=3  [DLL]"},
    {"gS inside a section, then a gE without one", "2 gLx 2 gLy gS 1 gS 2 gE 3 gE 4",
     "エラー    gS がない\r\nErPt=28  [DLL]"},
};

// In the last case the inner gS takes over the open section, so the first gE closes everything and
// the second, at character 28, has no section left to end.
TEST(EngineErrors, ReportsWithTheEnginePosition) {
    for (const ReportCase& c : kReports) {
        // A new runner for each case keeps memories, graph limits and an earlier error out of the
        // next one.
        ProgramRunner runner(Interpreter::Engine);
        const RunResult r = runner.run(QString::fromUtf8(c.program));
        EXPECT_EQ(r.report, QString::fromUtf8(c.report)) << c.name;
        // A failed run must be fully over, not halted; PgON 0 with DLLSt -1 is also what a start
        // on an empty text leaves.
        EXPECT_EQ(runner.interp().run.PgON, 0) << c.name;
        EXPECT_EQ(runner.interp().run.DLLSt, -1) << c.name;
    }
}

// The copy starting at kErLastCopy must outlive the report. Offset 0 holds the error number, 1 the
// position counted from 1, and 3 the command character.
TEST(EngineErrors, StatusBlockIsKeptForTheDump) {
    ProgramRunner runner(Interpreter::Engine);
    runner.run("1 k");
    const auto& er = runner.interp().b.DllEr;
    EXPECT_EQ(er[kro::kErLastCopy + 0], 1000);
    EXPECT_EQ(er[kro::kErLastCopy + 1], 3);
    EXPECT_EQ(er[kro::kErLastCopy + 3], 'k');
    // The caret counts from 0, so position 3 puts it at 2, between the blank and the k.
    EXPECT_EQ(runner.window().caret(), 2);
}

// One runner takes all five programs, so a run must also start cleanly after a failed one. The
// ending tells who failed: [DLL] for the engine, [EXE] for the host.
TEST(EngineErrors, HostCommandErrorsKeepTheHostForm) {
    ProgramRunner runner(Interpreter::Engine);
    // A handed-over command fails on the host: the host's report and position.
    EXPECT_EQ(runner.run("1 k").report.endsWith("  [DLL]"), true);
    // The range text is the one gJ gets from the engine, but the host puts the command in front
    // instead of "エラー".
    EXPECT_EQ(runner.run("30000 J'").report,
              QStringLiteral(" J  範囲外   JX  0 ≦ X ≦ 22000\r\nErPt=7  [EXE]"));
    EXPECT_EQ(runner.run("1 @q").report, QStringLiteral(" @_\r\nErPt=4  [EXE]"));
    // 300 does not fit in a byte, yet the character command takes it without an error.
    EXPECT_EQ(runner.run("300 @A'").report.isEmpty(), true);
    // The position is that of the A, character 4, not of the q that follows it.
    EXPECT_EQ(runner.run("1 @Aq").report, QStringLiteral(" @A_\r\nErPt=4  [EXE]"));
}

// ---- graph sections --------------------------------------------------------

TEST(EngineGraphSections, HostCommandsAreRefusedButAtCommandsWork) {
    // The refusal comes from the host while a section is running, yet ErPt=8 is the place of J in
    // the whole text, not in the section.
    ProgramRunner runner(Interpreter::Engine);
    RunResult r = runner.run("1 gS 2 J' gE 3");
    EXPECT_EQ(r.report, QStringLiteral(" gS[gs]～gEの間では使用できないコード\r\nErPt=8  [EXE]"));
    r = runner.run("1 gS 65 @A' gE 3");
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    EXPECT_TRUE(r.printed.contains("A"));
    // The 3 stands after gE, so this shows that the main text went on once the section had ended.
    EXPECT_EQ(r.X, 3);
}

TEST(EngineGraphSections, LabelsAreLocalAndPositionsCountInTheWholeText) {
    ProgramRunner runner(Interpreter::Engine);
    // The section has its own labels: :L1 inside it is found, :L9 outside is not.
    RunResult r = runner.run("0 x1 gS :L1 X1 + 1 = x1 5 zX1<_ G1 _ gE X1");
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    // X1 is counted up inside the section and read after gE, so memories are shared with the main
    // text even though labels are not.
    EXPECT_EQ(r.X, 5);
    // The label exists in the main text, so only the separate label table makes G9 fail. G is
    // character 12 of the whole text.
    r = runner.run(":L9 1 gS 2 G9 gE");
    EXPECT_EQ(r.report, QStringLiteral("エラー    ジャンプ先( :L_ )がない\r\nErPt=12  [DLL]"));
    r = runner.run("1 gS 2 k gE");
    EXPECT_EQ(r.report, QStringLiteral("エラー    k [6B]   コードでない\r\nErPt=8  [DLL]"));
    // A "ge" ends the copied section; the engine then fails on it.
    r = runner.run("1 gS 2 ge 3 gE");
    // The section end is case-sensitive: the engine reads g, then rejects the e (hex 65) at
    // character 9.
    EXPECT_EQ(r.report, QStringLiteral("エラー    g_   e [65]\r\nErPt=9  [DLL]"));
}

// Three opening forms, gSL, gs and gsL, each closed by the same gE with a main-text number after
// it; a wrong resume point would lose or repeat text.
TEST(EngineGraphSections, SectionEndResumesTheMainTextAfterGE) {
    ProgramRunner runner(Interpreter::Engine);
    const RunResult r = runner.run("1 gSL 2 gE 3 gs 4 gE 5 gsL 6 gE 7");
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    EXPECT_EQ(r.X, 7);
    // Back at 0 once the last section is closed, so later commands are not taken as part of a
    // section.
    EXPECT_EQ(runner.interp().run.GrfTr, 0);
}

// ---- binding ---------------------------------------------------------------

TEST(EngineBinding, MissingLibraryIsReportedAndHostRunsGoOn) {
    // Declared before the runner, so the folder is removed only after the runner is gone.
    QTemporaryDir empty;
    ProgramRunner runner(Interpreter::Engine);
    zevra::EngineBinding& binding = runner.interp().engine.binding;
    // Both settings must be in place before the first engine run, because a library that has been
    // bound is kept.
    binding.folder = empty.path();
    binding.loaderSearch = false;
    RunResult r = runner.run("1 2");
    EXPECT_EQ(r.report, QStringLiteral("ファイルが見つからない (libkro.so)\r\nErrNmbr = 53\r\n"));
    EXPECT_TRUE(r.lbl2.contains("libkro.so")) << r.lbl2.toStdString();
    // The failed start must leave no run open, since the same runner is started twice more below.
    EXPECT_EQ(runner.interp().run.PgON, 0);
    EXPECT_FALSE(binding.bound());

    r = runner.run("1 2", Interpreter::Host);
    EXPECT_TRUE(r.report.isEmpty());
    EXPECT_EQ(r.X, 2);

    // Found later (the program's own folder), it is bound and kept.
    binding.folder.clear();
    // Only the folder was reset; loaderSearch is still off. The earlier failure must not be
    // remembered, or this run would report it again.
    r = runner.run("1 2");
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    EXPECT_EQ(r.X, 2);
    EXPECT_TRUE(binding.bound());
}

TEST(EngineBinding, MissingEntryIsReported) {
    ProgramRunner runner(Interpreter::Engine);
    // Here the library is found but the lookup inside it fails. The report keeps the fixed name
    // SbDl, while label 2 shows the name that was really tried.
    runner.interp().engine.binding.entryName = "NoSuchEntry";
    const RunResult r = runner.run("1 2");
    EXPECT_EQ(r.report, QStringLiteral("DLL のエントリが見つからない (SbDl)\r\nErrNmbr = 453\r\n"));
    EXPECT_TRUE(r.lbl2.contains("NoSuchEntry")) << r.lbl2.toStdString();
}

// The runner defaults to the engine, but the argument of run() overrides that. Binding waits for
// an engine run, so host programs do not depend on the library being there.
TEST(EngineBinding, HostRunsNeverBindTheLibrary) {
    ProgramRunner runner(Interpreter::Engine);
    runner.run("1 2 3", Interpreter::Host);
    EXPECT_FALSE(runner.interp().engine.binding.bound());
}

}  // namespace
