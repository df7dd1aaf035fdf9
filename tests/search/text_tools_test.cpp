/*
 * Pins down what the text tools return, with tables of input and expected output: cutting text
 * into lines, moving a CSV column, listing files by pattern and comparing two texts. The column
 * move takes two steps, from a typed entry to a ColumnMove and from that to new text or a message.
 * The comparison carries state: a Comparison holds the place reached, and the next compareLines
 * call goes on from there. The file list runs against a real temporary folder.
 */
#include "search/text_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zevra {
namespace {

// Line ends go first and the cut comes second: "ab\r\ncd\ne\rf" becomes abcdef, then ab, cd and
// ef, with no line end after the last piece.
TEST(BreakLines, CutsTheTextWithoutItsLineEndsIntoPieces) {
    struct Row {
        const char* name;
        QString text;
        double n;
        // A text shorter than n, or an n below one, gives no value rather than an empty string.
        std::optional<QString> result;
    } rows[] = {
        {"every 3", "abcdefg", 3, QString("abc\r\ndef\r\ng")},
        {"line ends removed first", "ab\r\ncd\ne\rf", 2, QString("ab\r\ncd\r\nef")},
        {"longer than the text", "ab", 3, std::nullopt},
        {"as long as the text", "ab\r\nc", 3, QString("abc")},
        {"fraction taken as its whole part", "abcde", 2.7, QString("ab\r\ncd\r\ne")},
        {"below one", "abc", 0.5, std::nullopt},
        {"zero", "abc", 0, std::nullopt},
        {"empty text", "", 1, std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(breakLines(r.text, r.n), r.result) << r.name;
}

TEST(ColumnMove, ReadsTheEntry) {
    struct Row {
        QString entry;
        int src, dst;
    } rows[] = {{"1,3", 1, 3}, {"  2 , 4 x", 2, 4}, {"-2,-1", 2, 1}, {"2.6,1", 3, 1}, {"3", 3, 0}, {"a,b", 0, 0}};
    // Numbers lose their sign and are rounded, so 2.6 gives 3, while breakLines cuts 2.7 down to
    // 2. A missing or unreadable number gives 0, which moveCsvColumn refuses as ZeroColumn.
    for (const Row& r : rows) {
        const ColumnMove m = columnMoveEntry(r.entry);
        EXPECT_EQ(m.src, r.src) << r.entry.toStdString();
        EXPECT_EQ(m.dst, r.dst) << r.entry.toStdString();
    }
}

TEST(ColumnMove, MovesOneFieldOfEveryLine) {
    using Kind = ColumnMoveResult::Kind;
    // The target counts in the finished line: moving 1 to 3 in a,b,c,d takes a out and puts it
    // back as third field, giving b,c,a,d.
    struct Row {
        const char* name;
        QString text;
        ColumnMove move;
        Kind kind;
        QString result;
        QString message;
    } rows[] = {
        {"forward", "a,b,c,d", {1, 3}, Kind::Moved, "b,c,a,d\r\n", "列移動終了"},
        {"backward", "a,b,c,d", {3, 1}, Kind::Moved, "c,a,b,d\r\n", "列移動終了"},
        {"lines without comma stay", "x\r\n1,2\r\n", {2, 1}, Kind::Moved, "x\r\n2,1\r\n", "列移動終了"},
        {"quotes mean nothing", "\"a,b\",c", {1, 3}, Kind::Moved, "b\",c,\"a\r\n", "列移動終了"},
        {"a lone LF stays in the line", "a,b\nc,d", {1, 2}, Kind::Moved, "b\nc,a,d\r\n", "列移動終了"},
        {"source beyond the fields", "a,b,c,d", {5, 1}, Kind::SourceBeyond, "", "移動元が列数を超えている  8"},
        {"target beyond on line 2", "a,b,c\r\nd,e", {1, 3}, Kind::TargetBeyond, "",
         "移動先が列数を超えている  11"},
        {"zero column", "a,b", {0, 1}, Kind::ZeroColumn, "", "0＜列順位 "},
        {"same column", "a,b", {2, 2}, Kind::Same, "", ""},
    };
    for (const Row& r : rows) {
        const ColumnMoveResult out = moveCsvColumn(r.text, r.move);
        EXPECT_EQ(out.kind, r.kind) << r.name;
        EXPECT_EQ(out.text, r.result) << r.name;
        EXPECT_EQ(out.Lbl2, r.message) << r.name;
    }
    EXPECT_EQ(moveCsvColumn("a,b,c\r\nd,e", {1, 3}).lineEnd1, 11);
}

TEST(FilePathList, ListsMatchingFilesSortedByName) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // b.txt is made before a.txt, so a list in order of creation would not pass.
    for (const char* name : {"b.txt", "a.txt", "c.dat", ".hidden.txt"}) {
        QFile f(tmp.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // This folder's name matches *.txt, yet only files may be listed.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("d.txt"));
    const QString folder = tmp.path() + "/";
    EXPECT_EQ(filePathList(folder + "*.txt"), (QStringList{folder + "a.txt", folder + "b.txt"}));
    EXPECT_EQ(filePathList(folder + "*.*"), (QStringList{folder + "a.txt", folder + "b.txt", folder + "c.dat"}));
    // A backslash separates as well, and the list keeps the folder as entered.
    const QString back = tmp.path() + "\\";
    EXPECT_EQ(filePathList(back + "?.dat"), QStringList{back + "c.dat"});
    EXPECT_EQ(pathListFolder(back + "?.dat"), back);
    EXPECT_TRUE(filePathList(folder + "*.none").isEmpty());
    EXPECT_TRUE(filePathList("D:\\*.*").isEmpty());
}

TEST(Comparison, StopsAtEachDifferentLineAndContinuesAfterIt) {
    Comparison c = startComparison("a\r\nb\r\nc\r\nd", "a\r\nx\r\nc\r\n ");
    ComparisonStep s = compareLines(c);
    EXPECT_TRUE(s.difference);
    EXPECT_EQ(s.line, 2);
    EXPECT_TRUE(s.first);
    EXPECT_EQ(s.shownB, QStringLiteral("x"));
    s = compareLines(c);
    EXPECT_TRUE(s.difference);
    EXPECT_EQ(s.line, 4);
    EXPECT_FALSE(s.first);
    EXPECT_EQ(s.shownB, QStringLiteral("空白"));
    s = compareLines(c);
    EXPECT_FALSE(s.difference);
    EXPECT_EQ(comparisonEnd(s, c.differed), QStringLiteral("比較終了 [4行]"));
}

TEST(Comparison, EndsWhereTheTextsAgree) {
    Comparison same = startComparison("1\r\n2\r\n3\r\n4", "1\r\n2\r\n3\r\n4");
    const ComparisonStep s = compareLines(same);
    EXPECT_FALSE(s.difference);
    EXPECT_EQ(comparisonEnd(s, same.differed), QStringLiteral("比較終了 4行まで同じ"));
    Comparison shorter = startComparison("1\r\n2\r\n3", "1\r\n2");
    // B runs out: the third line of A has nothing to meet.
    EXPECT_EQ(comparisonEnd(compareLines(shorter), false), QStringLiteral("比較終了 2行まで同じ"));
}

TEST(Comparison, NamesEmptyAndBlankLines) {
    const std::pair<QString, QString> rows[] = {
        {"", "文字なし"}, {"\t", "タブ"}, {" ", "空白"}, {"   ", "空白"}, {"    ", "    "}, {" a", " a"}};
    // One to three blanks need a name to be visible in a message; four blanks come back unchanged.
    for (const auto& [line, shown] : rows) EXPECT_EQ(comparedLineForm(line), shown) << line.toStdString();
}

}  // namespace
}  // namespace zevra
