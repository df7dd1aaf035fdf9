// The result history: every run of the calculation window (printed lines,
// final X and Y) kept for the last 100 runs, listed newest first in a small
// window of its own, each readable, selectable and copyable.
#pragma once

#include <QObject>
#include <QStringList>

#include "debug/run_history.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zevra {

class FMain;

class HistoryWindow : public QObject {
    Q_OBJECT
public:
    explicit HistoryWindow(FMain& window);
    ~HistoryWindow() override;

    const RunHistory& history() const { return history_; }
    QWidget* view() const { return view_; }
    QListWidget* list() const { return list_; }
    QPlainTextEdit* text() const { return text_; }

    void RsltHst_Click();
    // Copies the selected part of the shown run, or all of it.
    void copy();

private:
    void runFinished();
    void showRun(int row);

    FMain& window_;
    RunHistory history_;
    QStringList printed_;  // the lines of the run in progress
    QWidget* view_ = nullptr;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* copy_ = nullptr;
};

HistoryWindow* installHistoryWindow(FMain& window);

}  // namespace zevra
