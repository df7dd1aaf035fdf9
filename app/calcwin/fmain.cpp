#include "calcwin/fmain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "calcwin/run_settings.h"
#include "calcwin/text_font.h"
#include "interp/destinations.h"
#include "picture/picture_canvas.h"

namespace zevra {

namespace {
constexpr int kTextPointSize = 12;
constexpr int kLabelPointSize = 10;
// Colours are 24-bit with red in the lowest byte, as the settings hold them.
constexpr uint32_t kTextColour = 0xFF0000;      // TFClr: blue
constexpr uint32_t kTextBack = 0xFFFFFF;        // TBClr
constexpr uint32_t kWindowBack = 0x302824;      // dark, so the light status texts read well
constexpr uint32_t kStatusColour = 0xD0D0D0;    // the top row
constexpr uint32_t kHighlightColour = 0x00FFFF; // yellow: Lbl9, LPgMssg
}  // namespace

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
    interp_ = std::make_unique<Interp>(*this);
    createWidgets();
    createActions();
    createMenus();
    setCaptions();
    applyColours();
    refreshRunSettingChecks();
    qApp->installEventFilter(this);
}

FMain::~FMain() {
    qApp->removeEventFilter(this);
}

void FMain::createWidgets() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FMainClient"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    const QFont textFont = monospacedJapaneseFont(kTextPointSize);
    const QFont labelFont = monospacedJapaneseFont(kLabelPointSize);
    auto makeLabel = [&](const QString& name) {
        auto* l = new QLabel(central);
        l->setObjectName(name);
        l->setFont(labelFont);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Long messages must not widen the window.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        l->setMinimumHeight(QFontMetrics(labelFont).height() + 2);
        return l;
    };
    for (int n = 1; n <= 12; ++n) labels_[static_cast<size_t>(n)] = makeLabel(QStringLiteral("Lbl%1").arg(n));
    LPgMssg_ = makeLabel(QStringLiteral("LPgMssg"));
    LPgMssg_->setTextInteractionFlags(Qt::NoTextInteraction);

    // Top row: the status fields; the message fields Lbl1, Lbl2 sit between
    // the text box and the picture box, Lbl3, Lbl4 below the picture box.
    auto* topRow = new QHBoxLayout();
    for (int n = 5; n <= 9; ++n) topRow->addWidget(labels_[static_cast<size_t>(n)], 1);
    topRow->addWidget(LPgMssg_, 1);
    for (int n = 10; n <= 12; ++n) topRow->addWidget(labels_[static_cast<size_t>(n)], 1);
    layout->addLayout(topRow);

    TFX_ = new QPlainTextEdit(central);
    TFX_->setObjectName(QStringLiteral("TFX"));
    TFX_->setLineWrapMode(QPlainTextEdit::NoWrap);
    TFX_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TFX_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TFX_->setFont(textFont);

    outputArea_ = new QStackedWidget(central);
    BxPctrF_ = new PictureCanvas(outputArea_);
    BxPctrF_->setObjectName(QStringLiteral("BxPctrF"));
    BxPctrF_->setTextFont(textFont);
    BxTxD_ = new QPlainTextEdit(outputArea_);
    BxTxD_->setObjectName(QStringLiteral("BxTxD"));
    BxTxD_->setLineWrapMode(QPlainTextEdit::NoWrap);
    BxTxD_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BxTxD_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BxTxD_->setFont(textFont);
    outputArea_->addWidget(BxPctrF_);
    outputArea_->addWidget(BxTxD_);
    outputArea_->setCurrentWidget(BxPctrF_);

    auto messageRow = [&](int left, int right) {
        auto* row = new QHBoxLayout();
        row->addWidget(labels_[static_cast<size_t>(left)], 1);
        row->addWidget(labels_[static_cast<size_t>(right)], 1);
        return row;
    };
    // The text box's share of the height the two boxes have in common.
    const int textShare = static_cast<int>(std::lround(interp_->set.TPSz0 * 1000));
    layout->addWidget(TFX_, textShare);
    layout->addLayout(messageRow(1, 2));
    layout->addWidget(outputArea_, 1000 - textShare);
    layout->addLayout(messageRow(3, 4));

    setCentralWidget(central);
    connect(TFX_, &QPlainTextEdit::textChanged, this, &FMain::onTextChanged);
    LPgMssg_->installEventFilter(this);
    resize(1000, 720);
}

