// The shown calculation window with its database window, whose data folder
// is a temporary folder of the test's own.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "calcwin/window_support.h"
#include "databasewin/fdtbs.h"
#include "support/temp_folder.h"

namespace zevra::test {

class DatabaseWindowTest : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        d = databaseWindow(window);
        ASSERT_NE(d, nullptr);
        in().settings.live.keys.insert(QStringLiteral("DtBDr"), tmp.dir.path());
    }
    void TearDown() override {
        if (d) d->unloadWindow();
    }
    QComboBox* box(const char* name) { return d->findChild<QComboBox*>(QLatin1String(name)); }
    // Enter in the named box, as the user confirms it.
    void enter(const char* name) { QTest::keyClick(box(name)->lineEdit(), Qt::Key_Return); }

    TempFolder tmp;
    FDtBs* d = nullptr;
};

}  // namespace zevra::test
