// The program menu's items for the data recorded by a run.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "calcwin/picture_canvas.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;

namespace {
// Finds a menu item by its object name. The result is null when there is none, which is why the
// tests check all three names before they trigger one.
QAction* action(zevra::FMain& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }
}  // namespace

TEST(DataMenu, ItemsWorkOnTheRecordedDataOrSayThereIsNone) {
    ProgramRunner runner;
    zevra::FMain& w = runner.window();
    for (const char* name : {"DtFlRc", "DtClpBRc", "DtDTxtBoxRc"}) ASSERT_NE(action(w, name), nullptr) << name;

    // A run without recorded data comes first, so the message for that case can't be hidden by
    // data from the other run.
    runner.run("5");  // records nothing
    action(w, "DtClpBRc")->trigger();
    EXPECT_EQ(w.label(2), QStringLiteral("データがない"));

    runner.run("0P2*N");
    // Keeps its own copy of the recorded data, to compare with both the clipboard and the data
    // text box.
    const QString recorded = runner.interp().run.KroDt;
    ASSERT_FALSE(recorded.isEmpty());
    action(w, "DtClpBRc")->trigger();
    EXPECT_EQ(w.label(2), QStringLiteral("クリップボードにデータを記録"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), recorded);

    action(w, "DtDTxtBoxRc")->trigger();
    EXPECT_TRUE(w.dataVisible());
    EXPECT_EQ(w.dataText(), recorded);
}

TEST(DataMenu, ItemsClearAShownReportFirst) {
    ProgramRunner runner;
    zevra::FMain& w = runner.window();
    zevra::Interp& in = runner.interp();
    for (const char* name : {"DtFlRc", "DtClpBRc", "DtDTxtBoxRc"}) {
        SCOPED_TRACE(name);
        // Each item needs a fresh report, since the item before it has cleared the last one.
        ASSERT_FALSE(runner.run("1 N").report.isEmpty());
        ASSERT_EQ(in.err.ErCd, 10000);
        ASSERT_GT(w.BxPctrF()->currentY(), 0) << "the report is printed";
        action(w, name)->trigger();
        // Both parts of the report must go: the error code in the interpreter and the print
        // position in the picture box, which returns to 0.
        EXPECT_EQ(in.err.ErCd, 0);
        EXPECT_EQ(w.BxPctrF()->currentY(), 0) << "the picture box was cleared";
    }
}
