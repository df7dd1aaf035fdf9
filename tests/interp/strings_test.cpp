// The string memory commands "J" and "j": memory contents, X and reports.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QClipboard>

#include <cmath>
#include <functional>
#include <utility>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::Interp;
using zevra::test::ProgramRunner;

namespace {

// Marks a case that does not check X. NaN is unequal even to itself, so it has to be recognised
// with std::isnan and never with ==.
constexpr double kAny = NAN;

// The memories every case starts with.
void preset(Interp& in) {
    // The cases depend on these values by number. J5 is left empty as a target and J30 as the
    // source for the reports about missing data, so filling either would change several results.
    auto& J = in.b.JMem;
    J[1] = "Hello World";
    J[2] = "world";
    J[3] = "o";
    J[4] = "*";
    J[6] = QStringLiteral("あA");
    J[7] = "  -12.5xyz";
    J[8] = "abc";
    J[9] = "1E";
    J[10] = "a\r\nb\r\n";
    J[21] = "a  b";
    J[22] = "w x y z";
    J[23] = "\r\n1, 2.5,,x\r\n,7";
    J[24] = "p\r\nq\r\n\r\nr";
    J[25] = "41";
    J[26] = "30420041";
    J[27] = QStringLiteral("ＡＢＣ　ガパｱ");
    J[28] = QStringLiteral("ひらがなカタカナ");
    J[29] = "hello wORLD";
    in.b.NMem[5] = 7;
    // The sum is slightly above 0.3 in binary, so the case that turns N6 into text shows that the
    // general format rounds it to "0.3".
    in.b.NMem[6] = 0.1 + 0.2;
    in.b.NMem[7] = -1;
    // A value exactly halfway between 254 and 255; rounding half to even gives 254, which is FE.
    in.b.NMem[8] = 254.5;
    // Used in two ways: as the number 5 for the binary text 0101, and as an index, where JEN9
    // means string memory 5.
    in.b.NMem[9] = 5;
    in.b.NMem[10] = 12.5;
    in.b.MMem[4] = -42;
    in.TxtM[1] = {"memo", "M1.TXT"};
}

struct Case {
    // The constructor supplies the defaults, so a row can stop after the expected text and still
    // mean that X is not checked and that no report may appear.
    Case(const char* n, QString p, int m, QString t, double x = kAny, QString r = {},
         std::function<void(Interp&)> prep = {})
        : name(n), program(std::move(p)), mem(m), text(std::move(t)), X(x), report(std::move(r)),
          prepare(std::move(prep)) {}
    const char* name;
    QString program;
    int mem;       // J memory checked, -1 none
    QString text;  // its expected contents
    double X;
    QString report;  // empty: no report
    // Runs after preset(), so it can replace any of the common values for one case.
    std::function<void(Interp&)> prepare;
};

// Each case gets its own interpreter, filled before the run starts. The memories survive that
// start, although X is reset.
void check(const Case& c) {
    ProgramRunner runner;
    preset(runner.interp());
    if (c.prepare) c.prepare(runner.interp());
    const auto r = runner.run(c.program);
    SCOPED_TRACE(std::string(c.name) + ": " + c.program.left(80).toStdString());
    // Compared even when no report is expected, so an unexpected error fails the case and not only
    // a wrong result.
    EXPECT_EQ(r.report.toStdString(), c.report.toStdString());
    if (c.mem >= 0) {
        EXPECT_EQ(runner.interp().b.JMem[c.mem].toStdString(), c.text.toStdString());
    }
    if (!std::isnan(c.X)) {
        EXPECT_EQ(r.X, c.X);
    }
}

// Builds the report the interpreter is expected to give: one blank, the text, a line end and the
// position counted from 1. The range texts below start with two blanks because the command name is
// put in front of them.
QString report(const QString& text, int pos) { return " " + text + QStringLiteral("\r\nErPt=%1  [EXE]").arg(pos); }
const QString kJRange = QStringLiteral("  範囲外   JX  0 ≦ X ≦ 22000");
const QString kNRange = QStringLiteral("  範囲外   NX  0 ≦ X ≦ 2050");
const QString kMRange = QStringLiteral("  範囲外   MX  0 ≦ X ≦ 20050");

}  // namespace

