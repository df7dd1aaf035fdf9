// The timer marks Lbl10 (Tm), Lbl11 (Tw), Lbl12 (Td) of the calculation
// window: click and Ctrl+click, and the key Alt+Shift+Z that switches every
// timer off.
#pragma once

#include <QObject>

namespace zevra {

class FMain;

// Created by the window as its child; watches the three marks and the
// window's keys.
class TimerLabels : public QObject {
public:
    explicit TimerLabels(FMain& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FMain& window_;
};

}  // namespace zevra
