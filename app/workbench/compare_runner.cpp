/*
 * Runs the same text once on each interpreter and reports how the results differ. runHeadless
 * gives each run a fresh window and a local event loop, so nothing carries over in the window, and
 * records the outcome after the loop ends. compareInterpreters does this twice in sequence, and
 * the menu action puts the report in the data box of the window it was called from.
 */
#include "workbench/compare_runner.h"

#include <QAction>
#include <QEventLoop>
#include <QTimer>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "compare/compare.h"
#include "compare/compare_messages.h"
#include "interp/menu_command.h"
#include "workbench/side_windows.h"

namespace zevra {

namespace {
// This limit applies to each run, so a comparison in which neither run ends takes about 60
// seconds.
constexpr int kCompareTimeoutMs = 30000;
const QString kCompareCaption = QStringLiteral("VB と DLL で比較実行");
const QString kCompareName = QStringLiteral("Cmpr.TXT");
}  // namespace

RecordedRun runHeadless(const QString& text, bool engine, int timeoutMs) {
    FMain window;
    window.setHeadless(true);
    window.endWithoutAsking();
    installSideWindows(window);
    window.setProgramText(text);
    window.setCaret(0);
    Interp& in = window.interp();
    window.BxPctrF()->clear();
    QStringList printed;
    QObject::connect(window.BxPctrF(), &PictureCanvas::textPrinted,
                     [&](const QString& line) { printed << line; });
    QEventLoop loop;
    bool ended = true;
    const auto over = [&] { return in.run.PgON == 0 && !in.timers.anyArmed(); };
    // The loop is the receiver of these handlers and is destroyed before the window, which also
    // removes their queued calls, so none runs while the window is being taken down.
    QObject::connect(&window, &FMain::halted, &loop, [&] {
        if (!in.timers.st.tm.armed) QTimer::singleShot(0, &loop, [&] { in.startCommand(engine); });
    }, Qt::QueuedConnection);
    QObject::connect(&window, &FMain::finished, &loop, [&] {
        if (over()) loop.quit();
    }, Qt::QueuedConnection);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        // `ended` is cleared before the stop, so the record tells a run that was cut off from one
        // that finished by itself.
        ended = false;
        in.stopKeys();
        loop.quit();
    });
    timeout.start(timeoutMs);
    QTimer::singleShot(0, &loop, [&] {
        in.startCommand(engine);
        // A text that starts nothing may give no finished signal, so the end is also checked
        // directly. This has to happen inside the loop, since quit before exec is lost.
        if (over()) loop.quit();
    });
    loop.exec();
    // Recorded while the window still exists, because `in` belongs to it and is gone once this
    // function returns.
    RecordedRun r = recordRun(in, engine, printed, window.dataText() + in.run.dataOverflow);
    r.ended = ended;
    return r;
}

QString compareInterpreters(const QString& text, int timeoutMs) {
    const RecordedRun host = runHeadless(text, false, timeoutMs);
    const RecordedRun engine = runHeadless(text, true, timeoutMs);
    return comparisonReport(host, engine);
}

void installCompare(FMain& window) {
    auto* action = new QAction(kCompareCaption, &window);
    action->setObjectName(QStringLiteral("CmprVBDll"));
    action->setShortcut(Qt::CTRL | Qt::Key_F11);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        Interp& in = window.interp();
        MenuCommand command(in, RunRule::NeverWhileRun);
        if (!command) return;
        window.setLabel(2, kCompareRunning);
        const QString report = compareInterpreters(window.programText(), kCompareTimeoutMs);
        in.takeDataText(report, kCompareName);
        window.showDataBox(true);
        // Section 1 to 1 is the second line of the report: "a\r\nb\r\nc" would put "b" in the
        // label.
        window.setLabel(2, report.section(QStringLiteral("\r\n"), 1, 1));
    });
}

}  // namespace zevra