TEST(StringsJ, RecallsCompareAndSearch) {
    // The compares give 0 for equal and 1 for different. JF counts matches, so "O" is found twice
    // in "Hello World", and JP gives a position counted from 1, so "world" is at 7; 0 means not
    // found. For あA, JB gives 3, two bytes and one. An empty memory has length 0 without an error,
    // but asking for its first character is an error. In "1J" the position 3 is one past the end
    // of the text.
    const Case cases[] = {
        {"JC characters", "1JC", -1, {}, 11},
        {"JB code page bytes", "6JB", -1, {}, 3},
        {"JA code page code", "6JA", -1, {}, 0x82A0},
        {"JU UTF-16 code", "6JU", -1, {}, 0x3042},
        {"JL line ends", "10JL", -1, {}, 2},
        {"JE ignores case", "5j[HELLO WORLD] 5JE1", -1, {}, 0},
        {"Je exact", "5j[HELLO WORLD] 5Je1", -1, {}, 1},
        {"JE indirect operand", "2JEN9", -1, {}, 1},
        {"JF ignores case", "5j[O] 1JF5", -1, {}, 2},
        {"Jf exact", "5j[O] 1Jf5", -1, {}, 0},
        {"JP ignores case", "1JP2", -1, {}, 7},
        {"Jp exact, none", "1Jp2", -1, {}, 0},
        {"JC of an empty memory is a note", "30JC", -1, {}, 0},
        {"JA of an empty memory", "30JA", -1, {}, kAny, report(QStringLiteral("J30にデータがない"), 4)},
        {"JF of an empty operand", "1JF30", -1, {}, kAny, report(QStringLiteral("J30にデータがない"), 5)},
        {"X out of range", "22001JC", -1, {}, kAny, report("J" + kJRange, 6)},
        {"operand not a digit", "1JEx", -1, {}, kAny, report("JE_", 4)},
        {"operand out of range", "1JE22001", -1, {}, kAny, report("J" + kJRange, 8)},
        {"indirect index out of range", "1JEN2051", -1, {}, kAny, report("J" + kNRange, 8)},
        {"operand missing", "1JE ", -1, {}, kAny, report(QStringLiteral("空白の前に文字がない"), 4)},
        {"unknown subcommand", "1Jy", -1, {}, kAny, report("J_ ", 3)},
        {"J at the end of the text", "1J", -1, {}, kAny, report("J_ ", 3)},
    };
    for (const auto& c : cases) check(c);
}

TEST(StringsJ, ReplaceCutAndNumbers) {
    // In 11JR1,3,4 the result goes to J11, the source is J1, and each J3 is replaced by J4. An
    // empty replacement deletes the matches, but an empty search text is refused. JS counts from
    // 1, so start 7 in "Hello World" gives "World"; 0 is taken as 1, and 12 is refused because the
    // text has 11 characters. A length that is too long is cut at the end.
    const Case cases[] = {
        {"JR ignores case", "5j[HellO] 11JR1,3,4", 11, "Hell* W*rld"},
        {"Jr exact", "5j[O] 11Jr1,5,4", 11, "Hello World"},
        {"JR with an empty replacement", "11JR1,3,30", 11, "Hell Wrld"},
        {"JR needs the searched text", "11JR1,30,4", -1, {}, kAny, report(QStringLiteral("J30にデータがない"), 10)},
        {"JR missing comma", "11JR1,3", -1, {}, kAny, report(QStringLiteral(",がない"), 7)},
        {"JS start and length", "11JS1,7,3", 11, "Wor"},
        {"JS start 0 is the first", "11JS1,0,5", 11, "Hello"},
        {"JS without length", "11JS1,7", 11, "World"},
        {"JS length 0 takes the rest", "11JS1,7,0", 11, "World"},
        {"JS length past the end", "11JS1,9,100", 11, "rld"},
        {"JS indirect start", "11JS1,N5,3", 11, "Wor"},
        {"JS start past the end", "11JS1,12", -1, {}, kAny, report(QStringLiteral("JS  スタート位置が不正"), 8)},
        {"JS bad third operand", "11JS1,2,x", -1, {}, kAny, report("JS___", 9)},
        {"JS of an empty memory", "11JS30,1", -1, {}, kAny, report(QStringLiteral("J30にデータがない"), 8)},
        {"JN not a number", "8JN1", -1, {}, kAny, report(QStringLiteral("数字でない [a]"), 4)},
        {"JN bad exponent", "9JN1", -1, {}, kAny, report(QStringLiteral("E_,  E_"), 4)},
        {"JM index out of range", "7JM20051", -1, {}, kAny, report("J" + kMRange, 8)},
        {"JM outside 32 bits", "5j[3E10] 5JM1", -1, {}, kAny,
         report(QStringLiteral("JM  範囲外   -2147483648 ≦ X ≦ 2147483647"), 13)},
        {"J# bad text memory", "1J#4", -1, {}, kAny, report("J#_", 4)},
        {"J& bad text memory", "1J&0", -1, {}, kAny, report("J&_", 4)},
    };
    for (const auto& c : cases) check(c);

    ProgramRunner runner;
    preset(runner.interp());
    // Both number commands skip the blanks in front of -12.5 and stop at "xyz". J#2 replaces text
    // memory 2 and J&2 then adds "o" to it, so their order matters; J&1 adds to the preset "memo".
    auto r = runner.run("7JM3 7JN4 1J#2 3J&2 3J&1");
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    Interp& in = runner.interp();
    EXPECT_EQ(in.b.MMem[3], -12);  // -12.5 rounds half to even
    EXPECT_EQ(in.b.NMem[4], -12.5);
    EXPECT_EQ(in.TxtM[2].text, "Hello Worldo");
    EXPECT_EQ(in.TxtM[2].name, "M2MJ.TXT");
    EXPECT_EQ(in.TxtM[1].text, "memoo");
}