void FMain::applyColours() {
    QWidget* central = centralWidget();
    QPalette back = central->palette();
    back.setColor(QPalette::Window, PictureCanvas::toColor(kWindowBack));
    central->setPalette(back);
    central->setAutoFillBackground(true);

    for (QPlainTextEdit* box : {TFX_, BxTxD_}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Text, PictureCanvas::toColor(kTextColour));
        p.setColor(QPalette::Base, PictureCanvas::toColor(kTextBack));
        box->setPalette(p);
    }
    for (int n = 1; n <= 4; ++n) setLabelColour(n, interp_->set.LblClr);
    for (int n = 5; n <= 12; ++n) setLabelColour(n, n == 9 ? kHighlightColour : kStatusColour);
    QPalette mark = LPgMssg_->palette();
    mark.setColor(QPalette::WindowText, PictureCanvas::toColor(kHighlightColour));
    LPgMssg_->setPalette(mark);

    BxPctrF_->setBackColour(interp_->set.pictureBack);
    BxPctrF_->setForeColour(interp_->set.drawColour);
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
    connect(PrgrmINI_, &QAction::triggered, this, [this] {
        interp_->PgINI();
        refreshRunSettingChecks();
    });

    DtFlRc_ = new QAction(this);
    DtFlRc_->setObjectName(QStringLiteral("DtFlRc"));
    connect(DtFlRc_, &QAction::triggered, this, [this] { DtFlRc_Click(*interp_); });
    DtClpBRc_ = new QAction(this);
    DtClpBRc_->setObjectName(QStringLiteral("DtClpBRc"));
    connect(DtClpBRc_, &QAction::triggered, this, [this] { DtClpBRc_Click(*interp_); });
    DtDTxtBoxRc_ = new QAction(this);
    DtDTxtBoxRc_->setObjectName(QStringLiteral("DtDTxtBoxRc"));
    connect(DtDTxtBoxRc_, &QAction::triggered, this, [this] {
        DtDTxtBoxRc_Click(*interp_);
        if (dataVisible()) BxTxD_->setFocus();
    });

    const auto settings = runSettings();
    runSettingActions_.resize(settings.size());
    for (size_t s = 0; s < settings.size(); ++s) {
        auto* group = new QActionGroup(this);
        group->setExclusive(true);
        for (size_t c = 0; c < settings[s].choices.size(); ++c) {
            auto* a = new QAction(group);
            a->setObjectName(QLatin1String(settings[s].choices[c].name));
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, s, c] { chooseRunSetting(s, c); });
            runSettingActions_[s].push_back(a);
        }
    }
}

void FMain::createMenus() {
    programMenu_ = menuBar()->addMenu(QString());
    programMenu_->setObjectName(QStringLiteral("programMenu"));
    programMenu_->addAction(KroStVB_);
    programMenu_->addAction(KroStDll_);
    programMenu_->addSeparator();
    for (const std::vector<QAction*>& choices : runSettingActions_) {
        QMenu* sub = programMenu_->addMenu(QString());
        for (QAction* a : choices) sub->addAction(a);
        runSettingMenus_.push_back(sub);
    }
    programMenu_->addSeparator();
    programMenu_->addAction(DtFlRc_);
    programMenu_->addAction(DtClpBRc_);
    programMenu_->addAction(DtDTxtBoxRc_);
    programMenu_->addSeparator();
    programMenu_->addAction(PrgrmINI_);
    // Commands and the settings command may change the settings meanwhile.
    connect(programMenu_, &QMenu::aboutToShow, this, &FMain::refreshRunSettingChecks);
}

void FMain::setCaptions() {
    setWindowTitle(QStringLiteral("計算Wq"));
    programMenu_->setTitle(QStringLiteral("プログラム (&P)"));
    KroStVB_->setText(QStringLiteral("計算スタート   [VB] (&V)"));
    KroStDll_->setText(QStringLiteral("計算スタート  [DLL] (&D)"));
    PrgrmINI_->setText(QStringLiteral("プログラム 初期化 (&P)"));
    DtFlRc_->setText(QStringLiteral("データをファイルに保存 [ P* ] (&F)"));
    DtClpBRc_->setText(QStringLiteral("データをクリップボードに記録 (&C)"));
    DtDTxtBoxRc_->setText(QStringLiteral("データを DtTxBx に記録 (&T)"));
    const auto settings = runSettings();
    for (size_t s = 0; s < settings.size(); ++s) {
        runSettingMenus_[s]->setTitle(settings[s].caption);
        for (size_t c = 0; c < settings[s].choices.size(); ++c)
            runSettingActions_[s][c]->setText(settings[s].choices[c].caption);
    }
    labels_[5]->setToolTip(QStringLiteral(" Insert "));
    labels_[6]->setToolTip(QStringLiteral(" 検索の基準位置   Alt + K "));
    labels_[7]->setToolTip(QStringLiteral(" 検索領域   Ctrl + F3 "));
    labels_[8]->setToolTip(QStringLiteral(" 大文字小文字の区別   Shift + F3 "));
    labels_[9]->setToolTip(QStringLiteral(" 置換えモード   Ctrl + R "));
    labels_[10]->setToolTip(QStringLiteral(" Ctrl + 左クリック  ⇒  Tm  OFF "));
    labels_[11]->setToolTip(QStringLiteral(" Ctrl + 左クリック  ⇒  Tw  OFF "));
    labels_[12]->setToolTip(QStringLiteral(" Ctrl + 左クリック  ⇒  Td  OFF "));
    LPgMssg_->setToolTip(QStringLiteral(" スタート位置   Ctrl + S "));
}

// ---- run settings --------------------------------------------------------

void FMain::chooseRunSetting(size_t s, size_t c) {
    const RunSetting& setting = runSettings()[s];
    const RunSettingChoice& choice = setting.choices[c];
    interp_->set.*setting.field = choice.value;
    if (setting.field == &ProgramSettings::PgStP) LPgMssg_->setText(startPositionMark(choice.value));
    setLabel(2, choice.message);
    runSettingActions_[s][c]->setChecked(true);
}

void FMain::refreshRunSettingChecks() {
    const auto settings = runSettings();
    for (size_t s = 0; s < settings.size(); ++s) {
        const int current = interp_->set.*settings[s].field;
        for (size_t c = 0; c < settings[s].choices.size(); ++c)
            runSettingActions_[s][c]->setChecked(settings[s].choices[c].value == current);
    }
    LPgMssg_->setText(startPositionMark(interp_->set.PgStP));
}

void FMain::PgCrsrStON_Click() { chooseRunSetting(0, 1); }

void FMain::PgCrsrStOFF_Click() { chooseRunSetting(0, 0); }

// ---- text ----------------------------------------------------------------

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

}  // namespace zevra
