// The single-step part of the calculation window: F10 runs one command on
// the host interpreter and halts, Ctrl+F10 runs to the caret, Shift+F10
// shows the view of X, Y, LX, the call depth and the chosen memories,
// refreshed at every halt and end of a run.
#pragma once

#include <QObject>

#include "debug/watch.h"

class QAction;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace zevra {

class FMain;

class StepView : public QObject {
    Q_OBJECT
public:
    explicit StepView(FMain& window);
    ~StepView() override;

    QWidget* view() const { return view_; }
    QLineEdit* memoryList() const { return memoryList_; }
    QTableWidget* values() const { return values_; }
    QLabel* rejected() const { return rejected_; }

    void StpVB_Click();
    void StpCrsr_Click();
    void StpVw_Click();
    // Reads the values anew.
    void refresh();

private:
    void showView();

    FMain& window_;
    QWidget* view_ = nullptr;
    QLineEdit* memoryList_ = nullptr;
    QTableWidget* values_ = nullptr;
    QLabel* rejected_ = nullptr;
    WatchList watch_;
};

StepView* installStepView(FMain& window);

}  // namespace zevra
