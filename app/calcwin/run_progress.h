// The progress of a run in Lbl3: while a program runs, the field shows the
// running time and the command counts, refreshed a few times a second from
// the interpreter's counters (read only; the run itself never waits for it).
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace zevra {

class FMain;

class RunProgress : public QObject {
public:
    // Refreshes per second; each refresh reads a few counters and sets one label.
    static constexpr int kIntervalMs = 250;

    explicit RunProgress(FMain& window);

    // A run has started or resumed (the window shows the busy pointer).
    void runGoesOn();
    // One refresh: the progress in Lbl3 while the run goes on and the field
    // still shows what the run start or the last refresh wrote there (a
    // program that writes the field itself keeps its text).
    void refresh();

private:
    FMain& window_;
    QTimer timer_;
    QString shown_;  // the text the last refresh wrote
};

}  // namespace zevra
