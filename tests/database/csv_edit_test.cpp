// CSV column commands: input bytes -> output bytes or the refusal, and the
// replacement of the file on disk.
#include <QDir>
#include <gtest/gtest.h>

#include <ostream>

#include "common/cp932.h"
#include "database/csv_edit.h"
#include "database/grid_text.h"
#include "support/temp_folder.h"

// Checks the CSV column commands on bytes, the replacement of a file on disk, and the text helpers
// of the grid. The column commands take a whole file as bytes and give back either the edited
// bytes or a refusal, so one table covers both. The later tests cover copying and pasting cells,
// column widths, and columns derived from other columns. The two PrintTo overloads sit in the
// global namespace, where QString and QByteArray live, so that gtest finds them and prints
// failures as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::db {
namespace {

struct CsvCase {
    const char* name;
    // True adds the column, false deletes it.
    bool add;
    CsvEnd end;
    QByteArray input;
    QString column;
    QByteArray output;  // empty when refused
    QString message;
};

TEST(CsvColumns, BytesInBytesOut) {
    // 5C alone is a backslash in ASCII, so the bytes must pass through without being read as
    // single characters.
    const QByteArray sjisName = toCp932(QStringLiteral("表"));  // a trail byte 0x5C
    const CsvCase table[] = {
        {"the example: last column Total", true, CsvEnd::Last, "a,b\r\n1,2\r\n", "Total", "a,b,Total\r\n1,2,\r\n", {}},
        {"first column", true, CsvEnd::First, "a,b\r\n1,2\r\n", "No", "No,a,b\r\n,1,2\r\n", {}},
        {"no final line end loses nothing", true, CsvEnd::Last, "a,b\r\n1,2", "T", "a,b,T\r\n1,2,", {}},
        {"no final line end after an empty last field", false, CsvEnd::Last, "a,T\r\n1,", "T", "a\r\n1", {}},
        {"an empty last field without line end still has data before it", false, CsvEnd::First, "a,T\r\n1,", "a", {},
         QStringLiteral("データのある列は削除できない  2行目")},
        {"no final line end, first", true, CsvEnd::First, "a,b\r\n1,2", "T", "T,a,b\r\n,1,2", {}},
        {"quoted comma and line end stay in their field", true, CsvEnd::Last, "a,b\r\n\"x,\r\ny\",2\r\n", "T",
         "a,b,T\r\n\"x,\r\ny\",2,\r\n", {}},
        {"a name with a comma is quoted", true, CsvEnd::Last, "a\r\n1\r\n", "p,q", "a,\"p,q\"\r\n1,\r\n", {}},
        {"CP932 bytes kept", true, CsvEnd::Last, sjisName + ",b\r\n" + sjisName + ",2\r\n", QStringLiteral("表"),
         sjisName + ",b," + sjisName + "\r\n" + sjisName + ",2,\r\n", {}},
        {"no line end", true, CsvEnd::Last, "a,b", "T", {}, QStringLiteral("改行がない")},
        {"only a line end first", true, CsvEnd::Last, "\r\na,b\r\n", "T", {}, QStringLiteral("改行しかない ")},
        {"an open quote", true, CsvEnd::Last, "a,\"b\r\n1,2\r\n", "T", {}, QStringLiteral("\" が閉じていない")},
        {"delete an empty last column", false, CsvEnd::Last, "a,b,Total\r\n1,2,\r\n3,4,\r\n", "Total", "a,b\r\n1,2\r\n3,4\r\n", {}},
        {"delete an empty first column", false, CsvEnd::First, "No,a,b\r\n,1,2\r\n,3,4", "No", "a,b\r\n1,2\r\n3,4", {}},
        {"delete a quoted name", false, CsvEnd::Last, "a,\"p,q\"\r\n1,\"\"\r\n", "p,q", "a\r\n1\r\n", {}},
        {"delete keeps a blank last line", false, CsvEnd::Last, "a,T\r\n1,\r\n\r\n", "T", "a\r\n1\r\n\r\n", {}},
        {"delete refuses a column with data", false, CsvEnd::Last, "a,b\r\n1,2\r\n3,\r\n", "b", {},
         QStringLiteral("データのある列は削除できない  2行目")},
        {"delete refuses a row that lacks the column", false, CsvEnd::Last, "a,b\r\n1\r\n", "b", {},
         QStringLiteral("列の数が揃っていない  2行目")},
        {"delete refuses a wrong name", false, CsvEnd::First, "a,b\r\n,2\r\n", "b", {}, QStringLiteral("列名が正しくない")},
        {"delete needs two columns", false, CsvEnd::First, "a\r\n\r\n", "a", {}, QStringLiteral(", がない")},
    };
    for (const CsvCase& c : table) {
        SCOPED_TRACE(c.name);
        const CsvEdit e = c.add ? csvAddColumn(c.input, c.column, c.end) : csvDeleteColumn(c.input, c.column, c.end);
        // A refusal is marked by an empty output in the table, so a row that succeeds must expect
        // some bytes.
        EXPECT_EQ(e.ok, c.output.size() > 0);
        EXPECT_EQ(e.bytes, c.output);
        EXPECT_EQ(e.message, c.message);
    }
}

TEST(CsvColumns, ParserKeepsEveryByte) {
    // Three lines: a, a quoted field and an empty one; then a quoted field holding a line feed and
    // two empty ones; then 3 without a line end.
    const QByteArray in = "a,\"q\"\"x\",\r\n\"m\nl\",,\n3";
    const CsvParse p = parseCsv(in);
    ASSERT_TRUE(p.ok);
    // Stops here if the count is wrong, because the lines are indexed below.
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0].fields.size(), 3u);
    // The doubled quote inside the field stands for one quote.
    EXPECT_EQ(csvFieldText(p.lines[0].fields[1]), "q\"x");
    EXPECT_EQ(csvFieldText(p.lines[1].fields[0]), "m\nl");
    EXPECT_EQ(p.lines[1].end, "\n");
    EXPECT_EQ(p.lines[2].end, "");
    // Fields keep their quotes and lines their own ends, so joining gives back the input byte for
    // byte.
    EXPECT_EQ(joinCsv(p.lines), in);
}

