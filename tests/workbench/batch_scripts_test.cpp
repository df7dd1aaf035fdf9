// The batch mode for scripts, through the real program: UTF-8 and CP932
// files, --set for settings keys and the JSON form of the final state.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "workbench/batch_options.h"

namespace {

// Checks the batch program from outside: a test writes a script into a temporary folder, starts
// the built program as a child process and judges its exit code and output, gathered in this
// struct. In the fixture, file() gives the path that run() takes, and lines() or json() then read
// what run() returned. The expected exit codes are 0 for a completed run, 1 for an error in the
// script, 2 for a usage error and 3 for a timeout. Script decoding is also tested directly in this
// process, and the help text is compared with the manual page.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

class BatchScripts : public ::testing::Test {
protected:
    // Writing the same name again replaces the old content, as WriteOnly truncates. The QFile
    // closes on return, so the bytes are on disk before a child process opens the path.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, so it does not compile in
        // a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    Result run(const QStringList& args) {
        QProcess p;
        p.setProgram(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"));
        p.setArguments(QStringList{"--batch"} + args);
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        // Closing the child's standard input gives it end-of-file there, so a read from it cannot
        // wait for input that no one sends.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        Result r;
        // exitCode() has a meaning only after a normal exit. A crash becomes -1, which matches
        // none of the codes the tests expect.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QStringList lines(const Result& r) {
        QStringList l = QString::fromUtf8(r.out).split('\n');
        // Output that ends in a newline splits into one empty string too many: "a\nb\n" gives "a",
        // "b", "". Just that last one goes, so blank lines inside the output still count.
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // The whole of standard output must be one JSON document, so a stray printed line fails the
    // parse. The caller then gets an empty object.
    QJsonObject json(const Result& r) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(r.out, &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << r.out.toStdString();
        EXPECT_TRUE(d.isObject());
        return d.object();
    }
    // GoogleTest builds a new fixture object for each test, so tests share no files; the folder is
    // removed with the object.
    QTemporaryDir dir;
};

// "5 j;四五 ;コメント" + CR LF + "5 J' 1": the string memory printed.
const QByteArray kUtf8Program = QByteArray("5 j;\xE5\x9B\x9B\xE4\xBA\x94\r\n5 J' 1");
// The same program without the comment. Its first non-ASCII byte, 8E, cannot begin a UTF-8
// character, so these bytes fail as UTF-8 and reach the CP932 branch.
const QByteArray kCp932Program = QByteArray("5 j;\x8E\x6C\x8C\xDC\r\n5 J' 1");

}  // namespace

TEST_F(BatchScripts, ScriptsInUtf8AndCp932ReadTheSame) {
    const QStringList expected{QStringLiteral("pict: 四五"), "pict: 1"};
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"UTF-8 with a byte order mark", QByteArray("\xEF\xBB\xBF") + kUtf8Program},
        {"UTF-8 without one", kUtf8Program},
        {"CP932", kCp932Program},
    };
    for (const auto& row : rows) {
        const Result r = run({file("p.txt", row.bytes)});
        EXPECT_EQ(r.exitCode, 0) << row.name << r.err.toStdString();
        // mid() and value() accept a list that is too short, so missing output shows up as a
        // failed comparison and not as an index out of range.
        EXPECT_EQ(lines(r).mid(0, 2), expected) << row.name;
        EXPECT_EQ(lines(r).value(2), "X=1") << row.name;
    }
}

TEST(ScriptText, TheByteOrderMarkThenValidUtf8DecideElseCp932) {
    // The mark and the "1" after it are separate literals because a hex escape takes in all hex
    // digits that follow: "\xBF1" would be one escape.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } rows[] = {
        {"ASCII", "1 2 3", "1 2 3"},
        {"mark and ASCII: the mark goes", "\xEF\xBB\xBF" "1", "1"},
        {"valid UTF-8", "\xE5\x9B\x9B", QStringLiteral("四")},
        {"CP932 is no valid UTF-8", "\x8E\x6C", QStringLiteral("四")},
        {"half-width kana in CP932", "\xB1\xB2", QStringLiteral("ｱｲ")},
        {"a truncated UTF-8 sequence is CP932", "\x8E\x6C\xE5\x9B", QString()},
    };
    for (const auto& row : rows) {
        const QString text = zevra::decodeScriptText(row.bytes);
        // A row without an expected text checks just the start of the result: 8E 6C must still
        // decode to 四 whatever becomes of the cut-off bytes after it.
        if (!row.text.isEmpty()) EXPECT_EQ(text, row.text) << row.name;
        else EXPECT_TRUE(text.startsWith(QStringLiteral("四"))) << row.name;
    }
}

