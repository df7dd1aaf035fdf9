/*
 * Keeps the window's geometry in an INI file together with the layout it was taken in, so that a
 * start in another layout does not take it over. save writes both values, and restore applies the
 * geometry only when the layouts agree.
 */
#include "calcwin/window_place.h"

#include <QSettings>
#include <QStandardPaths>

#include "calcwin/fmain.h"
#include "calcwin/layout.h"
#include "calcwin/text_files.h"

namespace zevra {

namespace {
const QString kGeometry = QStringLiteral("geometry");
const QString kLayout = QStringLiteral("layout");
}  // namespace

WindowPlace::WindowPlace(FMain& window)
    : QObject(&window),
      file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zevrawq/window.conf")),
      window_(window) {
    // windowPlace finds the object among the window's children by this name, so the two strings
    // must stay equal.
    setObjectName(QStringLiteral("WindowPlace"));
}

void WindowPlace::save() {
    if (window_.headless() || !isNormalLayout(window_.WndSt())) return;
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    QSettings s(file, QSettings::IniFormat);
    s.setValue(kGeometry, window_.saveGeometry());
    s.setValue(kLayout, window_.WndSt());
    s.sync();
}

bool WindowPlace::restore() {
    if (window_.headless() || !isNormalLayout(window_.WndSt())) return false;
    if (const TextFiles* files = textFiles(window_); files && files->commandLineLaidOut()) return false;
    const QSettings s(file, QSettings::IniFormat);
    // A missing file or key reads as -1, which equals no normal layout, so a first start leaves
    // the window as it is.
    if (s.value(kLayout, -1).toInt() != window_.WndSt()) return false;
    return window_.restoreGeometry(s.value(kGeometry).toByteArray());
}

WindowPlace* windowPlace(FMain& window) {
    return window.findChild<WindowPlace*>(QStringLiteral("WindowPlace"), Qt::FindDirectChildrenOnly);
}

}  // namespace zevra