TEST(CsvColumns, ReplacedWholeOrNotAtAll) {
    zevra::test::TempFolder tmp;
    tmp.write("d.csv", "a,b\r\n1,2\r\n");
    QString error;
    // A failure before the rename: the old file stays, nothing else is left.
    EXPECT_FALSE(replaceFileBytes(tmp.path("d.csv"), "new", error, [] { return false; }));
    EXPECT_EQ(tmp.read("d.csv"), "a,b\r\n1,2\r\n");
    // The whole folder is listed, so a half-made new file left behind would show.
    EXPECT_EQ(QDir(tmp.dir.path()).entryList(QDir::Files), QStringList{"d.csv"});
    EXPECT_TRUE(replaceFileBytes(tmp.path("d.csv"), "a\r\n", error));
    EXPECT_EQ(tmp.read("d.csv"), "a\r\n");
}

struct CopyCase {
    const char* name;
    CopyProcessing processing;
    const char* expected;
};

TEST(GridText, CopyProcessing) {
    // Tabs part the columns and a CR the rows; a line feed stays inside its cell. The processing
    // below has to tell these apart.
    const QString clip = gridClipText({{"a", "b"}, {"1", "x\ny"}});
    EXPECT_EQ(clip, "a\tb\r1\tx\ny");
    const CopyCase table[] = {
        {"as the grid gives it", CopyProcessing::None, "a\tb\r1\tx\ny"},
        {"L: row ends CR LF", CopyProcessing::LineEnds, "a\tb\r\n1\tx\r\ny"},
        {"CSV: commas too", CopyProcessing::Csv, "a,b\r\n1,x\r\ny"},
    };
    for (const CopyCase& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(processCopyText(clip, c.processing), QString::fromUtf8(c.expected));
    }
    // An existing CR LF stays one line end, and only the lone LF after it gains a CR.
    EXPECT_EQ(processCopyText("a\r\n\nb", CopyProcessing::LineEnds), "a\r\n\r\nb");
    const auto cells = pasteCells("a\tb\r\n1\t2\r\n");
    // The final CR LF ends row 2 and does not begin a third.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1], (QStringList{"1", "2"}));
    EXPECT_TRUE(pasteCells("").empty());
}