TEST(StringsJ, Split) {
    // X tells how the split ended: 0 when all the memories were filled first, otherwise the number
    // of the last memory filled. "a  b" has three tokens, the middle one empty, so J10 to J12
    // receive them and X is 12. With "w x y z" the same range is full at "y" and X is 0. Starting
    // from token 3, "y" and "z" go to J10 and J11.
    const Case cases[] = {
        {"JJs text runs out with the last memory", "21JJs1,10,12", 12, "b", 12},
        {"JJs empty token between two spaces", "21JJs1,10,12", 11, "", 12},
        {"JJs memory e filled first", "22JJs1,10,12", 12, "y", 0},
        {"JJs fewer tokens than memories", "21JJs1,10,13", 12, "b", 12},
        {"JJs from the k-th token", "22JJs3,10,12", 11, "z", 11},
        {"JJs text runs out before the k-th token", "22JJs9,10,12", -1, {}, 9},
        {"JJc keeps line ends", "23JJc1,10,12", 10, "\r\n1", 0},
        {"JJC skips line ends", "23JJC4,10,12", 10, "x\r\n", 11},
        {"JJL removes line ends", "24JJL1,10,13", 12, "", 13},
        {"JJL last line", "24JJL1,10,13", 13, "r", 13},
        {"JJ bad mode", "21JJx1,10,12", -1, {}, kAny, report("JJ_  (x)", 5)},
        {"JJ end below start", "21JJs1,12,10", -1, {}, kAny,
         report(QStringLiteral("JJ  スタートメモリ ＞ 終了メモリ"), 12)},
        {"JJ bad second operand", "21JJs1,x,12", -1, {}, kAny, report("JJs__", 9)},
        {"JJ memory out of range", "21JJs1,10,22001", -1, {}, kAny, report("JJ" + kJRange, 15)},
        {"JJ of an empty memory", "30JJs1,10,12", -1, {}, kAny, report(QStringLiteral("J30にデータがない"), 12)},
        {"Ju bad mode", "23JuXM1,0,1", -1, {}, kAny, report("JU_  (X)", 5)},
        {"Ju bad target", "23JuCX1,0,1", -1, {}, kAny, report("JC_  (X)", 6)},
        {"Ju end below start", "23JuCN1,9,8", -1, {}, kAny,
         report(QStringLiteral("JU  スタートメモリ ＞ 終了メモリ"), 11)},
        {"Ju N index out of range", "23JuCN1,0,2051", -1, {}, kAny, report("JU" + kNRange, 14)},
    };
    for (const auto& c : cases) check(c);

    ProgramRunner runner;
    preset(runner.interp());
    // The range has room for eleven values but only five items come, so X is 104, the last memory
    // written, and the source number 23 moves to Y. The empty item and "x" both count as 0.
    auto r = runner.run("23JuCM1,100,110");
    EXPECT_EQ(r.X, 104);  // five items came
    EXPECT_EQ(r.Y, 23);
    Interp& in = runner.interp();
    EXPECT_EQ((std::vector<int>{in.b.MMem[100], in.b.MMem[101], in.b.MMem[102], in.b.MMem[103], in.b.MMem[104]}),
              (std::vector<int>{1, 2, 0, 0, 7}));  // 2.5 rounds half to even
    // The range N0 to N1 is full while text is still left, so X is 0.
    r = runner.run("22JuSN1,0,1");
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(in.b.NMem[0], 0);  // "w" has no leading number
}

