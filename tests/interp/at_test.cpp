// The "@" commands of host runs: the 18-digit display, run values and the
// texts of X with their outputs and errors.
#include <gtest/gtest.h>

#include <functional>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::Interp;
using zevra::test::ProgramRunner;
using zevra::test::runProgram;

namespace {

// Builds the whole expected report, since the tests compare it exactly: a leading blank, the text,
// a line break and the position. report("@_", 2) gives " @_\r\nErPt=2  [EXE]".
QString report(const QString& text, int pos) { return " " + text + QStringLiteral("\r\nErPt=%1  [EXE]").arg(pos); }

// The returned function captures the three numbers by value, so it stays valid after split() has
// returned. It writes the registers directly, so no calculation has to run before the display
// command.
std::function<void(Interp&)> split(int lead, int next, int exponent) {
    return [=](Interp& in) {
        in.b.LReg[2] = lead;
        in.b.LReg[3] = next;
        in.b.LReg[4] = exponent;
    };
}

}  // namespace

TEST(AtCommands, EighteenDigitsFromTheSplit) {
    struct Case {
        const char* name;
        std::function<void(Interp&)> prepare;
        QString shown;
    };
    // The shown digits are two groups of nine. A short lead is filled on the right (12345 ->
    // 123450000) and a short next group on the left (5 -> 000000005), so -123456789 and 5 with
    // exponent 2 give -1.23456789000000005E2.
    const Case cases[] = {
        {"a third split twice", split(333333333, 333333333, -1), " 3.33333333333333333E-1"},
        {"a value split as an integer", split(0, 0, 0), " 0.00000000000000000E0"},
        {"short leading digits padded right", split(12345, 0, 4), " 1.23450000000000000E4"},
        {"negative, next digits padded left", split(-123456789, 5, 2), "-1.23456789000000005E2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runProgram("@`", c.prepare).lbl2.toStdString(), c.shown.toStdString()) << c.name;
    }
    ProgramRunner runner;
    split(333333333, 333333333, -1)(runner.interp());
    // Both commands run in one program and show the same number, so the first must leave the three
    // registers unchanged for the second.
    const auto r = runner.run("@' @\"");
    EXPECT_TRUE(r.printed.contains(" 3.33333333333333333E-1"));
    EXPECT_EQ(runner.window().dataText(), "\r\n 3.33333333333333333E-1");
}

TEST(AtCommands, RunValuesPushY) {
    // The run value takes the place of X, and the old X, here 7, moves to Y.
    auto r = runProgram("7 @S");
    EXPECT_EQ(r.X, 0);  // a host run
    EXPECT_EQ(r.Y, 7);
    r = runProgram("@W", [](Interp& in) { in.set.WndSt = 3; });
    EXPECT_EQ(r.X, 3);
    r = runProgram("@T", [](Interp& in) { in.run.DfTmHlt = 1.5; });
    EXPECT_EQ(r.X, 1.5);
}

TEST(AtCommands, TextsOfX) {
    struct Case {
        const char* name;
        QString program;
        QString printed;  // expected among the printed lines
    };
    const Case cases[] = {
        {"code page character", "65@A'", "A"},
        {"half-width katakana code", "177@A'", QStringLiteral("ｱ")},
        {"code page character out of range", "10@A'", QStringLiteral("範囲外  20≦X≦FF [H]")},
        {"UTF-16 character", "12354@U'", QStringLiteral("あ")},
        {"UTF-16 character out of range", "31@U'", QStringLiteral("範囲外  0020≦X≦FFFF [H]")},
        {"binary", "5@b'", "[b]0101"},
        {"hexadecimal truncated", "255.9@h'", "[H]FF"},
        {"hexadecimal negative", "-1@h'", "[H]FFFFFFFF"},
        {"time", "12.5@t'", "   12h 30m  0.00000000s"},
        {"degrees", "12.5@d'", QStringLiteral("   12゜30′ 0.00000000″")},
    };
    for (const auto& c : cases) {
        const auto r = runProgram(c.program);
        // A character code out of range is no program error: the report stays empty and the range
        // message is printed in place of the character.
        EXPECT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
        EXPECT_TRUE(r.printed.contains(c.printed)) << c.name << ": " << r.printed.join('|').toStdString();
    }
    ProgramRunner runner;
    runner.run("10@A\" 65@A\"");
    EXPECT_EQ(runner.window().dataText(), QStringLiteral("\r\n範囲外  20≦X≦FF [H]\r\nA"));
}

TEST(AtCommands, Errors) {
    // A number beyond 32 signed bits, such as 3E10, stops "@h" and "@b" with an error, unlike a
    // character code out of range, which only prints a message.
    const std::pair<QString, QString> cases[] = {
        {"5@Ax", report("@A_", 3)},
        {"5@t", report("@t_", 3)},
        {"5@q", report("@_", 3)},
        {"5@", report("@_", 2)},
        {"3E10@h'", report(QStringLiteral("X @h  範囲外   -2147483648 ≦ X ≦ 2147483647"), 6)},
        {"3E10@b'", report(QStringLiteral("X @b  範囲外   -2147483648 ≦ X ≦ 2147483647"), 6)},
    };
    for (const auto& [program, expected] : cases)
        EXPECT_EQ(runProgram(program).report.toStdString(), expected.toStdString()) << program.toStdString();
}
