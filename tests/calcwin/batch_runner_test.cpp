// The batch runner as a user runs it: a process reading a CP932 file (or
// standard input) and writing the picture lines and the final state.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "calcwin/window_support.h"
#include "common/cp932.h"

namespace {

// The exit code starts at -1 and stays there for a process that crashed, so a crash can't be
// mistaken for the codes 0, 1 and 2 that the tests expect.
struct BatchResult {
    int exitCode = -1;
    QStringList out;  // stdout lines, the run time in summaries replaced by "T"
    QString err;
};

// Puts --batch in front of the arguments, feeds the input, waits up to 30 seconds for the end and
// gathers both output streams as UTF-8. The checks inside are EXPECT, since ASSERT can't be used
// in a function that returns a value; after a failed start the caller still gets a result to
// compare.
BatchResult runBatch(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.setProgram(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"));
    p.setArguments(QStringList{"--batch"} + args);
    p.start();
    EXPECT_TRUE(p.waitForStarted());
    if (!input.isEmpty()) p.write(input);
    // Closing the channel gives the process its end of input. Without it a run that reads "-"
    // would wait for more bytes until the time limit.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    BatchResult r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Two spaces, a number that may have an exponent, then "s  DLL": a summary such as "PgEnd (VB)
    // 0.012s  DLL0  VB3" becomes "PgEnd (VB)  Ts  DLL0  VB3". The command counts stay as they are,
    // so they can be compared exactly.
    static const QRegularExpression runTime(QStringLiteral("  [0-9.e+-]+s  DLL"));
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    out.replace(runTime, QStringLiteral("  Ts  DLL"));
    r.out = out.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty string, and the last one is dropped. Empty
    // output splits into one empty string, so it ends up as an empty list, which the usage tests
    // rely on.
    if (r.out.last().isEmpty()) r.out.removeLast();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class BatchRunner : public ::testing::Test {
protected:
    // Writes the text as CP932 bytes with no change of line ends, so a bare LF in a case reaches
    // the runner as a bare LF. The file is closed when f goes out of scope, before the caller
    // starts the process that reads it. An existing file of that name is replaced.
    QString writeFile(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zevra::toCp932(text));
        return path;
    }
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder,
    // which is deleted along with the fixture.
    QTemporaryDir dir;
};

struct BatchCase {
    const char* name;
    QString program;
    int exitCode;
    QStringList out;
};

}  // namespace

TEST_F(BatchRunner, PrintsPictureLinesAndTheFinalState) {
    // The first number in Lbl1 is one past the characters read, and a line end counts as two even
    // where the file has a bare LF: "4 ;x", LF and "6" make 4 + 2 + 1 = 7, so 8. After an error it
    // is the place of the rejected character instead, 3 for "1 あ". The number after VB counts
    // commands, with a comment as one of them: 4, the comment and 5.5 give VB3.
    const BatchCase cases[] = {
        {"normal end", "1 2 3", 0,
         {"pict: 3", "X=3", "Y=2", "LX=3", QStringLiteral("Lbl1=6[字]  1[行]  6[列]  1/1[P]"), "Lbl2=", "Lbl3=PgEnd (VB)  Ts  DLL0  VB3", "Lbl4="}},
        {"CR LF lines and a Japanese comment", QStringLiteral("4 ;四\r\n5.5"), 0,
         {"pict: 5.5", "X=5.5", "Y=4", "LX=5", QStringLiteral("Lbl1=10[字]  2[行]  4[列]  1/1[P]"), "Lbl2=", "Lbl3=PgEnd (VB)  Ts  DLL0  VB3", "Lbl4="}},
        {"LF-only lines end comments too", "4 ;x\n6", 0,
         {"pict: 6", "X=6", "Y=4", "LX=6", QStringLiteral("Lbl1=8[字]  2[行]  2[列]  1/1[P]"), "Lbl2=", "Lbl3=PgEnd (VB)  Ts  DLL0  VB3", "Lbl4="}},
        {"a halt reports and runs on to the end", "5,7", 0,
         {QStringLiteral("halt: 5  5  再開 ⇒ F11, F12"), "halt: HLT 2  Ts  DLL0  VB2", "pict: 7", "X=7", "Y=5",
          "LX=7", QStringLiteral("Lbl1=4[字]  1[行]  4[列]  1/1[P]"), "Lbl2=", "Lbl3=PgEnd (VB)  Ts  DLL0  VB3", "Lbl4="}},
        {"an error report exits with 1", QStringLiteral("1 あ"), 1,
         {QStringLiteral("pict:  あ [3042] (82A0)   コードでない"), "pict: ErPt=3  [EXE]", "X=1", "Y=0.1", "LX=1",
          QStringLiteral("Lbl1=3[字]  1[行]  3[列]  1/1[P]"), "Lbl2=", "Lbl3=", "Lbl4="}},
        {"an empty text starts nothing", "", 0,
         {"X=0.1", "Y=0", "LX=0", "Lbl1=", "Lbl2=", "Lbl3=", "Lbl4="}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchResult r = runBatch({writeFile("prog.txt", c.program)});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // The lists are compared whole, so an additional line or a different order fails as well
        // as a wrong value.
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(BatchRunner, ReadsStandardInputForDash) {
    // The Japanese comment comes first, so the numbers are reached only if its CP932 bytes are
    // read properly and the CR LF ends it. Then 8 and 9 leave Y=8 and X=9.
    const BatchResult r = runBatch({"-"}, zevra::toCp932(QStringLiteral(";入力\r\n8 9")));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Stops the test here when nothing was printed, because first() must not be called on an empty
    // list.
    ASSERT_FALSE(r.out.isEmpty());
    EXPECT_EQ(r.out.first(), "pict: 9");
    EXPECT_TRUE(r.out.contains("Y=8"));
}

TEST_F(BatchRunner, UsageErrorsAndUnreadableFilesExitWith2) {
    // A readable program, so that in the rows using it the arguments alone can be the cause of
    // exit code 2.
    const QString good = writeFile("good.txt", "1");
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"no file", {}},
        {"missing file", {dir.filePath("missing.txt")}},
        {"a folder", {dir.path()}},
        {"unknown option", {"--frobnicate", good}},
        {"two files", {good, good}},
        {"--png without a name", {good, "--png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchResult r = runBatch(c.args);
        EXPECT_EQ(r.exitCode, 2);
        // The usage text belongs on standard error; standard output must stay empty, so that a
        // caller reading the results never gets it mixed in.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.join('|').toStdString();
        EXPECT_TRUE(r.err.contains("usage: zevrawq --batch FILE")) << r.err.toStdString();
    }
}

TEST_F(BatchRunner, WritesThePictureBoxAsPng) {
    const QString png = dir.filePath("out.png");
    const BatchResult r = runBatch({writeFile("p.txt", "12345"), "--png", png});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // QImage is null when the file is missing or can't be decoded, so the next check covers both,
    // and the pixel reads after it have a real image.
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The background colour of the picture box, and something printed on it.
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0x8F, 0x8F, 0x8F));
    bool drawn = false;
    // Looks for a pixel that differs from the background in the top left quarter of each direction
    // and stops at the first one. The corner checked above lies at the opposite end.
    for (int y = 0; y < image.height() / 4 && !drawn; ++y)
        for (int x = 0; x < image.width() / 4 && !drawn; ++x) drawn = image.pixelColor(x, y) != QColor(0x8F, 0x8F, 0x8F);
    EXPECT_TRUE(drawn);
}

TEST_F(BatchRunner, ConfigurationProblemsAreSaidBeforeTheRun) {
    const QString program = writeFile("p.txt", "1 2");
    const QString fifo = dir.filePath("fifo.ini");
    // A failed mkfifo has to end the test, since the run would otherwise be checked against a
    // missing path and not a FIFO.
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);
    // A FIFO would block a reader for ever; a folder is no file either.
    for (const QString& ini : {fifo, dir.path()}) {
        // If the runner did block on the FIFO, the time limit in runBatch would turn that into a
        // failed check. Exit code 0 and X=2 show that a bad configuration path is reported but
        // doesn't prevent the run.
        const BatchResult r = runBatch({program, "--ini", ini});
        EXPECT_EQ(r.exitCode, 0) << ini.toStdString();
        ASSERT_FALSE(r.out.isEmpty());
        EXPECT_EQ(r.out.first(), QStringLiteral("pict:  パスが正しくない")) << ini.toStdString();
        EXPECT_TRUE(r.out.contains("X=2"));
    }
}

TEST_F(BatchRunner, ReportsAtTheEndOfTheTextHoldNoRawNul) {
    // Each of these is expected to end in an error report with exit code 1, with no further
    // character in the text for the report to show.
    const char* const programs[] = {"1+2=C", "JJ", "Ju", "1 J", "%", "@"};
    for (const char* text : programs) {
        const QString program = writeFile("end.txt", QString::fromLatin1(text));
        // The same text goes through both ways of running it, the host and the engine, and must
        // give a report without a NUL in each.
        for (const bool engine : {false, true}) {
            const BatchResult r = runBatch(engine ? QStringList{program, "--engine"} : QStringList{program});
            const QString all = r.out.join('\n');
            EXPECT_FALSE(all.contains(QChar(0))) << text << (engine ? " [engine]" : " [host]");
            EXPECT_EQ(r.exitCode, 1) << text;
        }
    }
}

TEST_F(BatchRunner, PictureIsWrittenWholeOrNotAtAll) {
    const QString program = writeFile("p.txt", "1 2");
    const QString png = dir.filePath("out.png");
    ASSERT_EQ(runBatch({program, "--png", png}).exitCode, 0);
    EXPECT_FALSE(QImage(png).isNull());
    // The list comes sorted by name, so out.png stands before p.txt. A leftover with another name
    // would make it longer and fail the comparison.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({"out.png", "p.txt"}));  // no temporary file stays
}

TEST_F(BatchRunner, RefusesAProgramTextBeyondTheFileLimit) {
    const QString path = dir.filePath("big.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 32 << 20 is 33,554,432 bytes, so this file is one byte larger than 32 MiB. All the bytes are
    // the digit 1, so the size is what makes it unusual.
    f.write(QByteArray((32 << 20) + 1, '1'));
    // f lives until the end of the test, so it must be closed by hand here; otherwise the last
    // buffered bytes might not be on disk when the runner reads the file.
    f.close();
    const BatchResult r = runBatch({path});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("メモリが不足している"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    for (const char* option : {"--help", "--version"}) {
        QProcess p;
        // Starts from the system's environment and changes just the display settings, so that
        // whatever else the program needs to start is still there.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");  // a window would fail here
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {option});
        ASSERT_TRUE(p.waitForFinished(10000)) << option;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(p.exitCode(), 0) << option;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // One side is made a std::string so that the texts are compared and not two pointers. The
        // version line is expected to go on after "zevrawq " with its trailing space.
        EXPECT_TRUE(out.startsWith(option == std::string("--help") ? "usage: zevrawq" : "zevrawq ")) << out.toStdString();
    }
}
