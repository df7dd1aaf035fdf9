// The last place and size of the calculation window, kept between sessions
// in the user's configuration folder (KRO.INI keeps the program's settings
// and is written only on request; this is the desktop's business).
#pragma once

#include <QObject>
#include <QString>

namespace zevra {

class FMain;

class WindowPlace : public QObject {
public:
    explicit WindowPlace(FMain& window);

    // The file: <config>/zevrawq/window.conf; tests point it elsewhere.
    QString file;

    // The window closes: the place of a normal layout (0 or 5) is kept with
    // its layout; a maximised or minimised window leaves the last normal
    // place as it was. A headless window keeps nothing.
    void save();
    // Before the window first shows: the kept place when the layout at start
    // is the kept one and no layout was chosen on the command line (the
    // Part's rules for maximised and icon layouts stand). True when restored.
    bool restore();

private:
    FMain& window_;
};

WindowPlace* windowPlace(FMain& window);

}  // namespace zevra
