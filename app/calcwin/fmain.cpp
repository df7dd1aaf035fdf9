#include "calcwin/fmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "picture/picture_canvas.h"

namespace zevra {

int toBoxPosition(const QString& boxText, int pos0) {
    int full = 0;
    for (int i = 0; i < boxText.size(); ++i) {
        const int width = boxText[i] == QChar('\n') ? 2 : 1;
        if (full + width > pos0) return i;  // inside a CR LF: before it
        full += width;
    }
    return static_cast<int>(boxText.size());
}

int fromBoxPosition(const QString& boxText, int boxPos) {
    const int clamped = std::clamp(boxPos, 0, static_cast<int>(boxText.size()));
    return clamped + static_cast<int>(QStringView(boxText).left(clamped).count(QChar('\n')));
}

FMain::FMain(QWidget* parent) : QMainWindow(parent) {
    createWidgets();
    createActions();
    createMenus();
    setCaptions();
    interp_ = std::make_unique<Interp>(*this);
    BxPctrF_->setBackColour(interp_->set.pictureBack);
    BxPctrF_->setForeColour(interp_->set.drawColour);
    qApp->installEventFilter(this);
}

FMain::~FMain() {
    qApp->removeEventFilter(this);
}

void FMain::createWidgets() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* statusRow = new QGridLayout();
    for (int n = 1; n <= 12; ++n) {
        auto* l = new QLabel(central);
        l->setObjectName(QStringLiteral("Lbl%1").arg(n));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        labels_[static_cast<size_t>(n)] = l;
    }
    // Top row: caret position, main message line, run summary; second row:
    // the second message line and the timer marks.
    statusRow->addWidget(labels_[1], 0, 0);
    statusRow->addWidget(labels_[2], 0, 1);
    statusRow->addWidget(labels_[3], 0, 2);
    statusRow->addWidget(labels_[4], 1, 1);
    for (int n = 5; n <= 12; ++n) statusRow->addWidget(labels_[static_cast<size_t>(n)], 1, n == 5 ? 0 : 2);
    statusRow->setColumnStretch(1, 3);
    statusRow->setColumnStretch(2, 2);
    layout->addLayout(statusRow);

    TFX_ = new QPlainTextEdit(central);
    TFX_->setObjectName(QStringLiteral("TFX"));
    TFX_->setLineWrapMode(QPlainTextEdit::NoWrap);
    TFX_->setFont(QFont(QStringLiteral("IPAexGothic"), 12));
    layout->addWidget(TFX_, 4);

    outputArea_ = new QStackedWidget(central);
    BxPctrF_ = new PictureCanvas(outputArea_);
    BxPctrF_->setObjectName(QStringLiteral("BxPctrF"));
    BxTxD_ = new QPlainTextEdit(outputArea_);
    BxTxD_->setObjectName(QStringLiteral("BxTxD"));
    BxTxD_->setLineWrapMode(QPlainTextEdit::NoWrap);
    outputArea_->addWidget(BxPctrF_);
    outputArea_->addWidget(BxTxD_);
    outputArea_->setCurrentWidget(BxPctrF_);
    layout->addWidget(outputArea_, 6);

    setCentralWidget(central);
    connect(TFX_, &QPlainTextEdit::textChanged, this, &FMain::onTextChanged);
    resize(1000, 720);
}

void FMain::createActions() {
    KroStVB_ = new QAction(this);
    KroStVB_->setObjectName(QStringLiteral("KroStVB"));
    KroStVB_->setShortcut(Qt::Key_F11);
    KroStVB_->setShortcutContext(Qt::ApplicationShortcut);
    connect(KroStVB_, &QAction::triggered, this, [this] { interp_->startCommand(false); });

    KroStDll_ = new QAction(this);
    KroStDll_->setObjectName(QStringLiteral("KroStDll"));
    KroStDll_->setShortcut(Qt::Key_F12);
    KroStDll_->setShortcutContext(Qt::ApplicationShortcut);
    connect(KroStDll_, &QAction::triggered, this, [this] { interp_->startCommand(true); });

    PrgrmINI_ = new QAction(this);
    PrgrmINI_->setObjectName(QStringLiteral("PrgrmINI"));
    connect(PrgrmINI_, &QAction::triggered, this, [this] { interp_->PgINI(); });
}

