// Both interpreters compared: recorded runs of one text on the host and on
// the engine, and where they first differ.
#include <gtest/gtest.h>

#include "compare/compare.h"
#include "support/qt_print.h"
#include "workbench/compare_runner.h"

using namespace zevra;

namespace {

// Runs one program text on the host and on the engine and compares the recorded runs. runHeadless
// makes a record, its second argument choosing the engine; differences lists where two records
// part, and comparisonReport words that list as CR LF lines. compareInterpreters takes a program
// text straight to the report. The last test fills two records by hand, so the comparison rules
// are checked without running a program.
constexpr int kTimeoutMs = 20000;

struct DifferCase {
    const char* name;
    const char* program;
    QString first;       // the name of the first difference
    QString firstLine;   // the report's line for it
};

// The interpreters' known differences: each shows where it is first seen.
const DifferCase kDiffer[] = {
    {"hex beyond 32 bits: Y keeps the start value, then LX", "hFFFFFFFF", "Y", "LX:  VB=-1  DLL=0"},
    {"hex sign bit: LX", "7 h80000000", "LX", "LX:  VB=-2147483648  DLL=7"},
    {"Mi adds 1 on the engine, LX on the host", "5 m1 Mi1 M1", "X", "X:  VB=10  DLL=6"},
    {"mI stores on the engine, adds 1 on the host", "5 m1 mI1 M1", "X", "X:  VB=6  DLL=5"},
    {"start value of X", "E", "X", "X:  VB=0.1  DLL=0.001"},
    {"@S tells the interpreters apart", "@S E", "X", "X:  VB=0  DLL=1"},
};

}  // namespace

// In "5 m1 Mi1 M1" the engine's 6 is the stored 5 plus 1, and the host's 10 is 5 plus LX, which is
// still 5.
TEST(CompareInterpreters, ProgramsThatDifferOnPurposeShowTheirFirstDifference) {
    for (const DifferCase& c : kDiffer) {
        // The host is passed first throughout, since the first record supplies the left value,
        // shown as VB.
        const RecordedRun host = runHeadless(QString::fromUtf8(c.program), false, kTimeoutMs);
        const RecordedRun engine = runHeadless(QString::fromUtf8(c.program), true, kTimeoutMs);
        const std::vector<Difference> d = differences(host, engine);
        // Stops here on an empty list, because front() below needs an entry.
        ASSERT_FALSE(d.empty()) << c.name;
        EXPECT_EQ(differenceName(d.front()), c.first) << c.name;
        const QStringList report = comparisonReport(host, engine).split("\r\n");
        EXPECT_EQ(report.value(0), QStringLiteral("VB と DLL の比較")) << c.name;
        EXPECT_EQ(report.value(1), QStringLiteral("最初の相違: ") + c.first) << c.name;
        // Looked for anywhere in the report, as it need not belong to the first difference: the
        // hFFFFFFFF row expects Y first but checks the LX line.
        EXPECT_TRUE(report.contains(c.firstLine)) << c.name << ": " << report.join(" | ").toStdString();
    }
}

TEST(CompareInterpreters, TheMemoryThatDiffersIsNamed) {
    // M1 ends 10 on the host and 6 on the engine.
    const QString report = compareInterpreters(QStringLiteral("5 m1 Mi1 M1"), kTimeoutMs);
    // The leading CR LF ties the match to the start of a report line.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nM1:  VB=10  DLL=6"))) << report.toStdString();
    // The printed line of the end differs with X.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n印字 1行目:  VB=\"10\"  DLL=\"6\""))) << report.toStdString();
}

