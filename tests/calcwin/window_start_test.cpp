// The window's start without a reachable window system: a message and exit
// status 2, never an abort with a core dump.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Runs the built program as a child process, once per unreachable display, and judges it from
// outside by how it ended and what it wrote to standard error. Each run gets its own copy of the
// environment.
struct Unreachable {
    const char* name;
    const char* display;  // nullptr: DISPLAY not set
    const char* said;     // in the message
};

TEST(WindowStart, WithoutADisplayEndsWithAMessageNotAnAbort) {
    const Unreachable cases[] = {
        {"no DISPLAY", nullptr, "DISPLAY=(not set)"},
        {"a display no server listens on", ":8123", "DISPLAY=:8123"},
    };
    for (const Unreachable& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // With WAYLAND_DISPLAY gone and xcb forced, DISPLAY alone says which window system the
        // child looks for.
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        else
            env.remove(QStringLiteral("DISPLAY"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Checked before the exit code, because a child killed by a signal reports CrashExit and
        // its code then means nothing.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(p.exitCode(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("zevrawq: the window system cannot be reached (") + c.said +
                                 QStringLiteral("); nothing was started")))
            << err.toStdString();
    }
}

}  // namespace
