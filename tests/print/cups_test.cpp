// Printing through a print server of the test's own: a private cupsd with
// its own configuration and socket, one queue with a file device and the
// generic PDF driver, made the default. The program prints to the default
// queue; the test reads the PDF the queue wrote and the job's options in the
// server's log.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "common/cp932.h"
#include "pdf_tools.h"
#include "qstring_print.h"

namespace zevra::test {
namespace {

// The fixture starts a private cupsd in a temporary folder, waits for its socket and uses lpadmin
// to make queue zq the default. The tests then run the zevrawq binary as a child process that
// finds this server through its environment, and judge the outcome by exit code, error output, the
// PDF and the server's logs. The order in SetUp matters: folders and configuration must exist
// before the server starts, and the queue can be added only once it listens. Jobs finish after the
// program has exited, so logs and PDF are polled.
const QString kGenericPdf = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// The sbin folders are named because an ordinary user's PATH often lacks them. With a folder list
// given, PATH is not searched; a missing tool gives an empty string, which SetUp turns into a
// skip.
QString tool(const char* name) {
    return QStandardPaths::findExecutable(QLatin1String(name), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
}

// A file that cannot be opened reads as empty, so the polling conditions can ask for a log or PDF
// that does not exist yet.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits until `done` holds; the limit only keeps a broken server from
// hanging the suite.
bool waitFor(const std::function<bool()>& done, int limitMs = 60000) {
    // The condition is tested before the first sleep, so one that already holds costs nothing.
    // Only the sleeps are counted, not the time spent in `done`.
    for (int waited = 0; !done(); waited += 50) {
        if (waited > limitMs) return false;
        QThread::msleep(50);
    }
    return true;
}

class PrintServer : public ::testing::Test {
protected:
    void SetUp() override {
        cupsd = tool("cupsd");
        lpadmin = tool("lpadmin");
        // A skip leaves SetUp at once and the test body does not run, but TearDown still does.
        if (cupsd.isEmpty() || lpadmin.isEmpty()) GTEST_SKIP() << "cupsd or lpadmin is not installed (cups-daemon, cups-client)";
        if (!QFileInfo::exists(kGenericPdf)) GTEST_SKIP() << "the generic PDF driver is not installed (cups-filters)";
        if (!havePdfTools()) GTEST_SKIP() << "pdftotext, pdftoppm or pdfinfo is not installed";
        ASSERT_TRUE(dir.isValid());
        // The server runs its filters as another user: they must reach the folders.
        for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out"}) QDir(root()).mkpath(sub);
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
        const auto all = open | QFile::WriteGroup | QFile::WriteOther;
        // QTemporaryDir creates its folder for the owner alone; without this no other user could
        // pass through it to the subfolders.
        QFile::setPermissions(root(), open);
        QFile::setPermissions(path("out"), all);
        QFile::setPermissions(path("spool/tmp"), all);
        socket = path("cups.sock");
        // The debug level is needed by the test that reads the job's options from the error log.
        // The open policy lets lpadmin work without a password.
        write("conf/cupsd.conf", "Listen " + socket + "\nLogLevel debug\nBrowsing Off\nDefaultAuthType None\n"
                                 "WebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                 "</Policy>\n");
        write("conf/cups-files.conf", "ServerRoot " + path("conf") + "\nRequestRoot " + path("spool") +
                                          "\nTempDir " + path("spool/tmp") + "\nCacheDir " + path("cache") +
                                          "\nStateDir " + path("state") + "\nErrorLog " + path("log/error_log") +
                                          "\nAccessLog " + path("log/access_log") + "\nPageLog " +
                                          path("log/page_log") + "\nFileDevice Yes\n");
        server.setProgram(cupsd);
        // -f keeps cupsd in the foreground, so the QProcess stands for the server itself and can
        // report its state and stop it.
        server.setArguments({"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start();
        // A server that cannot run here (no rights, no filters) is unavailable.
        if (!server.waitForStarted()) GTEST_SKIP() << "cupsd does not start: " << server.errorString().toStdString();
        // The wait also ends when the server exits early. Its result is ignored, because the check
        // below tells the outcomes apart.
        waitFor([this] { return QFileInfo::exists(socket) || server.state() != QProcess::Running; }, 20000);
        if (server.state() != QProcess::Running || !QFileInfo::exists(socket))
            GTEST_SKIP() << "cupsd does not run here: " << server.readAll().toStdString();
        // -E after -p enables the queue and lets it accept jobs; placed ahead of -p it would ask
        // for encryption instead.
        ASSERT_EQ(admin({"-p", "zq", "-E", "-v", "file://" + path("out/job.pdf"), "-P", kGenericPdf}), 0);
        ASSERT_EQ(admin({"-d", "zq"}), 0);
    }
    // After a skip the server may never have been started, hence the state check. Otherwise it
    // gets ten seconds to end by itself before it is killed.
    void TearDown() override {
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        if (!server.waitForFinished(10000)) {
            server.kill();
            server.waitForFinished(5000);
        }
    }

    QString root() const { return dir.path(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QString& text) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    int admin(const QStringList& args) {
        QProcess p;
        // -h comes first so that the options after it act on this server and not on the system's
        // own.
        p.start(lpadmin, QStringList{"-h", socket} + args);
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Runs the program against this server; `printer` is the PRINTER variable.
    int printText(const QString& ini, const QString& file, const QString& printer, QString* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", socket);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (printer.isEmpty())
            env.remove("PRINTER");
        else
            env.insert("PRINTER", printer);
        // CUPS takes a default destination from LPDEST as well as from PRINTER, so a value
        // inherited from the developer's shell would change the result.
        env.remove("LPDEST");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {"--ini", ini, "--printer", file});
        p.waitForFinished(120000);
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Declared before `server`, so the folder is removed after the process object is gone.
    QTemporaryDir dir{QDir::tempPath() + "/zq-cups-XXXXXX"};
    QString cupsd, lpadmin, socket;
    QProcess server;
};

TEST_F(PrintServer, TextReachesTheDefaultQueueWithItsOptions) {
    QStringList lines;
    for (int i = 1; i <= 100; ++i) lines << QStringLiteral("line %1 日本").arg(i);
    {
        QFile f(path("a.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toCp932(lines.join("\r\n")));
    }
    // Duplex on the long edge, monochrome, 10.5 points (60 lines a page).
    write("KRO.INI", QStringLiteral("[Main]\r\n\r\n[Window]\r\nTFnSz=10.5\r\n\r\n[Printer]\r\nPrBth=1\r\nPrClM=1\r\n"));
    QString err;
    // A queue the system lacks: the job goes to the default queue, not elsewhere.
    ASSERT_EQ(printText(path("KRO.INI"), path("a.txt"), QStringLiteral("nosuch"), &err), 0) << err.toStdString();
    // The program returns once the job is handed over; the queue's name shows up in the page log
    // later.
    ASSERT_TRUE(waitFor([this] { return readAll(path("log/page_log")).contains("zq "); }))
        << readAll(path("log/error_log")).right(3000).toStdString();
    // %%EOF closes a PDF, so waiting for it avoids reading a half-written file.
    ASSERT_TRUE(waitFor([this] { return readAll(path("out/job.pdf")).contains("%%EOF"); }))
        << readAll(path("out/job.pdf")).right(200).toStdString();

    // 100 lines at 60 a page fill one page and put 40 lines on a second.
    EXPECT_EQ(pdfPages(path("out/job.pdf")), 2);
    const QString text = normalised(pdfPageTexts(path("out/job.pdf")).join(QString()));
    EXPECT_TRUE(text.contains("line1日本line2日本")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("line100日本"));

    const QString log = QString::fromUtf8(readAll(path("log/error_log")));
    // CUPS passes a filter its options as argument 5. The number is 1 because each test has a
    // fresh server with an empty spool.
    const QRegularExpressionMatch options =
        QRegularExpression(QStringLiteral("\\[Job 1\\] argv\\[5\\]=\"([^\"]*)\"")).match(log);
    ASSERT_TRUE(options.hasMatch()) << "no job options in the server's log";
    const QString o = options.captured(1);
    EXPECT_TRUE(o.contains("sides=two-sided-long-edge")) << o.toStdString();
    EXPECT_TRUE(o.contains("media=A4")) << o.toStdString();
    EXPECT_TRUE(o.contains("print-color-mode=monochrome")) << o.toStdString();
    // The default page log line ends with job name, media and sides, in that order.
    EXPECT_TRUE(readAll(path("log/page_log")).contains("a.txt A4 two-sided-long-edge"));
}

TEST_F(PrintServer, WithoutAnyQueueNothingIsPrinted) {
    // Removing the queue made in SetUp leaves a server that runs but has nothing to print to.
    ASSERT_EQ(admin({"-x", "zq"}), 0);
    write("a.txt", QStringLiteral("abc"));
    write("KRO.INI", QStringLiteral("[Main]\r\n"));
    QString err;
    EXPECT_EQ(printText(path("KRO.INI"), path("a.txt"), QString(), &err), 1);
    EXPECT_TRUE(err.contains("プリンタ未登録")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out/job.pdf")));
}

}  // namespace
}  // namespace zevra::test
