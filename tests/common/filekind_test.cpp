// File kinds by extension, the path splitter and the shell-like splitting
// of command lines for external programs.
#include <gtest/gtest.h>

#include "common/filekind.h"
#include "common/process_launch.h"

using namespace zevra;

// Checks the table-driven helpers for files and external programs: the kind code of a file name,
// the split of a path into folder and name, the split of a command line into words, and the window
// style for a layout digit. The tests share no state; each walks its own rows and names the
// failing one in the message.
TEST(FlKndTr, EveryCodeOfTheTable) {
    struct Row {
        const char* ext;
        int code;
    };
    const Row rows[] = {
        {"BMP", -1}, {"JPG", -11}, {"GIF", -12}, {"WAV", -2}, {"AVI", -3}, {"WMA", -21},
        {"MPA", -22}, {"CDA", -23}, {"MP3", -31}, {"MP4", -32}, {"MPG", -33}, {"TXT", 1},
        {"RTF", 2}, {"INI", 11}, {"MDB", 100}, {"CSV", 101}, {"XLS", 102}, {"DB", 103},
        {"DBF", 104}, {"DOC", 10},
    };
    for (const Row& r : rows) {
        const QString upper = QString::fromLatin1(r.ext);
        const QString capitalised = upper.left(1) + upper.mid(1).toLower();
        // Three spellings must give the same code, such as TXT, Txt and txt; the next test shows
        // that tXt does not.
        for (const QString& ext : {upper, capitalised, upper.toLower()})
            EXPECT_EQ(FlKndTr("a." + ext), r.code) << ext.toStdString();
    }
}

TEST(FlKndTr, ExtensionRules) {
    struct Row {
        const char* path;
        int code;
    };
    // -10 means no usable extension and 10 one that matches no other code. The extension begins
    // after the first full stop, so "a.b.txt" has "b.txt" and gives 10.
    const Row rows[] = {
        {"data", -10},             // no full stop
        {".txt", -10},             // full stop in position 1
        {"a.", -10},               // nothing after it
        {"a. ", -10},              // one blank
        {"a.doc", 10},
        {"a.txt", 1},
        {"a.tXt", 10},             // mixed spelling
        {"a.Txt2", 10},
        {"my.dir\\file.txt", 10},  // the first full stop counts
        {"my.dir/file.txt", 10},
        {"a.txt  ", 1},            // trailing blanks and quotes go
        {"a.txt\"", 1},
        {"a.txt'\" ", 1},
        {"a.\"", 10},              // a single quote character stays
        {"a.b.txt", 10},
        {"calc.TXT", 1},
    };
    for (const Row& r : rows) EXPECT_EQ(FlKndTr(QString::fromUtf8(r.path)), r.code) << r.path;
}

TEST(FlPthSpl, SplitsAtTheLastSeparator) {
    struct Row {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder keeps its closing separator, so folder and name joined give the path again.
    // Either slash may be the last one.
    const Row rows[] = {
        {"C:\\data\\calc.txt", "C:\\data\\", "calc.txt"},
        {"/tmp/a/b.txt", "/tmp/a/", "b.txt"},
        {"calc.txt", "", "calc.txt"},
        {"/tmp/dir/", "/tmp/dir/", ""},
        {"a\\b/c", "a\\b/", "c"},
    };
    for (const Row& r : rows) {
        const PathParts p = FlPthSpl(QString::fromUtf8(r.path));
        EXPECT_EQ(p.folder, QString::fromUtf8(r.folder)) << r.path;
        EXPECT_EQ(p.name, QString::fromUtf8(r.name)) << r.path;
    }
}

TEST(ProcessLaunch, SplitsLikeAShellWithoutRunningOne) {
    struct Row {
        const char* line;
        QStringList words;
    };
    // Quotes join with the letters beside them, and an empty pair still makes a word. $(id),
    // backquotes and the bar stay ordinary text.
    const Row rows[] = {
        {"editor file.txt", {"editor", "file.txt"}},
        {"  editor   a  ", {"editor", "a"}},
        {"'/opt/my app/ed' \"a b.txt\"", {"/opt/my app/ed", "a b.txt"}},
        {"ed a\\ b", {"ed", "a b"}},
        {"ed \"x\\\"y\"", {"ed", "x\"y"}},
        {"ed 'a;rm -rf x' $(id) `id` |", {"ed", "a;rm -rf x", "$(id)", "`id`", "|"}},
        {"ed \"\"", {"ed", ""}},
        {"ed a'b'c", {"ed", "abc"}},
    };
    for (const Row& r : rows) {
        const auto words = splitCommandLine(QString::fromUtf8(r.line));
        // Must stop the test here, since the result is dereferenced next.
        ASSERT_TRUE(words.has_value()) << r.line;
        EXPECT_EQ(*words, r.words) << r.line;
    }
    // A line without words, an open quote or a backslash at the very end gives no result at all,
    // not a partial list.
    for (const char* bad : {"", "   ", "ed 'open", "ed \"open", "ed \\"})
        EXPECT_FALSE(splitCommandLine(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(ProcessLaunch, WindowStyleOfTheLayoutDigit) {
    EXPECT_EQ(windowStyleForLayout(1), WindowStyle::Minimised);
    for (int d : {2, 3, 4}) EXPECT_EQ(windowStyleForLayout(d), WindowStyle::Maximised);
    // Digits outside 1 to 4 fall back to the normal window, negative ones too.
    for (int d : {-1, 0, 5}) EXPECT_EQ(windowStyleForLayout(d), WindowStyle::Normal);
}