TEST_F(BatchScripts, JsonHoldsTheFinalStateInsteadOfTheLines) {
    // A halt, printed lines, the data text box and the registers.
    const Result r = run({file("p.txt", "1.5 \" 2 , 7 '"), "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // json() would accept indented output as well; this count is what holds the object to a single
    // line with its closing newline.
    EXPECT_EQ(r.out.count('\n'), 1) << "one object on one line";
    const QJsonObject o = json(r);
    EXPECT_EQ(o.value("status").toInt(), 0);
    EXPECT_EQ(o.value("X").toDouble(), 7);
    EXPECT_EQ(o.value("Y").toDouble(), 2);
    EXPECT_EQ(o.value("XText").toString(), "7");
    EXPECT_EQ(o.value("LX").toInt(), 7);
    EXPECT_EQ(o.value("printed").toArray(), (QJsonArray{"7", "7"}));
    EXPECT_EQ(o.value("data").toArray(), (QJsonArray{"", "1.5"}));
    const QJsonArray halts = o.value("halts").toArray();
    // Fatal, because the next check indexes into the array.
    ASSERT_EQ(halts.size(), 2);
    EXPECT_EQ(halts[0].toString(), QStringLiteral("2  2  再開 ⇒ F11, F12"));
    EXPECT_TRUE(o.value("Lbl3").toString().startsWith("PgEnd (VB)"));
    EXPECT_TRUE(o.contains("Lbl1") && o.contains("Lbl2") && o.contains("Lbl4"));
}

TEST_F(BatchScripts, JsonOfAnErrorRunHasStatusOneAndTheReport) {
    const Result r = run({file("p.txt", "1E200 D"), "--json"});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonObject o = json(r);
    EXPECT_EQ(o.value("status").toInt(), 1);
    EXPECT_FALSE(o.value("printed").toArray().isEmpty());
    // X still holds the number entered before the failing step, so an error run reports its state
    // as well.
    EXPECT_EQ(o.value("X").toDouble(), 1e200);
}

TEST_F(BatchScripts, SetChangesASettingForTheRun) {
    // The picture background in the saved picture: red is the lowest byte.
    const QString program = file("p.txt", "1");
    const QString png = dir.filePath("o.png");
    Result r = run({program, "--set", "PBClr=0000FF", "--png", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 0000FF has FF in the lowest byte, hence pure red; read as RRGGBB it would be blue. The green
    // value below is the same in both orders, so this check is the one that fixes the byte order.
    EXPECT_EQ(QImage(png).pixelColor(1, 1), QColor(255, 0, 0));
    r = run({program, "--set", "PBClr=FF0000", "--set", "PBClr=00FF00", "--png", png});
    // Both runs write o.png. Stopping here on a failed run keeps the first run's picture from
    // being judged as the second's.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(png).pixelColor(1, 1), QColor(0, 255, 0)) << "the later one wins";
    // A number key: a step budget of 1 still ends the run the same.
    r = run({program, "--set", "OtCnt=1", "--json"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(json(r).value("X").toDouble(), 1);
}

TEST_F(BatchScripts, SetRefusesUnknownKeysAndValuesWithAUsageError) {
    const QString program = file("p.txt", "1");
    const struct {
        const char* name;
        QStringList args;
        QString message;
    } rows[] = {
        {"unknown key", {"--set", "NoSuch=1"}, "zevrawq: unknown settings key NoSuch\n"},
        {"no equals sign", {"--set", "OtCnt"}, "zevrawq: --set needs KEY=VALUE: OtCnt\n"},
        {"no argument", {"--set"}, "zevrawq: --set needs KEY=VALUE\n"},
        {"text for a number", {"--set", "OtCnt=many"}, "zevrawq: OtCnt needs a number: many\n"},
        {"bad colour", {"--set", "PFClr=XYZ"}, QStringLiteral("zevrawq: PFClr: カラーの設定文字が &, H, 0～9, A～F 以外　[XYZ]\n")},
    };
    for (const auto& row : rows) {
        // The row's arguments go last, so in the "no argument" row nothing follows --set.
        const Result r = run(QStringList{program} + row.args);
        EXPECT_EQ(r.exitCode, 2) << row.name;
        // A refused setting must stop the program before the script prints anything; message and
        // usage go to standard error.
        EXPECT_TRUE(r.out.isEmpty()) << row.name;
        EXPECT_TRUE(r.err.contains(row.message)) << row.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("usage: zevrawq --batch FILE")) << row.name;
    }
}

TEST(BatchHelp, UsageTextNamesTheScriptOptions) {
    QProcess p;
    p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("  --set KEY=VALUE  a setting of KRO.INI for this batch run (repeatable)\n"));
    EXPECT_TRUE(out.contains("  --json        write the final state of a batch run as one JSON object\n"));
    EXPECT_TRUE(out.contains("The batch FILE is UTF-8 when it starts with a byte order mark"));
}

// The check runs one way: an option in the help text must be in the manual page, while one found
// only in the page goes unnoticed.
TEST(ManualPage, DescribesEveryOptionOfTheUsageText) {
    QProcess p;
    p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString usage = QString::fromUtf8(p.readAllStandardOutput());
    // The fixtures folder need not exist: the path is cleaned, not resolved.
    QFile page(QDir::cleanPath(QStringLiteral(ZEVRA_FIXTURES "/../../../man/zevrawq.1")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    ASSERT_TRUE(text.startsWith(".TH ZEVRAWQ 1"));
    // Captures lower-case letters only, so an option name with a digit or an inner dash would be
    // cut at that character.
    static const QRegularExpression option(QStringLiteral("--([a-z]+)"));
    QStringList seen;
    for (const QRegularExpressionMatch& m : option.globalMatch(usage)) seen << m.captured(1);
    // Without this, a help text that yields no options would leave the loop below with nothing to
    // check, and the test would pass.
    EXPECT_TRUE(seen.contains("json") && seen.contains("batch"));
    // roff writes a dash in an option as "\-".
    for (const QString& o : seen) EXPECT_TRUE(text.contains("\\-\\-" + o)) << o.toStdString();
}

// The script does not end by itself, so the timeout has to stop it. The state is still written as
// complete JSON, with a status equal to the exit code.
TEST_F(BatchScripts, JsonOfARunStoppedByTheTimeoutHasStatusThree) {
    const Result r = run({file("p.txt", ":L1 G1"), "--json", "--timeout", "0.3"});
    EXPECT_EQ(r.exitCode, 3);
    const QJsonObject o = json(r);
    EXPECT_EQ(o.value("status").toInt(), 3);
    EXPECT_TRUE(o.contains("Lbl3"));
}
