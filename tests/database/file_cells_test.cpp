// Cells naming files: the kind of display and the player's argument list.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "database/file_cells.h"

namespace zevra::db {
namespace {

// Checks the helpers behind table cells that name files, without any window. The file suffix, in
// either case, decides the kind of display; the player setting is split into a program and
// arguments with the cell's path added last; and a typed line becomes a plan with end row, passes,
// hold time and mode. The last test starts real processes to check how a running player is told
// from one that has ended, so it needs sleep, sh and /proc.
TEST(FileCells, KindsAndPlayerArguments) {
    EXPECT_EQ(cellFileKind("/a/b.Txt"), CellFileKind::Text);
    EXPECT_EQ(cellFileKind("x.wav"), CellFileKind::Media);
    EXPECT_EQ(cellFileKind("x.JPG"), CellFileKind::Picture);
    EXPECT_EQ(cellFileKind("x.ini"), CellFileKind::Ini);
    EXPECT_EQ(cellFileKind("x.doc"), CellFileKind::Other);

    const auto r = playerRequest("mplayer -quiet", "-rf x; y.wav");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->program, "mplayer");
    EXPECT_EQ(r->arguments, (QStringList{"-quiet", "./-rf x; y.wav"}));
    // The quotes keep the space inside the program path. The file path already starts with a
    // slash, so it gets no ./ prefix, and $( ) stays plain text.
    const auto plain = playerRequest("'/opt/my player/play'", "/m/$(id).mp3");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->program, "/opt/my player/play");
    EXPECT_EQ(plain->arguments, (QStringList{"/m/$(id).mp3"}));
    // A blank command and an unclosed quote both give no request at all.
    EXPECT_FALSE(playerRequest("  ", "a.wav").has_value());
    EXPECT_FALSE(playerRequest("'open", "a.wav").has_value());
}

// When ok is false there is no plan, so the remaining values are not compared.
struct PlanCase {
    const char* name;
    const char* input;
    bool ok;
    int endRow, passes, holdMs;
    const char* mode;
};

TEST(FileCells, RoundTripSettingsFromTheInputBox) {
    const PlanCase table[] = {
        {"the prepared text", "3,3,3,t", true, 3, 3, 3000, "t"},
        {"no comma: the defaults", "7", true, 1, 1, 3000, "t"},
        {"empty fields keep their defaults", " , , , ", true, 1, 1, 3000, "t"},
        {"end row 0 is the last row", "0, 2", true, 9, 2, 3000, "t"},
        {"negative numbers count as positive", "-4, -2, -1.25, E", true, 4, 2, 1250, "E"},
        {"seconds rounded to milliseconds", "1, 1, 0.0004, e", true, 1, 1, 0, "e"},
        {"external display", "2, 1, 5, T", true, 2, 1, 5000, "T"},
        {"an unknown mode", "1, 1, 1, x", false, 0, 0, 0, ""},
        {"a mode in other case than written", "1, 1, 1, tt", false, 0, 0, 0, ""},
        {"an end row that is no number", "abc, 1", false, 0, 0, 0, ""},
        {"seconds too large to hold", "1, 1, 1e300", false, 0, 0, 0, ""},
    };
    for (const PlanCase& c : table) {
        SCOPED_TRACE(c.name);
        // The 9 is the last row, which end row 0 stands for. Seconds become milliseconds: -1.25
        // gives 1250, and 0.0004 is 0.4 ms, rounded to 0.
        const auto plan = roundTripPlan(QString::fromUtf8(c.input), 9);
        ASSERT_EQ(plan.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(plan->endRow, c.endRow);
        EXPECT_EQ(plan->passes, c.passes);
        EXPECT_EQ(plan->holdMs, c.holdMs);
        EXPECT_EQ(plan->mode, QString::fromUtf8(c.mode));
    }
}

// Waits until `done` holds; the limit only keeps a broken build from hanging.
bool within(const std::function<bool()>& done) {
    QDeadlineTimer limit(20000);
    while (!done()) {
        if (limit.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

TEST(FileCells, WatchedPlayerRunsUntilItHasEnded) {
    // Neither number names a single process; to kill() they mean a whole group or every process.
    EXPECT_FALSE(processRunning(0));
    EXPECT_FALSE(processRunning(-1));
    // A started program runs until it ends (here: is ended).
    const auto pid = startWatchedProgram({"sleep", {"30"}, WindowStyle::Normal}, nullptr);
    ASSERT_TRUE(pid.has_value());
    EXPECT_TRUE(processRunning(*pid));
    ::kill(static_cast<pid_t>(*pid), SIGTERM);
    EXPECT_TRUE(within([&] { return !processRunning(*pid); }));
    QString why;
    EXPECT_FALSE(startWatchedProgram({"/no/such/player", {}, WindowStyle::Normal}, &why).has_value());
    EXPECT_FALSE(why.isEmpty());
    // A process that has ended but that its parent never collects stays
    // listed: it has ended all the same.
    QProcess parent;
    // The shell prints the child's number and then replaces itself with a sleep that does not
    // collect children. The child ends after 0.05 seconds and remains as a zombie.
    parent.start("sh", {"-c", "sleep 0.05 & echo $!; exec sleep 30"});
    ASSERT_TRUE(parent.waitForReadyRead(20000));
    const qint64 child = parent.readAll().trimmed().toLongLong();
    ASSERT_GT(child, 0);
    EXPECT_TRUE(within([&] { return !processRunning(child); }));
    // The entry still exists, so a test for its presence alone would call the ended child running.
    EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1").arg(child)));
    parent.kill();
    parent.waitForFinished();
}

}  // namespace
}  // namespace zevra::db
