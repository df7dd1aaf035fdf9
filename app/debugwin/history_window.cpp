/*
 * Collects what each calculation run prints and keeps it as a browsable history in a separate tool
 * window. Lines from the picture box gather in printed_ while a run is on; when the main window
 * signals its end, runFinished turns them into a record with the time, X and Y. The record goes to
 * the front of both the history and the list, so a list row is also the index into history_.
 * Selecting a row makes showRun fill the text box, from which copy takes its text.
 */
#include "debugwin/history_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "debugwin/debug_messages.h"

namespace zevra {

namespace {
void named(QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    w->setAccessibleDescription(QLatin1String(name));
}
}  // namespace

HistoryWindow::HistoryWindow(FMain& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("HistoryWindow"));
    view_ = new QWidget(&window, Qt::Tool);
    named(view_, "FRsltHst");
    view_->setWindowTitle(kHistoryTitle);
    list_ = new QListWidget(view_);
    named(list_, "LstRsltHst");
    list_->setAccessibleName(kHistoryListName);
    text_ = new QPlainTextEdit(view_);
    named(text_, "TRsltHst");
    text_->setAccessibleName(kHistoryTextName);
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    copy_ = new QPushButton(kHistoryCopy, view_);
    named(copy_, "BRsltCpy");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    auto* layout = new QVBoxLayout(view_);
    layout->addWidget(list_, 1);
    layout->addWidget(text_, 2);
    layout->addLayout(buttons);
    view_->resize(480, 420);

    auto* action = new QAction(kHistoryCaption, &window);
    action->setObjectName(QStringLiteral("RsltHst"));
    action->setShortcut(Qt::SHIFT | Qt::CTRL | Qt::Key_F11);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    connect(action, &QAction::triggered, this, &HistoryWindow::RsltHst_Click);
    connect(copy_, &QPushButton::clicked, this, &HistoryWindow::copy);
    connect(list_, &QListWidget::currentRowChanged, this, &HistoryWindow::showRun);

    // Lines printed outside a run (a report at start-up) belong to no run.
    connect(window.BxPctrF(), &PictureCanvas::textPrinted, this, [this](const QString& line) {
        if (window_.interp().run.PgON > 0) printed_ << line;
    });
    connect(&window, &FMain::finished, this, &HistoryWindow::runFinished);
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::runFinished() {
    Interp& in = window_.interp();
    // An error report is printed after the run has stopped: it is the run's.
    if (in.err.ErCd == 10000 && !in.TxtM[0].text.isEmpty()) {
        // The report arrives when PgON no longer marks a run, so the textPrinted handler has
        // skipped it and it is added here. Lines already in printed_ are left out, which also
        // means a line repeated within the report is stored once.
        const QString report = in.TxtM[0].text;
        for (const QString& l : report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (!printed_.contains(l)) printed_ << l;
    }
    RunRecord r;
    r.finishedAt = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    r.summary = window_.label(3);
    // Taking the lines by exchange leaves printed_ empty, so the next run starts without lines of
    // this one.
    r.printed = std::exchange(printed_, {});
    r.X = in.b.X();
    r.Y = in.b.Y();
    const RunRecord& added = history_.add(std::move(r));
    list_->insertItem(0, recordTitle(added));
    while (list_->count() > history_.size()) delete list_->takeItem(list_->count() - 1);
    // Inserting at the top moved the earlier selection down, so this is a change of row and
    // triggers showRun(0). The record must therefore be in history_ before this point.
    list_->setCurrentRow(0);
}

void HistoryWindow::showRun(int row) {
    // Row -1, which Qt sends when nothing is current, blanks the text.
    text_->setPlainText(row >= 0 && row < history_.size() ? recordText(history_.at(row)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
}

void HistoryWindow::copy() {
    // Qt marks line ends in a selection with U+2029 but with "\n" in the plain text, so each needs
    // its own conversion to CRLF.
    const QString selected = text_->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n"));
    const QString all = text_->toPlainText().replace('\n', QStringLiteral("\r\n"));
    QApplication::clipboard()->setText(selected.isEmpty() ? all : selected);
}

// No refresh is needed on showing, since runFinished updates the list and text even while the view
// is hidden.
void HistoryWindow::RsltHst_Click() {
    if (view_->isVisible()) {
        view_->hide();
        return;
    }
    view_->show();
    view_->raise();
}

HistoryWindow* installHistoryWindow(FMain& window) {
    auto* part = new HistoryWindow(window);
    window.addPart(part);
    return part;
}

}  // namespace zevra