TEST(CompareInterpreters, ProgramsThatAgreeSayFromTheirValues) {
    const char* agree[] = {"1 2 3", "2*(3+4)=", "5 j;abc\r\n5 J' 1", "0 x1 0 x2 10 x3 :L1 X3 LX1I_ X1 xi2 G1 _ X2",
                           "1 ' 2 '"};
    for (const char* program : agree) {
        const QString report = compareInterpreters(QString::fromUtf8(program), kTimeoutMs);
        // Only the start is compared, since the closing line holds the values of each program.
        EXPECT_TRUE(report.startsWith(QStringLiteral("VB と DLL の比較\r\nX, Y, LX, メモリ, 印字はすべて一致\r\n")))
            << program << ": " << report.toStdString();
    }
    // One report in full: after "1 2 3" the last number is in X and LX, and the one before it in
    // Y.
    EXPECT_EQ(compareInterpreters(QStringLiteral("1 2 3"), kTimeoutMs),
              QStringLiteral("VB と DLL の比較\r\nX, Y, LX, メモリ, 印字はすべて一致\r\nX=3  Y=2  LX=3"));
}

TEST(CompareInterpreters, AnErrorOnOneSideIsADifference) {
    // The host stops with an overflow, the engine computes on.
    const QString report = compareInterpreters(QStringLiteral("1E200 D"), kTimeoutMs);
    // Only the opening quote is expected, so the wording of the host's error is left free.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nエラー報告:  VB=\""))) << report.toStdString();
    // The engine has no error, and the error line must be the last of the report.
    EXPECT_TRUE(report.endsWith(QStringLiteral("DLL=(なし)"))) << report.toStdString();
}

TEST(CompareInterpreters, ARunThatNeverEndsIsStoppedAndSaidSo) {
    // The loop never ends by itself, so a short limit of 300 keeps the test quick.
    const RecordedRun host = runHeadless(QStringLiteral(":L1 G1"), false, 300);
    EXPECT_FALSE(host.ended);
    // Any program that ends will do here, because only the ended state is looked at.
    const RecordedRun engine = runHeadless(QStringLiteral("1 2 3"), true, kTimeoutMs);
    const std::vector<Difference> d = differences(host, engine);
    ASSERT_FALSE(d.empty());
    // The ended state is listed ahead of any differing values.
    EXPECT_EQ(d.front().what, Compared::Ended);
    EXPECT_EQ(d.front().left, QStringLiteral("時間切れ"));
}

// The comparison itself on runs made by hand.
TEST(CompareRecords, FirstDifferenceOfEachKind) {
    RecordedRun a, b;
    a.interpreter = "VB";
    b.interpreter = "DLL";
    a.M = b.M = {1, 2, 3};
    // NaN is not equal to itself under ==, so the comparison has to treat a pair of them as equal
    // on its own.
    a.N = b.N = {0.5, std::nan(""), 2};
    a.Xm = b.Xm = {0, 0};
    a.J = b.J = {"", "x"};
    a.printed = {"1", "2"};
    b.printed = {"1", "2"};
    EXPECT_TRUE(differences(a, b).empty()) << "NaN memories count as equal";

    b.M[2] = 4;
    b.N[0] = 0.25;
    b.J[1] = "y";
    b.printed << "3";
    b.data = "\r\nq";
    const std::vector<Difference> d = differences(a, b);
    ASSERT_EQ(d.size(), 5u);
    // Memories are named by their index from 0, printed and data lines are counted from 1.
    EXPECT_EQ(differenceName(d[0]), "M2");
    EXPECT_EQ(differenceName(d[1]), "N0");
    EXPECT_EQ(differenceName(d[2]), "J1");
    EXPECT_EQ(differenceName(d[3]), QStringLiteral("印字 3行目"));
    // A line that is missing is shown apart from one that is empty, which appears as a pair of
    // quotes.
    EXPECT_EQ(d[3].left, QStringLiteral("(なし)"));
    EXPECT_EQ(d[3].right, "\"3\"");
    EXPECT_EQ(differenceName(d[4]), QStringLiteral("データ 1行目"));
    EXPECT_EQ(comparisonReport(a, b),
              QStringLiteral("VB と DLL の比較\r\n最初の相違: M2\r\nM2:  VB=3  DLL=4\r\nN0:  VB=0.5  DLL=0.25\r\n"
                             "J1:  VB=\"x\"  DLL=\"y\"\r\n印字 3行目:  VB=(なし)  DLL=\"3\"\r\n"
                             "データ 1行目:  VB=(なし)  DLL=\"\""));
}