TEST(StringsSmallj, RecordedTexts) {
    // A "+" after a command appends instead of replacing, and a following command without a number
    // uses the same target. Conversions: -1 becomes FFFFFFFF in 32-bit two's complement, 12.5
    // becomes 12h 30m, and あA becomes 82A041 in CP932 but 30420041 in UTF-16. In half width ガ
    // turns into two characters, so a text can grow. An empty source leaves the target of jA
    // unchanged.
    const Case cases[] = {
        {"j[ across line ends", "5j[a\r\nb]", 5, "a\r\nb"},
        {"j[ appended", "5j[a]j[b]+", 5, "ab"},
        {"j[ without ]", "5j[abc", -1, {}, kAny, report(QStringLiteral("]がない"), 6)},
        {"j[] is empty", "5j[x]j[]", 5, ""},
        {"j; rest of the line", "5j;a b\r\n6", 5, "a b", 6},
        {"j; without a line end", "5j;ab", -1, {}, kAny, report(QStringLiteral("改行がない"), 5)},
        {"single characters appended", "5j]jL+jS+jSJ+jSc+jT+jR+jRL+", 5,
         QStringLiteral("]\n 　;\t\r\r\n")},
        {"jZ empties", "1jZ", 1, ""},
        {"j= copies", "5j=1", 5, "Hello World"},
        {"j+ joins two", "5j+1,3", 5, "Hello Worldo"},
        {"j+ joins four", "5j+3,3,2,3", 5, "ooworldo"},
        {"j+ bad second operand", "5j+1,x", -1, {}, kAny, report("j+__ ", 6)},
        {"j+ first needs a comma", "5j+1 2", -1, {}, kAny, report(QStringLiteral(",がない"), 6)},
        {"jM integer text", "5jM4", 5, "-42"},
        {"jN general format", "5jN6", 5, "0.3"},
        {"jN index out of range", "5jN2051", -1, {}, kAny, report("j" + kNRange, 7)},
        {"jM index out of range", "5jM20051", -1, {}, kAny, report("j" + kMRange, 8)},
        {"jh negative", "5jh7", 5, "FFFFFFFF"},
        {"jh rounds half to even", "5jh8", 5, "FE"},
        {"jb binary text", "5jb9", 5, "0101"},
        {"jt time text", "5jt10", 5, "   12h 30m  0.00000000s"},
        {"jd degree text", "5jd10", 5, QStringLiteral("   12゜30′ 0.00000000″")},
        {"jA code page hex", "5jA6", 5, "82A041"},
        {"ja back", "5ja25", 5, "A"},
        {"jU UTF-16 hex", "5jU6", 5, "30420041"},
        {"ju back", "5ju26", 5, QStringLiteral("あA")},
        {"jA of an empty memory leaves Ja", "1jA30", 1, "Hello World"},
        {"jB half width", "5jB27", 5, QStringLiteral("ABC ｶﾞﾊﾟｱ")},
        {"jW full width", "5jW29", 5, QStringLiteral("ｈｅｌｌｏ　ｗＯＲＬＤ")},
        {"jK katakana", "5jK28", 5, QStringLiteral("ヒラガナカタカナ")},
        {"jH hiragana", "5jH28", 5, QStringLiteral("ひらがなかたかな")},
        {"jJ upper", "5jJ29", 5, "HELLO WORLD"},
        {"jj lower", "5jj29", 5, "hello world"},
        {"jO word capitals", "5jO29", 5, "Hello WORLD"},
        {"j# text memory", "5j#1", 5, "memo"},
        {"j& appends a text memory", "5j[x]j&1", 5, "xmemo"},
        {"j# bad text memory", "5j#4", -1, {}, kAny, report("j#_", 4)},
        {"jC other", "5jCx", -1, {}, kAny, report("jC_ ", 3)},
        {"unknown subcommand", "5jy", -1, {}, kAny, report("j_ ", 3)},
        {"X out of range", "-1j]", -1, {}, kAny, report("j" + kJRange, 3)},
    };
    for (const auto& c : cases) check(c);
}

