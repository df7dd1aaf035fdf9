/*
 * Drives the interpreter command by command and shows its state in a small table. Keys and buttons
 * lead to the same handlers, which pass a step request to the interpreter and then call refresh.
 * Every refresh reads the registers and the watched memories anew and rewrites the table, so no
 * values are kept between calls except the parsed watch list. It also runs at each halt, at the
 * end of a run and whenever the watch text changes.
 */
#include "debugwin/step_view.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calcwin/fmain.h"
#include "debugwin/debug_messages.h"

namespace zevra {

namespace {
void named(QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    w->setAccessibleDescription(QLatin1String(name));
}

// The action is added to the main window rather than to the view, so its shortcut works while the
// view is hidden. The window owns it.
QAction* command(FMain& window, const char* name, const QString& caption, QKeySequence key) {
    auto* a = new QAction(caption, &window);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    window.addAction(a);
    return a;
}
}  // namespace

StepView::StepView(FMain& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("StepView"));
    view_ = new QWidget(&window, Qt::Tool);
    named(view_, "FStpVw");
    view_->setWindowTitle(kStepViewTitle);
    memoryList_ = new QLineEdit(view_);
    named(memoryList_, "TStpMmry");
    memoryList_->setAccessibleName(kStepMemoryListName);
    memoryList_->setPlaceholderText(kStepMemoryListName);
    rejected_ = new QLabel(view_);
    named(rejected_, "LStpMmry");
    values_ = new QTableWidget(0, 2, view_);
    named(values_, "GStpVl");
    values_->setAccessibleName(kStepValuesName);
    values_->setHorizontalHeaderLabels({kStepNameColumn, kStepValueColumn});
    values_->horizontalHeader()->setStretchLastSection(true);
    values_->verticalHeader()->hide();
    values_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys' commands as buttons, for the mouse.
    auto* stepButton = new QPushButton(kStepCaption, view_);
    named(stepButton, "BStpVB");
    auto* toCaretButton = new QPushButton(kStepToCaretCaption, view_);
    named(toCaretButton, "BStpCrsr");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stepButton);
    buttons->addWidget(toCaretButton);
    auto* layout = new QVBoxLayout(view_);
    layout->addLayout(buttons);
    layout->addWidget(memoryList_);
    layout->addWidget(rejected_);
    layout->addWidget(values_);
    view_->resize(320, 360);

    connect(command(window, "StpVB", kStepCaption, Qt::Key_F10), &QAction::triggered, this,
            &StepView::StpVB_Click);
    connect(command(window, "StpCrsr", kStepToCaretCaption, Qt::CTRL | Qt::Key_F10), &QAction::triggered,
            this, &StepView::StpCrsr_Click);
    connect(command(window, "StpVw", kStepViewCaption, Qt::SHIFT | Qt::Key_F10), &QAction::triggered, this,
            &StepView::StpVw_Click);
    connect(stepButton, &QPushButton::clicked, this, &StepView::StpVB_Click);
    connect(toCaretButton, &QPushButton::clicked, this, &StepView::StpCrsr_Click);
    // Every edit parses the whole text again and replaces watch_, so a half-typed name may appear
    // among the rejected words until it is complete. watch_ must be set before refresh, which
    // reads it.
    connect(memoryList_, &QLineEdit::textChanged, this, [this](const QString& text) {
        watch_ = parseWatchList(text);
        rejected_->setText(watch_.rejected.isEmpty() ? QString() : kStepRejected + watch_.rejected.join(' '));
        refresh();
    });
    connect(&window, &FMain::halted, this, &StepView::refresh);
    connect(&window, &FMain::finished, this, &StepView::refresh);
    // Fills the table once at construction, before any halt or end of a run has been signalled.
    refresh();
}

StepView::~StepView() = default;

void StepView::showView() {
    // Stepping brings up the view only when the main window itself is visible; a view already open
    // is left as it is.
    if (!view_->isVisible() && window_.isVisible()) view_->show();
}

void StepView::StpVB_Click() {
    showView();
    // The refresh after the command does not depend on halted or finished having been emitted.
    window_.interp().stepCommand(1);
    refresh();
}

void StepView::StpCrsr_Click() {
    showView();
    // The position passed on is one above the caret's: caret 41 goes in as 42, and caret 0 as 1.
    window_.interp().stepCommand(0, window_.caret() + 1);
    refresh();
}

void StepView::StpVw_Click() {
    if (view_->isVisible()) {
        view_->hide();
    } else {
        // Read before showing, so that the view does not open with old values.
        refresh();
        view_->show();
        view_->raise();
    }
}

// Register rows come first, then the watched memories in the order of watch_.entries. With 4
// register rows and 2 memories the table has 6 rows; dropping one memory shrinks it to 5, and Qt
// deletes the cells of the removed row. Remaining cells are reused and only their text is
// replaced.
void StepView::refresh() {
    Interp& in = window_.interp();
    std::vector<RegisterLine> rows = registerLines(in);
    for (const WatchEntry& e : watch_.entries) rows.push_back({watchName(e), watchValue(in, e)});
    values_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RegisterLine& line = rows[static_cast<size_t>(r)];
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = values_->item(r, c);
            // Rows just added by setRowCount have no items yet, so they are created on first use;
            // the table then owns them.
            if (!item) {
                item = new QTableWidgetItem;
                values_->setItem(r, c, item);
            }
            item->setText(c == 0 ? line.name : line.value);
        }
    }
}

StepView* installStepView(FMain& window) {
    auto* part = new StepView(window);
    window.addPart(part);
    return part;
}

}  // namespace zevra
