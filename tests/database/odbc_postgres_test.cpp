// ODBC through a file DSN against a real PostgreSQL server that the test
// starts on the loopback interface (initdb + pg_ctl as an unprivileged user,
// the psqlODBC driver). Skips with the reason when no server can start.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>

#include "calcwin/window_support.h"
#include "database/data_access.h"
#include "database/dsn_file.h"
#include "database/search_sql.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"

namespace zevra::test {
namespace {

// Runs the database layer and then the window over ODBC against a private PostgreSQL server. The
// first suite to start creates the server, its temporary data folder and the sample tables; one
// shared record holds the outcome, and later suites reuse it. If a step fails, the reason is
// stored there and the tests skip with it. Each test writes a fresh DSN file with the server's
// port, and a global environment stops the server at the end of the program.
struct Server {
    bool up = false;
    QString why;
    QString bin;
    int port = 0;
    std::unique_ptr<QTemporaryDir> dir;
};

// A local static is created on first use, so the suites and the final stop share one record
// whatever order they run in.
Server& server() {
    static Server s;
    return s;
}

bool run(const QString& program, const QStringList& args, QString* output);

// The server runs for the whole test program and stops when it ends.
void stopServer() {
    Server& s = server();
    // Makes the call harmless when no server was started or it has already been stopped.
    if (!s.up) return;
    QString out;
    // Immediate mode skips the orderly shutdown, which is enough because the data folder is thrown
    // away.
    run(s.bin + "pg_ctl", {"-D", s.dir->path() + "/pgdata", "-m", "immediate", "stop"}, &out);
    s.up = false;
}

// Stops the server before the application object goes, when the test
// program ends.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { stopServer(); }
};
// The initialiser registers the environment before main runs the tests. GoogleTest then owns the
// object and deletes it.
[[maybe_unused]] ::testing::Environment* const kServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// Runs a server program, as the postgres user when the tests run as root.
bool run(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    // PostgreSQL refuses to run as root, so root switches to the postgres user. The double dash
    // ends runuser's own options, leaving those in args to the program.
    if (geteuid() == 0) p.start(QStringLiteral("runuser"), QStringList{"-u", "postgres", "--", program} + args);
    else p.start(program, args);
    // A program that cannot be started ends up here too, not only one that exceeds the minute.
    // Waiting after the kill lets the process end before its QProcess object is destroyed.
    if (!p.waitForFinished(60000)) {
        *output = program + QStringLiteral(": no answer");
        p.kill();
        p.waitForFinished();
        return false;
    }
    *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class PostgresOdbc : public ::testing::Test {
protected:
    // Runs once for each suite, including the derived window suite. A running server or a stored
    // reason ends it at once, so a failed setup is not tried again.
    static void SetUpTestSuite() {
        Server& s = server();
        if (s.up || !s.why.isEmpty()) return;
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The names come sorted and the last match wins: with 14 and 16 installed, 16 is used.
        for (const QString& v : versions)
            if (QFile::exists("/usr/lib/postgresql/" + v + "/bin/initdb")) s.bin = "/usr/lib/postgresql/" + v + "/bin/";
        if (s.bin.isEmpty()) {
            s.why = QStringLiteral("no PostgreSQL server programs installed");
            return;
        }
        s.dir = std::make_unique<QTemporaryDir>();
        // QTemporaryDir creates its folder for the owner only. When root runs the tests, initdb
        // and the server work as postgres and must be able to write here.
        QFile::setPermissions(s.dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                                 QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
        const QString data = s.dir->path() + "/pgdata";
        QString out;
        if (!run(s.bin + "initdb", {"-D", data, "-A", "trust", "-U", "zevra", "-E", "UTF8", "--no-sync"}, &out)) {
            s.why = "initdb failed: " + out.left(300);
            return;
        }
        for (int attempt = 0; attempt < 5 && !s.up; ++attempt) {
            // Derived from the process number so that parallel runs seldom meet: 1000 gives 20000
            // + 7000 = 27000, then 27131 on the second attempt. The result stays between 20000 and
            // 49999.
            s.port = 20000 + static_cast<int>((getpid() * 7 + attempt * 131) % 30000);
            // The socket goes into the temporary folder, so the server does not need write access
            // to the system's socket directory.
            const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                        .arg(s.port)
                                        .arg(s.dir->path());
            // With -w the call returns only after the server accepts connections, so createdb can
            // follow directly.
            s.up = run(s.bin + "pg_ctl", {"-D", data, "-o", options, "-l", s.dir->path() + "/log", "-w", "start"}, &out);
        }
        if (!s.up) {
            s.why = "pg_ctl could not start a server: " + out.left(300);
            return;
        }
        const QString port = QString::number(s.port);
        if (!run(s.bin + "createdb", {"-h", "127.0.0.1", "-p", port, "-U", "zevra", "shop"}, &out) ||
            !run(s.bin + "psql", {"-h", "127.0.0.1", "-p", port, "-U", "zevra", "-d", "shop", "-v", "ON_ERROR_STOP=1", "-c",
                                  "CREATE TABLE items (id integer PRIMARY KEY, name varchar(20), price double precision);"
                                  "INSERT INTO items VALUES (1, 'apple', 120), (2, 'banana', 80), (3, 'apricot', 300);"
                                  "CREATE TABLE notes (body text);"},
                 &out)) {
            // Also clears the up flag, which makes the tests skip and not run against a
            // half-filled database.
            stopServer();
            s.why = "the test database could not be made: " + out.left(300);
        }
    }
    void SetUp() override {
        if (!server().up) GTEST_SKIP() << "PostgreSQL not available: " << server().why.toStdString();
        // The trailing slash is needed because file names are appended directly.
        dsnFolder = folder.path() + "/";
        QFile dsn(dsnFolder + "Accss.DSN");
        ASSERT_TRUE(dsn.open(QIODevice::WriteOnly));
        dsn.write(QStringLiteral("[ODBC]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER=127.0.0.1\r\nPORT=%1\r\nDATABASE=shop\r\n"
                                 "UID=zevra\r\n")
                      .arg(server().port)
                      .toUtf8());
    }
    db::ConnectionPlan plan() {
        db::DatabaseSettings s;
        s.provider = 1;
        return db::planConnection(100, dsnFolder + "shop.mdb", dsnFolder, s);
    }

    QTemporaryDir folder;
    QString dsnFolder;
};

TEST_F(PostgresOdbc, ListsAndSearchesThroughTheDsnFile) {
    db::SessionRequest r;
    r.plan = plan();
    r.DBFlTyp = 100;
    r.DtSrcName = dsnFolder + "shop.mdb";
    ASSERT_EQ(r.plan.CnnctnSet, "Provider=MSDASQL;FileDSN=" + dsnFolder + "Accss.DSN;DATABASE=" + dsnFolder + "shop.mdb");
    std::unique_ptr<db::DataSession> s;
    // DbFault carries its message in its text member, so it is caught here to put the driver's own
    // words into the failure.
    try {
        s = db::DataSession::open(r);
    } catch (const db::DbFault& f) {
        FAIL() << f.text.toStdString();
    }
    EXPECT_EQ(s->reader(), db::Reader::Odbc);
    // The keys the window writes went into the DSN file, the rest stayed.
    const db::DsnKeys keys = db::readDsnFile(dsnFolder + "Accss.DSN");
    // The file was written with five keys, numbers 0 to 4. Opening the session appends DefaultDir
    // and DBQ as numbers 5 and 6.
    ASSERT_GE(keys.size(), 7u);
    EXPECT_EQ(keys[0].first, "DRIVER");
    EXPECT_EQ(keys[5].first, "DefaultDir");
    EXPECT_EQ(keys[6], (std::pair<QString, QString>{"DBQ", dsnFolder + "shop.mdb"}));
    QStringList names;
    for (const db::TableEntry& t : s->tables()) names << t.name + " " + t.type;
    EXPECT_TRUE(names.contains("items TABLE")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("notes TABLE"));

    db::SearchInput in;
    in.text = QStringLiteral("ap*");
    in.table = QStringLiteral("items");
    const db::RecordSet all = s->query(QStringLiteral("SELECT * FROM [items]"), true);
    ASSERT_EQ(all.RecordCount(), 3);
    for (const db::Field& f : all.fields) in.fields.push_back({f.name, f.type});
    // integer, varchar and double precision arrive as the type numbers 3, 202 and 5.
    EXPECT_EQ(all.fields[0].type, 3);
    EXPECT_EQ(all.fields[1].type, 202);
    EXPECT_EQ(all.fields[2].type, 5);
    in.field = QStringLiteral("name");
    const db::SearchSql chr = db::SrcSetChr(in);
    ASSERT_TRUE(chr.ok);
    const db::RecordSet found = s->query(chr.sql, true);
    // The pattern ap* matches apple and apricot but not banana.
    ASSERT_EQ(found.RecordCount(), 2);
    EXPECT_EQ(found.rows[0][1].toString(), "apple");
    // Numbers before the brackets are columns counted from 1. Price from 100 to 200 finds apple at
    // 120, the bar means or, and id 2 adds banana: two records.
    in.text = QStringLiteral("3[>=100;<=200]|1[=2]");
    const db::SearchSql fld = db::SrcSetFld(in);
    ASSERT_TRUE(fld.ok);
    EXPECT_EQ(s->query(fld.sql, true).RecordCount(), 2);
    // PostgreSQL knows neither TOP nor bracketed names, and & does not join text there, so the
    // statement has to be translated on the way. The highest price, 300, belongs to apricot.
    const db::RecordSet top = s->query(QStringLiteral("SELECT TOP 1 [name] & '!' FROM [items] ORDER BY [price] DESC"), false);
    ASSERT_EQ(top.RecordCount(), 1);
    EXPECT_EQ(top.rows[0][0].toString(), "apricot!");
}

TEST_F(PostgresOdbc, ReadOnlyConnectionRefusesChanges) {
    db::SessionRequest r;
    r.plan = plan();
    r.DBFlTyp = 100;
    r.DtSrcName = dsnFolder + "shop.mdb";
    r.readOnly = true;
    auto s = db::DataSession::open(r);
    // The refusal has to come as an exception; the count of 3 afterwards confirms that nothing was
    // deleted.
    EXPECT_THROW(s->execute(QStringLiteral("DELETE FROM [items]")), db::DbFault);
    EXPECT_EQ(s->query(QStringLiteral("SELECT * FROM items"), false).RecordCount(), 3);
}

class PostgresWindow : public PostgresOdbc {
protected:
    void SetUp() override {
        PostgresOdbc::SetUp();
        // A skip in the base SetUp returns only from that function, so the derived one has to stop
        // by itself.
        if (IsSkipped()) return;
        installSideWindows(window);
        d = databaseWindow(window);
        // The settings must be in place before the open command is triggered, or the window would
        // not look in the folder that holds this test's DSN file.
        window.interp().settings.live.keys.insert(QStringLiteral("DtBDr"), dsnFolder);
        window.interp().settings.live.keys.insert(QStringLiteral("DBSet"), QStringLiteral("1,1,C,0,1,500,;,|,~"));
        d->openDialog = [this](const QString&) { return dsnFolder + "shop.mdb"; };
    }
    FMain window;
    FDtBs* d = nullptr;
};

TEST_F(PostgresWindow, WindowListsAndSearchesOverOdbc) {
    window.windowCommand("DtBsTr")->trigger();
    auto* tables = d->findChild<QComboBox*>("CmbTblVw");
    ASSERT_GE(tables->count(), 2) << d->findChild<QLabel*>("LMssg2")->text().toStdString();
    EXPECT_TRUE(d->findChild<QLabel*>("LMssg2")->text().startsWith("ODBC  変更  DSN  Client"));
    EXPECT_EQ(d->DtBsFlOpnSw(), 3);
    tables->setEditText(QStringLiteral("items"));
    QTest::keyClick(tables->lineEdit(), Qt::Key_Return);
    auto* search = d->findChild<QComboBox*>("CmbSrch");
    search->setEditText(QStringLiteral("b*"));
    // No field is chosen, so the search runs on the table alone; b* leaves banana as the single
    // row.
    QTest::keyClick(search->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(d->gridModel()->rowCount(), 1) << d->findChild<QLabel*>("LMssg2")->text().toStdString();
    EXPECT_EQ(d->gridModel()->data(d->gridModel()->index(0, 1)).toString(), "banana");
    d->unloadWindow();
}

}  // namespace
}  // namespace zevra::test