void FMain::createMenus() {
    QMenu* program = menuBar()->addMenu(QStringLiteral("プログラム (&P)"));
    program->addAction(KroStVB_);
    program->addAction(KroStDll_);
    program->addSeparator();
    program->addAction(PrgrmINI_);
}

void FMain::setCaptions() {
    setWindowTitle(QStringLiteral("計算Wq"));
    KroStVB_->setText(QStringLiteral("計算スタート   [VB] (&V)"));
    KroStDll_->setText(QStringLiteral("計算スタート  [DLL] (&D)"));
    PrgrmINI_->setText(QStringLiteral("プログラム 初期化 (&P)"));
}

void FMain::setProgramText(const QString& text) {
    QString boxText = text;
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TFX_->setPlainText(boxText);
    setCaret(0);
}

void FMain::onTextChanged() {
    if (interp_) interp_->run.TFXChng = 1;
}

// ---- Host ----------------------------------------------------------------

void FMain::setLabel(int n, const QString& text) {
    if (n >= 1 && n <= 12) labels_[static_cast<size_t>(n)]->setText(text);
}

QString FMain::label(int n) const {
    return n >= 1 && n <= 12 ? labels_[static_cast<size_t>(n)]->text() : QString();
}

void FMain::setLabelColour(int n, uint32_t colour) {
    if (n < 1 || n > 12) return;
    QLabel* l = labels_[static_cast<size_t>(n)];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, PictureCanvas::toColor(colour));
    l->setPalette(p);
}

PictureBox& FMain::picture() { return *BxPctrF_; }

QString FMain::dataText() const {
    QString t = BxTxD_->toPlainText();
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

void FMain::setDataText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    BxTxD_->setPlainText(t);
}

bool FMain::dataVisible() const { return outputArea_->currentWidget() == BxTxD_; }

void FMain::setDataVisible(bool visible) {
    outputArea_->setCurrentWidget(visible ? static_cast<QWidget*>(BxTxD_) : BxPctrF_);
}

QString FMain::programText() {
    QString t = TFX_->toPlainText();
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

int FMain::caret() const {
    return fromBoxPosition(TFX_->toPlainText(), TFX_->textCursor().position());
}

void FMain::setCaret(int pos0) {
    QTextCursor c = TFX_->textCursor();
    c.setPosition(toBoxPosition(TFX_->toPlainText(), pos0));
    TFX_->setTextCursor(c);
}

bool FMain::programTextVisible() const { return TFX_->isVisible() || headless_; }

void FMain::letEventsRun() { QCoreApplication::processEvents(); }

void FMain::continueLater(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void FMain::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString FMain::clipboardText() { return QGuiApplication::clipboard()->text(); }

void FMain::setPointer(Pointer pointer) {
    switch (pointer) {
        case Pointer::Normal: unsetCursor(); break;
        case Pointer::Busy: setCursor(Qt::WaitCursor); break;
        case Pointer::ArrowBusy: setCursor(Qt::BusyCursor); break;
    }
}

void FMain::showWindow() {
    if (headless_) return;
    if (!isVisible()) show();
}

void FMain::focusAfterRun(bool wantTextFocus) {
    if (wantTextFocus && TFX_->isVisible() && !isMinimized()) TFX_->setFocus();
}

void FMain::runHalted() { emit halted(); }

void FMain::runFinished() { emit finished(); }

// ---- keys ----------------------------------------------------------------

bool FMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        const bool modifierKey = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                 key->key() == Qt::Key_Alt;
        if (modifierKey && (key->modifiers() & all) == all && interp_->run.PgON > 0) {
            interp_->PgOfTr();
            return true;
        }
        if (key->key() == Qt::Key_Escape && interp_->run.PgON > 0 && interp_->run.HLTON == "0") {
            interp_->haltRequest();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FMain::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }

}  // namespace zevra