struct WidthCase {
    const char* input;
    int width;
};

TEST(GridText, ColumnWidthTable) {
    // The width is the leading number without its sign times the base of 500, cut to a whole
    // number: 1.23456 gives 617.28 and so 617. Small results and text without a number give 50, a
    // tenth of the base, and large ones stop at 100000.
    const WidthCase table[] = {
        {"1", 500},     {"2", 1000},      {"-2", 1000},       {"0.5", 250},      {"0", 50},
        {"0.01", 50},   {"", 50},         {"abc", 50},        {" 3x", 1500},     {"1.23456", 617},
        {"10000", 100000}, {"99999", 100000}, {"1e1", 5000},
    };
    for (const WidthCase& c : table) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(columnWidth(QString::fromUtf8(c.input), 500), c.width);
    }
    // A tenth of 50 would be 5, so the lower limit of 10 applies.
    EXPECT_EQ(columnWidth("0.1", 50), 10);  // never below 10 units
    // The parts go to columns 1 to 3 in turn. The empty third part gives the smallest width, 50,
    // and the parts after it have no column left.
    const auto list = columnWidths("2/ 1//3/4", 1, 3, 500);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (std::pair<int, int>{1, 1000}));
    EXPECT_EQ(list[1], (std::pair<int, int>{2, 500}));
    EXPECT_EQ(list[2], (std::pair<int, int>{3, 50}));
    // Starts at column 2 with a single part, so column 3 gets no entry and keeps its width.
    const auto one = columnWidths("3", 2, 3, 500);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (std::pair<int, int>{2, 1500}));
}

}  // namespace
}  // namespace zevra::db

namespace zevra::db {
namespace {

struct DerivedCase {
    const char* name;
    const char* input;
    bool count;
    const char* result;  // target values joined by "|", or the refusal
};

TEST(GridText, DerivedColumns) {
    // The third column is empty, as it is the target in the accepted cases.
    const std::vector<QStringList> rows = {{"a", "x", ""}, {"b", "", ""}, {"a", "y", ""}, {"c", "z", ""}};
    // The input is first row, last row, source columns, target column, counted from 1. E means the
    // last row, and -2 means two before it: 4 - 2 = 2, so rows 1 and 2. Joining two sources puts a
    // full-width blank after each value and 0 for an empty one. Counting looks only inside the
    // chosen rows: over rows 2 to 4 the value a occurs once, not twice.
    const DerivedCase table[] = {
        {"join two columns", "1, E, 1, 2, 3", false, "a　x　|b　0　|a　y　|c　z　"},
        {"join one column: no blank", "2, 3, 2, 3", false, "0|y"},
        {"end before the last", "1, -2, 1, 3", false, "a|b"},
        {"count equal values", "1, E, 1, 3", true, "2|1|2|1"},
        {"count in a part of the column", "2, 4, 1, 3", true, "1|1|1"},
        {"missing comma", "1, E, 3", false, ", がない"},
        {"empty part", "1, , 1, 3", false, ", の前に文字がない"},
        {"row outside", "0, E, 1, 3", false, "実在しない行"},
        {"column outside", "1, E, 1, 9", false, "実在しない列"},
        {"count takes one source", "1, E, 1, 2, 3", true, "実在しない列"},
    };
    for (const DerivedCase& c : table) {
        SCOPED_TRACE(c.name);
        DerivedInput in;
        QString message;
        QString got;
        // 4 and 3 are the numbers of rows and columns that the input is checked against.
        if (parseDerived(QString::fromUtf8(c.input), 4, 3, c.count, in, message)) {
            QStringList values;
            for (const QString& v : c.count ? countEqual(rows, in) : joinColumns(rows, in)) values << v;
            got = values.join('|');
            // Column 3 of the input is index 2 here.
            EXPECT_EQ(in.target0, 2);
        } else {
            // A refusal takes the place of the values, so the one comparison below serves both
            // outcomes.
            got = message;
        }
        EXPECT_EQ(got, QString::fromUtf8(c.result));
    }
}

}  // namespace
}  // namespace zevra::db