TEST(StringsSmallj, EmptyBracketTextShowsANote) {
    ProgramRunner runner;
    const auto r = runner.run("5j[x]j[]");
    // An empty bracket text is no error: the note goes to label 4, and the memory is still
    // overwritten, which removes the "x".
    EXPECT_EQ(r.lbl4, QStringLiteral("]の前に文字がない"));
    EXPECT_TRUE(runner.interp().b.JMem[5].isEmpty());
}

TEST(StringsSmallj, PageLengthLimitsMemoriesFromJ10) {
    const auto prep = [](Interp& in) {
        in.set.TxtEx = 30000;
        in.b.JMem[1] = QString(30000, 'x');
    };
    // Joining 30000 characters with themselves gives 60000, twice the limit. J5 keeps them all,
    // while J15 is cut back to 30000, so the limit depends on the target memory.
    const Case cases[] = {
        {"J5 keeps a long copy", "5j=1", 5, QString(30000, 'x'), kAny, {}, prep},
        {"J15 cuts a copy", "15j=1", 15, QString(1000, 'x'), kAny, {}, [](Interp& in) {
             in.set.TxtEx = 1000;
             in.b.JMem[1] = QString(30000, 'x');
         }},
        {"J5 joined with itself keeps all", "5j+1,1", 5, QString(60000, 'x'), kAny, {}, prep},
        {"J15 joined with itself is cut", "15j+1,1", 15, QString(30000, 'x'), kAny, {}, prep},
    };
    for (const auto& c : cases) check(c);
    // A copy into J15 with the limit at 1000 keeps only the first 1000.
    ProgramRunner runner;
    runner.interp().set.TxtEx = 1000;
    runner.interp().b.JMem[1] = QString(1500, 'y');
    runner.run("15j=1");
    EXPECT_EQ(runner.interp().b.JMem[15].size(), 1000);
}

TEST(StringsSmallj, RunawayGrowthFailsWithOutOfMemory) {
    ProgramRunner runner;
    runner.interp().b.JMem[1] = QString(30000, 'a');
    runner.interp().b.JMem[2] = "a";
    runner.interp().b.JMem[3] = QString(30000, 'b');
    // Each of the 30000 letters "a" would become 30000 letters "b", 900 million characters in all.
    // The command has to fail with a report and leave its target empty, with no partial result
    // stored.
    const auto r = runner.run("5JR1,2,3");
    EXPECT_TRUE(r.report.contains("ErrNmbr = 7")) << r.report.toStdString();
    EXPECT_TRUE(runner.interp().b.JMem[5].isEmpty());
}

TEST(StringsClipboard, JCbAndjCbUseTheRealClipboard) {
    ProgramRunner runner;
    preset(runner.interp());
    auto r = runner.run("1JCb");
    // JCb leaves X as it was, so the memory number is still there for a following command.
    EXPECT_EQ(r.X, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello World");
    QGuiApplication::clipboard()->setText(QStringLiteral("クリップ"));
    r = runner.run("5jCb 5jCb+");
    EXPECT_EQ(runner.interp().b.JMem[5], QStringLiteral("クリップクリップ"));
    // The page length also applies to text that comes from the clipboard: of 1200 characters J15
    // keeps 1000.
    runner.interp().set.TxtEx = 1000;
    QGuiApplication::clipboard()->setText(QString(1200, 'c'));
    runner.run("15jCb");
    EXPECT_EQ(runner.interp().b.JMem[15].size(), 1000);
}

TEST(StringsDisplay, ShowPrintRecordAndDataBox) {
    ProgramRunner runner;
    preset(runner.interp());
    // The four commands run in this order for a reason: J" puts a line end and "o" into the data
    // box, and 10jD then reads the box back into J10, replacing the preset text.
    auto r = runner.run("1J` 2J' 3J\" 10jD");
    EXPECT_EQ(r.lbl2, "Hello World");
    EXPECT_TRUE(r.printed.contains("world"));
    EXPECT_EQ(runner.window().dataText(), "\r\no");
    EXPECT_EQ(runner.interp().b.JMem[10], "\r\no");
    // JD first shows J1, then J30. The empty memory clears the box, leaves a note in label 2
    // without an error, and still gives the data its name, J30.TXT.
    r = runner.run("1JD 30JD");
    EXPECT_EQ(runner.window().dataText(), "");
    EXPECT_EQ(r.lbl2, QStringLiteral("J30にデータがない"));
    EXPECT_EQ(runner.interp().run.dataName, "J30.TXT");
}
