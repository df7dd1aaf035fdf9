/*
 * Runs the search and replace window of the calculation window. Keys, buttons and menu commands
 * end in the same few routines: a search or replacement gathers the full text, hands it with the
 * shared state st_ to the functions in namespace zevra, and puts the result into labels, caret and
 * text. The labels of the calculation window are operated from here too, through the same event
 * filter as the window's own controls. One of the two opening commands must have set FSrchEnbl_
 * before bringUp or the calculation window's F3 does anything.
 */
#include "searchwin/search_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "calcwin/fmain.h"
#include "common/numfmt.h"
#include "interp/menu_command.h"
#include "search/search_messages.h"
#include "search/word_at_caret.h"

namespace zevra {

namespace {

// Key modifiers are masked with these three before they are compared for equality. Enter on the
// number pad carries a keypad modifier, which would otherwise make it differ from a plain Enter.
constexpr Qt::KeyboardModifiers kMods = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShiftAlt = Qt::ShiftModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

const QString kCaptionSearch = QStringLiteral("検索");
const QString kCaptionReplace = QStringLiteral("置換え");
const QString kCaptionCode = QStringLiteral("コード検索");
const QString kHintF3 = QStringLiteral("F3 ⇒ 検索 ( 計算ウィンドウ )");
const QString kHintReplaceMode = QStringLiteral("置換えモード ⇒ Ctrl + R");
const QString kMessageField = QStringLiteral("メッセージ欄 (検索)");

// A text too large for memory: the command ends with the error report.
template <typename Work>
void reportingFaults(Interp& in, const char* proc, Work work) {
    // Just std::bad_alloc becomes a report; other exceptions pass through. The rest of work is
    // skipped, but the caller goes on after this call, which is how FndChPg gets to release its
    // guard flag after a fault.
    try {
        work();
    } catch (const std::bad_alloc&) {
        in.reportFault(7, faultText(7), QLatin1String(proc));
    }
}

void trigger(FMain& w, const char* name) {
    if (auto* a = w.findChild<QAction*>(QLatin1String(name))) a->trigger();
}

}  // namespace

FSrch::FSrch(FMain& w) : QWidget(&w, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), w_(w) {
    setObjectName(QStringLiteral("FSrch"));
    setAccessibleDescription(QStringLiteral("FSrch"));
    installEventFilter(this);
    // Must come before setArea and setCase, which tick the check boxes made here.
    createControls();
    setCaptions();
    // Start values: the whole text, letters compared exactly.
    setArea(SearchArea::Whole);
    setCase(CaseRule::Exact);
    // setArea and setCase have just written their captions to these two labels. They are blanked
    // again until SrchLblShwON shows the captions kept in L7Cptn_ and L8Cptn_.
    w_.Lbl(7)->clear();
    w_.Lbl(8)->clear();
    bindLabels();
    updateCaption();
}

void FSrch::createControls() {
    // Names a control and puts the window's event filter on it, so that a key pressed in it passes
    // through eventFilter before the control acts on it.
    auto make = [this](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        widget->setAccessibleDescription(QLatin1String(name));
        widget->installEventFilter(this);
        return widget;
    };
    Lbl1_ = make(new QLabel(this), "Lbl1");
    Lbl2_ = make(new QLabel(this), "Lbl2");
    CmbFnd_ = make(new QComboBox(this), "CmbFnd");
    CmbRplc_ = make(new QComboBox(this), "CmbRplc");
    for (QComboBox* box : {CmbFnd_, CmbRplc_}) {
        box->setEditable(true);
        // The lists are filled from the history lists alone; otherwise Enter would let the box add
        // entries that the history does not hold.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(320);
        // The edit field of an editable combo box is a widget of its own and needs its own filter.
        // eventFilter accepts events from either of the two as coming from the box.
        box->lineEdit()->installEventFilter(this);
    }
    CmbFnd_->setAccessibleName(QStringLiteral("検索文字列"));
    CmbRplc_->setAccessibleName(QStringLiteral("置換え文字列"));
    Lbl1_->setBuddy(CmbFnd_);
    Lbl2_->setBuddy(CmbRplc_);
    static const char* const kAreaNames[] = {"CFND1", "CFND2", "CFND3"};
    for (int i = 0; i < 3; ++i) CFND_[i] = make(new QCheckBox(this), kAreaNames[i]);
    CFnd4_ = make(new QCheckBox(this), "CFnd4");
    CFnd5_ = make(new QCheckBox(this), "CFnd5");
    BFnd_ = make(new QPushButton(this), "BFnd");
    BRplc1R_ = make(new QPushButton(this), "BRplc1R");
    BCncl_ = make(new QPushButton(this), "BCncl");
    LMssg_ = make(new QLabel(this), "LMssg");
    LMsg2_ = make(new QLabel(this), "LMsg2");
    LMssg_->setMinimumWidth(320);

    auto* grid = new QGridLayout;
    grid->addWidget(Lbl1_, 0, 0);
    grid->addWidget(CmbFnd_, 0, 1);
    grid->addWidget(Lbl2_, 1, 0);
    grid->addWidget(CmbRplc_, 1, 1);
    auto* areas = new QHBoxLayout;
    for (QCheckBox* c : CFND_) areas->addWidget(c);
    auto* cases = new QHBoxLayout;
    cases->addWidget(CFnd4_);
    cases->addWidget(CFnd5_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BFnd_);
    buttons->addWidget(BRplc1R_);
    buttons->addWidget(BCncl_);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(areas);
    left->addLayout(cases);
    left->addWidget(LMssg_);
    left->addWidget(LMsg2_);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(buttons);

    for (int i = 0; i < 3; ++i) {
        const SearchArea area = i == 0 ? SearchArea::Whole : i == 1 ? SearchArea::Front : SearchArea::Rear;
        // The signal is clicked, not toggled, because setArea itself sets the check marks and
        // toggled would call it again. A click on the box already ticked would untick it; setArea
        // ticks it again, so the three behave like radio buttons.
        connect(CFND_[i], &QCheckBox::clicked, this, [this, area] { setArea(area); });
    }
    connect(CFnd4_, &QCheckBox::clicked, this, [this] { setCase(CaseRule::Exact); });
    connect(CFnd5_, &QCheckBox::clicked, this, [this] { setCase(CaseRule::IgnoreCase); });
    connect(BFnd_, &QPushButton::clicked, this, [this] { FndChPg(); });
    connect(BRplc1R_, &QPushButton::clicked, this, [this] {
        storeSearchHistory();
        storeReplaceHistory();
        RplcTr();
    });
    connect(BCncl_, &QPushButton::clicked, this, &FSrch::BCncl_Click);
    connect(CmbFnd_, &QComboBox::editTextChanged, this, [this] {
        // Text typed or picked by the user starts a new count. Changes made by the code itself
        // come with settingText_ set and leave count and message alone.
        if (settingText_) return;
        st_.FndCnt = 0;
        setMessage(QString());
    });
}

void FSrch::setCaptions() {
    Lbl1_->setText(QStringLiteral("検索 (&1)"));
    Lbl2_->setText(QStringLiteral("置換え (&2)"));
    CFND_[0]->setText(kAreaWhole);
    CFND_[1]->setText(kAreaFront);
    CFND_[2]->setText(kAreaRear);
    CFnd4_->setText(QStringLiteral("大文字小文字を区別する"));
    CFnd5_->setText(QStringLiteral("大文字小文字を区別しない"));
    BFnd_->setText(QStringLiteral("次を検索"));
    BRplc1R_->setText(QStringLiteral("置換え"));
    BCncl_->setText(QStringLiteral("キャンセル"));
}

void FSrch::bindLabels() {
    for (QLabel* l : {w_.Lbl(6), w_.Lbl(7), w_.Lbl(8), w_.Lbl(9), w_.LSrRrArLmt()}) l->installEventFilter(this);
    // Without tracking, move events arrive just while a button is held, and labelEvent could not
    // show the search text on hovering.
    w_.Lbl(6)->setMouseTracking(true);
}

void FSrch::updateCaption() {
    if (SrchSw_ == 2)
        setWindowTitle(kCaptionCode);
    else
        setWindowTitle(replaceForm_ ? kCaptionReplace : kCaptionSearch);
}

// ---- the calculation window's labels --------------------------------------

void FSrch::SrchLblShwON() {
    labelsShown_ = true;
    // State 2 is a replace mode that BCncl_Click has set aside; showing the labels again brings it
    // back to 1.
    if (RplcON_ == 2) RplcON_ = 1;
    w_.setLabel(9, RplcON_ == 1 ? kReplaceMode : QString());
    refreshLabels();
}

void FSrch::SrchLblShwOFF() {
    labelsShown_ = false;
    for (int n : {6, 7, 8, 9}) w_.Lbl(n)->clear();
    w_.LSrRrArLmt()->clear();
}

void FSrch::refreshLabels() {
    if (!labelsShown_) return;
    w_.setLabel(6, fmtG(st_.ChNCrPt));
    w_.setLabel(7, L7Cptn_);
    w_.setLabel(8, L8Cptn_);
    w_.LSrRrArLmt()->setText(fmtG(st_.SrRrArLmtChN));
}

void FSrch::setMessage(const QString& text) { LMssg_->setText(text); }

// Fetches the whole text and tells st_ its length, so that the state fits the text about to be
// searched. It is called again after a replacement, since the length may have changed.
QString FSrch::gatherFullText() {
    const QString full = w_.programText();
    st_.fullTextGathered(static_cast<int>(full.size()));
    return full;
}

// ---- opening ---------------------------------------------------------------

void FSrch::FndMain_Click() {
    MenuCommand command(w_.interp(), RunRule::Always);
    if (!command) return;
    // Opens the way for FndF3_Click and bringUp. Cancel leaves the flag set, so F3 goes on working
    // with the window hidden; closeEvent clears it.
    FSrchEnbl_ = true;
    SrchFnd();
}

void FSrch::RplcMain_Click() {
    MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
    if (!command) return;
    FSrchEnbl_ = true;
    SrchRplc();
}

void FSrch::SrchFnd() {
    if (!labelsShown_) SrchLblShwON();
    // replaceForm_ tells which controls the window shows, RplcON_ whether F4 may replace. The two
    // are set together here, but Ctrl+R changes RplcON_ alone.
    replaceForm_ = false;
    Lbl2_->hide();
    CmbRplc_->hide();
    BRplc1R_->hide();
    updateCaption();
    // Comes after SrchLblShwON, which may just have turned a set-aside state 2 back into 1 and
    // written label 9.
    RplcON_ = 0;
    w_.setLabel(9, QString());
    w_.LSrY()->show();
    // The word at the caret is fetched just when the window was hidden, so switching the form with
    // Ctrl+S keeps what stands in the search box.
    if (!isVisible()) SrchSt();
    w_.setLabel(2, kHintF3);
}

void FSrch::SrchRplc() {
    if (!labelsShown_) SrchLblShwON();
    replaceForm_ = true;
    Lbl2_->show();
    CmbRplc_->show();
    BRplc1R_->show();
    updateCaption();
    RplcON_ = 1;
    w_.setLabel(9, kReplaceMode);
    w_.LSrY()->show();
    if (!isVisible()) SrchSt();
    w_.setLabel(2, kHintReplaceMode);
}

void FSrch::SrchSt() {
    const QString full = gatherFullText();
    const QString word = wordAtCaret(full, w_.caret(), w_.selectedText());
    setBoxText(CmbFnd_, word);
    storeSearchHistory();
    show();
    raise();
    activateWindow();
    CmbFnd_->setFocus();
    CmbFnd_->lineEdit()->end(false);
    w_.setF2Trgt(QStringLiteral("FSrch"));
    // Needed here because setBoxText keeps the change handler, which would reset the count, from
    // acting.
    st_.FndCnt = 0;
    w_.setLabel(4, QString());
    w_.setLabel(7, L7Cptn_);
    w_.setLabel(8, L8Cptn_);
}

void FSrch::bringUp() {
    if (!FSrchEnbl_) return;
    if (replaceForm_) {
        Interp& in = w_.interp();
        // Replacing changes the text, so with PgON above 0 the replace form is not brought up. The
        // plain search form has no such check, in line with the run rules of the two opening
        // commands.
        if (in.run.PgON > 0) {
            in.PgOfShw0();
            return;
        }
        RplcON_ = 1;
        w_.setLabel(9, kReplaceMode);
    }
    if (!labelsShown_) SrchLblShwON();
    show();
    raise();
    activateWindow();
    CmbFnd_->setFocus();
}

void FSrch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (w_.isMinimized()) {
        hide();
        return;
    }
    placeWindow();
    gatherFullText();
    refreshLabels();
}

void FSrch::placeWindow() {
    adjustSize();
    const QRect main = w_.frameGeometry();
    const int lift = static_cast<int>(std::lround(1.5 * w_.labelMetrics().LblH / 15.0));
    int x = main.center().x() - frameGeometry().width() / 2;
    int y = main.bottom() - lift - frameGeometry().height();
    if (const QScreen* screen = w_.screen()) {
        const QRect avail = screen->availableGeometry();
        // The inner std::max keeps the range valid when the window is wider than the screen. With
        // a screen from 0 to 799 and a width of 900 the upper bound would be -101, below the lower
        // one, which std::clamp does not allow; it becomes 0.
        x = std::clamp(x, avail.left(), std::max(avail.left(), avail.right() - frameGeometry().width()));
        y = std::clamp(y, avail.top(), std::max(avail.top(), avail.bottom() - frameGeometry().height()));
    }
    move(x, y);
}

void FSrch::BCncl_Click() {
    SrchLblShwOFF();
    // F4 needs state 1, so it stops replacing after a cancel, while state 2 remembers that the
    // mode was on. Setting it to 0 would lose that for the next SrchLblShwON.
    if (RplcON_ == 1) RplcON_ = 2;
    st_.LMssgCptn.clear();
    for (int n : {2, 3, 4}) w_.setLabel(n, QString());
    hide();
}

void FSrch::closeEvent(QCloseEvent* event) {
    BCncl_Click();
    // Closing goes further than cancelling: F3 and bringUp stay without effect until FndMain_Click
    // or RplcMain_Click opens the window anew.
    FSrchEnbl_ = false;
    if (w_.F2Trgt() == QStringLiteral("FSrch")) w_.setF2Trgt(QString());
    event->accept();
}

// ---- searching -------------------------------------------------------------

void FSrch::setBoxText(QComboBox* box, const QString& text) {
    // Callers that want the count to start again, such as appendToSearch, must set FndCnt to 0
    // themselves.
    settingText_ = true;
    box->setEditText(text);
    box->lineEdit()->end(false);
    settingText_ = false;
}

SearchText FSrch::searchText() {
    const QString box = CmbFnd_->currentText();
    // After a code search the box holds the translated text, not the codes that were entered.
    // Translating it once more would read that result as codes, so as long as the box still equals
    // the last result, that result is used again. An empty box goes on to ChrTrShw.
    if (SrchSw_ == 2 && !box.isEmpty() && !last_.entry.isEmpty() && box == last_.FndChr) return last_;
    last_ = ChrTrShw(box, SrchSw_ == 2);
    if (last_.FndChr != box) setBoxText(CmbFnd_, last_.FndChr);
    return last_;
}

void FSrch::storeSearchHistory() {
    // The text is kept first because clearing the combo box empties its edit field as well. It is
    // put back after the refill, all under settingText_, so that the count survives a repeated
    // search for the same word.
    const QString text = CmbFnd_->currentText();
    storeHistory(findHistory_, text, true);
    settingText_ = true;
    CmbFnd_->clear();
    CmbFnd_->addItems(findHistory_);
    CmbFnd_->setEditText(text);
    settingText_ = false;
}

void FSrch::storeReplaceHistory() {
    const QString text = CmbRplc_->currentText();
    storeHistory(replaceHistory_, text, false);
    // No change handler hangs on this box, so settingText_ is not needed.
    CmbRplc_->clear();
    CmbRplc_->addItems(replaceHistory_);
    CmbRplc_->setEditText(text);
}

void FSrch::FndChPg(bool fromClipboard) {
    // A request that arrives while another is still being worked on is dropped.
    if (FndChTrSw_) return;
    FndChTrSw_ = true;
    reportingFaults(w_.interp(), "FndChPg", [&] { findRequest(fromClipboard); });
    FndChTrSw_ = false;
}

void FSrch::findRequest(bool fromClipboard) {
    const QString text = fromClipboard ? w_.clipboardText() : CmbFnd_->currentText();
    if (fromClipboard) setBoxText(CmbFnd_, text);
    if (!labelsShown_) SrchLblShwON();
    // Stays true unless the search has run to its end, so an empty word, an empty text or a memory
    // fault leaves it set. The F3 handlers then keep the window open; otherwise they hide it, even
    // if nothing was found.
    SrchIX_ = true;
    if (!text.isEmpty()) {
        storeSearchHistory();
        const QString full = gatherFullText();
        if (full.isEmpty()) {
            setMessage(kNoText);
            CmbFnd_->setFocus();
        } else {
            setMessage(QString());
            if (replaceForm_) storeReplaceHistory();
            ChTrFnd(full);
            refreshLabels();
            w_.CrsrPt0();
            w_.CrsrPtLn();
            SrchIX_ = false;
        }
    } else {
        CmbFnd_->setFocus();
    }
}

void FSrch::ChTrFnd(const QString& full) {
    const SearchText t = searchText();
    // Positions in st_ count from 1 and the caret from 0, so a caret before the first character
    // goes in as 1.
    const FindResult r = zevra::ChTrFnd(st_, full, t, w_.caret() + 1);
    if (r.Lbl2) w_.setLabel(2, *r.Lbl2);
    if (r.Lbl3) w_.setLabel(3, *r.Lbl3);
    if (r.Lbl4) w_.setLabel(4, *r.Lbl4);
    if (r.LMssg) setMessage(*r.LMssg);
    if (r.searched) w_.CrPtT32K(r.caret1);
}

void FSrch::FndF3_Click() {
    if (!FSrchEnbl_) return;
    FndChPg();
    if (!SrchIX_) hide();
}

void FSrch::ChNmbrSrch() {
    MenuCommand command(w_.interp(), RunRule::Always);
    if (!command) return;
    const QString full = gatherFullText();
    const CountResult r = zevra::ChNmbrSrch(st_, full, searchText());
    if (r.searched) setMessage(r.LMssg);
}

void FSrch::RplcF4_Click() {
    // Stops state 0, where replace mode is off, and state 2, where Cancel has set it aside.
    if (RplcON_ != 1) return;
    RplcTr();
}

void FSrch::RplcTr() {
    MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
    if (!command) return;
    reportingFaults(w_.interp(), "RplcTr", [this] { replaceAtCaret(); });
}

void FSrch::replaceAtCaret() {
    const SearchText t = searchText();
    if (t.FndChr.isEmpty()) return;
    const QString full = gatherFullText();
    const ReplaceResult r =
        zevra::RplcTr(st_, full, w_.caret(), w_.selectionLength(), t, CmbRplc_->currentText());
    if (!r.replaced) return;
    // The text goes in before the caret, because r.caret0 is a position in the new text. The final
    // gatherFullText reports the new length: if ab becomes abcd in 10 characters, st_ must hear of
    // 12.
    w_.replaceFullText(r.text);
    w_.setCaret(r.caret0);
    w_.setLabel(3, r.Lbl3);
    gatherFullText();
}

void FSrch::RplcAllTr() {
    if (!replaceForm_) return;
    MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
    if (!command) return;
    reportingFaults(w_.interp(), "RplcAllTr", [this] { replaceInArea(); });
    CmbFnd_->setFocus();
}

void FSrch::replaceInArea() {
    storeSearchHistory();
    storeReplaceHistory();
    const QString full = gatherFullText();
    const ReplaceAllResult r = zevra::RplcAllTr(st_, full, searchText(), CmbRplc_->currentText());
    if (r.searched) {
        // Without a hit the text box is not touched, but the message is still shown and the caret
        // still goes to the base position.
        if (r.count > 0) w_.replaceFullText(r.text);
        setMessage(r.LMssg);
        gatherFullText();
        w_.CrPtT32K(st_.ChNCrPt);
    }
}

void FSrch::replaceAllWith(const QString& search, const QString& replacement) {
    // RplcAllTr makes the same check, but by then the texts in the boxes would already have been
    // overwritten.
    if (!replaceForm_) return;
    setBoxText(CmbFnd_, search);
    CmbRplc_->setEditText(replacement);
    RplcAllTr();
}

// ---- base position, rear limit, area and case ----------------------------

void FSrch::CntINI() {
    const QString full = gatherFullText();
    st_.FndCnt = 0;
    st_.RplcCnt = 0;
    // Keeps the base between 1 and the text length. In a text of 10 characters a caret behind the
    // last one gives 11, cut to 10. An empty text gives min(1, 0) = 0, which the outer std::max
    // lifts to 1.
    st_.ChNCrPt = std::max(1, std::min(w_.caret() + 1, static_cast<int>(full.size())));
    if (!labelsShown_) SrchLblShwON();
    refreshLabels();
}

void FSrch::CntRrArLmt() {
    const QString full = gatherFullText();
    st_.FndCnt = 0;
    st_.RplcCnt = 0;
    st_.SrRrArLmtChN = std::max(1, std::min(w_.caret() + 1, static_cast<int>(full.size())));
    // Marks the limit as set by hand; a right click on the limit label puts the switch back to 0.
    st_.SrRrArLmtSw = 1;
    if (!labelsShown_) SrchLblShwON();
    refreshLabels();
}

void FSrch::CntSt() {
    st_.FndCnt = 0;
    st_.RplcCnt = 0;
}

void FSrch::moveToBase() {
    st_.FndCnt = 0;
    w_.CrPtSrch(st_.ChNCrPt, 1);
    w_.CrsrPt0();
    w_.CrsrPtLn();
}

void FSrch::moveToRearLimit() {
    w_.CrPtSrch(st_.SrRrArLmtChN, 1);
    w_.CrsrPt0();
    w_.CrsrPtLn();
}

void FSrch::moveToPreviousHit() {
    w_.CrPtSrch(st_.BackFChN, 1);
    w_.CrsrPt0();
    w_.CrsrPtLn();
}

void FSrch::setArea(SearchArea area) {
    st_.setArea(area);
    const int index = area == SearchArea::Whole ? 0 : area == SearchArea::Front ? 1 : 2;
    for (int i = 0; i < 3; ++i) CFND_[i]->setChecked(i == index);
    L7Cptn_ = areaCaption(area);
    w_.setLabel(7, L7Cptn_);
}

void FSrch::setCase(CaseRule rule) {
    st_.setCase(rule);
    CFnd4_->setChecked(rule == CaseRule::Exact);
    CFnd5_->setChecked(rule == CaseRule::IgnoreCase);
    L8Cptn_ = caseCaption(rule);
    w_.setLabel(8, L8Cptn_);
}

void FSrch::nextArea() { setArea(zevra::nextArea(st_.ChNZPM)); }

void FSrch::toggleCase() {
    setCase(st_.StrCmpSw == CaseRule::Exact ? CaseRule::IgnoreCase : CaseRule::Exact);
}

void FSrch::toggleReplaceMode(bool fromSearchWindow) {
    // State 1 goes to 0 from either window. From the calculation window 0 and 2 both go to 1; from
    // the search window 0 goes to 1, but a set-aside 2 stays 2.
    if (RplcON_ == 1)
        RplcON_ = 0;
    else if (!fromSearchWindow || RplcON_ == 0)
        RplcON_ = 1;
    w_.setLabel(9, RplcON_ == 1 ? kReplaceMode : QString());
}

// ---- keys and mouse --------------------------------------------------------

void FSrch::switchForm() {
    if (replaceForm_)
        SrchFnd();
    else
        SrchRplc();
}

void FSrch::switchCodeSearch() {
    SrchSw_ = SrchSw_ == 1 ? 2 : 1;
    // The last result was made under the other way of reading the box, so searchText must not use
    // it again.
    last_ = SearchText();
    st_.FndCnt = 0;
    updateCaption();
}

void FSrch::appendToSearch(const QString& text, const QString& message, bool before, bool replace) {
    const QString now = CmbFnd_->currentText();
    // With abc in the box and CR+LF as text, the default gives abc CR+LF and before gives CR+LF
    // abc. With replace the old content is dropped, whatever before says.
    setBoxText(CmbFnd_, replace ? text : before ? text + now : now + text);
    st_.FndCnt = 0;
    st_.LMssgCptn = message;
    setMessage(message);
}

// Handles the keys that work anywhere in the window and returns true when one is used up. A false
// lets eventFilter try boxKey and then the control itself. Modifiers must match exactly, so
// Ctrl+Shift+F3 does neither what Ctrl+F3 nor what Shift+F3 does.
bool FSrch::FSrch_KeyDown(QKeyEvent* key) {
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & kMods;
    if (mods == Qt::NoModifier) {
        switch (k) {
            case Qt::Key_Escape: BCncl_Click(); return true;
            case Qt::Key_F1: trigger(w_, "HlpHtml"); return true;
            case Qt::Key_F2:
                // Just hides the window. Unlike Escape, it keeps the labels and the replace mode
                // as they are.
                hide();
                w_.activateWindow();
                w_.TFX()->setFocus();
                return true;
            case Qt::Key_F3:
                FndChPg();
                if (!SrchIX_) hide();
                return true;
            case Qt::Key_F5:
                setMessage(QString());
                storeSearchHistory();
                ChNmbrSrch();
                return true;
            default: return false;
        }
    }
    if (mods == Qt::ShiftModifier) {
        switch (k) {
            case Qt::Key_F1: trigger(w_, "HlpHtml"); return true;
            case Qt::Key_F3: toggleCase(); return true;
            default: return false;
        }
    }
    if (mods == Qt::ControlModifier) {
        switch (k) {
            case Qt::Key_F3: nextArea(); return true;
            case Qt::Key_I: trigger(w_, "INIF"); return true;
            case Qt::Key_N: trigger(w_, "INIFNew"); return true;
            case Qt::Key_R: toggleReplaceMode(true); return true;
            case Qt::Key_S: switchForm(); return true;
            case Qt::Key_U:
                // The window is hidden afterwards even if the clipboard held no text, unlike with
                // F3.
                FndChPg(true);
                hide();
                return true;
            case Qt::Key_F9:
                hide();
                w_.FrmSzTr(kLayoutIcon);
                return true;
            default: return false;
        }
    }
    // The window takes its keys before the shortcuts of the calculation window, so the emergency
    // stop has to be offered here as well.
    if (mods == kCtrlAlt && k == Qt::Key_End) {
        w_.interp().emergencyStop(QStringLiteral("FSrch_KeyDown"));
        return true;
    }
    if (mods == Qt::AltModifier) {
        switch (k) {
            // The labels' access keys: the window takes every key before the shortcuts.
            case Qt::Key_1: CmbFnd_->setFocus(); return true;
            case Qt::Key_2:
                if (replaceForm_) CmbRplc_->setFocus();
                return true;
            case Qt::Key_C: appendToSearch(QStringLiteral("\r"), QStringLiteral("復帰コード(CR) を追加")); return true;
            case Qt::Key_L: appendToSearch(QStringLiteral("\n"), QStringLiteral("改行コード(LF) を追加")); return true;
            case Qt::Key_T: appendToSearch(QStringLiteral("\t"), QStringLiteral("タブ(Tb) を追加")); return true;
            case Qt::Key_R: appendToSearch(QStringLiteral("\r\n"), QStringLiteral("改行(CR+LF) を追加")); return true;
            case Qt::Key_F:
                appendToSearch(QStringLiteral("\r\n"), QStringLiteral("改行(CR+LF)＋文字列"), true);
                return true;
            case Qt::Key_K:
                appendToSearch(QStringLiteral("\r\n"), QStringLiteral("改行(CR+LF)"), false, true);
                return true;
            case Qt::Key_V: appendToSearch(QStringLiteral("\r\r"), QStringLiteral("CR＋CR"), false, true); return true;
            case Qt::Key_W: appendToSearch(QStringLiteral("\n\n"), QStringLiteral("LF＋LF"), false, true); return true;
            case Qt::Key_X:
                if (replaceForm_) {
                    const QString search = CmbFnd_->currentText();
                    setBoxText(CmbFnd_, CmbRplc_->currentText());
                    CmbRplc_->setEditText(search);
                    // setBoxText does not restart the count, yet the swap has changed the search
                    // word.
                    st_.FndCnt = 0;
                }
                return true;
            default: return false;
        }
    }
    if (mods == kShiftAlt) {
        switch (k) {
            case Qt::Key_A: RplcAllTr(); return true;
            // With x in the replacement box, E turns a CR into x CR, which puts x at the end of
            // the line. S turns an LF into LF x, which puts it at the start of the next.
            case Qt::Key_E: replaceAllWith(QStringLiteral("\r"), CmbRplc_->currentText() + QChar('\r')); return true;
            case Qt::Key_S: replaceAllWith(QStringLiteral("\n"), QChar('\n') + CmbRplc_->currentText()); return true;
            default: return false;
        }
    }
    return false;
}

bool FSrch::boxKey(QComboBox* box, QKeyEvent* key) {
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & kMods;
    const bool search = box == CmbFnd_;
    QStringList& list = search ? findHistory_ : replaceHistory_;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (enter && mods == Qt::NoModifier) {
        if (box->view()->isVisible()) return false;  // only closes the list
        if (search) {
            storeSearchHistory();
            // In the replace form Enter moves between the two boxes without searching, so both
            // texts can be entered first. In the search form it searches at once and leaves the
            // focus on the search button.
            if (replaceForm_) {
                CmbRplc_->setFocus();
            } else {
                FndChPg();
                BFnd_->setFocus();
            }
        } else {
            storeReplaceHistory();
            CmbFnd_->setFocus();
        }
        return true;
    }
    if (enter && mods == Qt::ControlModifier) {
        if (search) {
            setBoxText(box, QString());
            // Drops the last result too, so that hovering over the base label no longer shows the
            // erased text.
            last_ = SearchText();
        } else {
            box->setEditText(QString());
        }
        return true;
    }
    if (search && mods == Qt::NoModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        // These keys may pick another word from the list, so the count restarts; returning false
        // lets the box do the moving itself.
        st_.FndCnt = 0;
        return false;
    }
    if (search && mods == Qt::NoModifier && k == Qt::Key_F4) {
        st_.FndCnt = 0;  // the list drops down
        return false;
    }
    if (mods != Qt::ShiftModifier) return false;
    auto refill = [&] {
        const QString text = box->currentText();
        settingText_ = true;
        box->clear();
        box->addItems(list);
        box->setEditText(text);
        settingText_ = false;
    };
    switch (k) {
        case Qt::Key_Delete: {
            const QString text = box->currentText();
            // The entry is taken out of the list before the refill, which restores the edit text;
            // the field is then emptied on its own. Shift+F9 empties the list but leaves the edit
            // text standing.
            list.removeAll(text);
            refill();
            if (search)
                setBoxText(box, QString());
            else
                box->setEditText(QString());
            setMessage(text + QStringLiteral(" を リストから削除"));
            return true;
        }
        case Qt::Key_F5: {
            const int n = addHistoryLines(list, w_.clipboardText());
            refill();
            setMessage(QString::number(n) + QStringLiteral("項目を記録    ( 項目数≦150 )"));
            return true;
        }
        case Qt::Key_F6:
            w_.setClipboardText(historyText(list));
            setMessage(search ? QStringLiteral("検索リストをクリップボードにコピー")
                              : QStringLiteral("置換えリストをクリップボードにコピー"));
            return true;
        case Qt::Key_F9:
            list.clear();
            refill();
            setMessage(search ? QStringLiteral("検索リストを削除") : QStringLiteral("置換えリストを削除"));
            return true;
        default: return false;
    }
}

bool FSrch::labelEvent(QObject* watched, QEvent* event) {
    QLabel* const base = w_.Lbl(6);
    QLabel* const limit = w_.LSrRrArLmt();
    if (event->type() == QEvent::MouseMove && watched == base) {
        if (!last_.FndChr.isEmpty())
            w_.setLabel(4, QStringLiteral(" 検索(") + QString::number(last_.FndChLn) + QStringLiteral("[字]) ") +
                               last_.FndChShw);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // While the labels are blank, the first left click just shows them and sets nothing; the next
    // one acts.
    if (mouse->button() == Qt::LeftButton && !labelsShown_) {
        SrchLblShwON();
        return true;
    }
    if (mouse->button() == Qt::RightButton) {
        if (watched == base) {
            st_.FndCnt = 0;
            st_.RplcCnt = 0;
            st_.ChNCrPt = 1;
            refreshLabels();
            return true;
        }
        if (watched == limit) {
            st_.FndCnt = 0;
            st_.RplcCnt = 0;
            // Gives up the limit set by hand. The text length is then passed to st_ before the
            // labels are drawn from it.
            st_.SrRrArLmtSw = 0;
            gatherFullText();
            refreshLabels();
            return true;
        }
        return false;
    }
    if (mouse->button() != Qt::LeftButton) return false;
    if (watched == base) CntINI();
    else if (watched == limit) CntRrArLmt();
    else if (watched == w_.Lbl(7)) nextArea();
    else if (watched == w_.Lbl(8)) toggleCase();
    else if (watched == w_.Lbl(9)) toggleReplaceMode(false);
    return true;
}

bool FSrch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Must be the first test: the labels belong to the calculation window, and the branches below
    // are meant for this window's controls. Those give this window as their window(), not its
    // parent, because it is a top-level window of its own.
    if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &w_) return labelEvent(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // A tool window shares its parent's shortcuts; the calculation
        // window's menu keys must not act from here: every key is a key press.
        event->accept();
        return true;
    }
    if (type == QEvent::KeyPress) {
        // A key a control leaves goes on to its parent and comes here
        // again: what is not used up here changes nothing twice.
        auto* key = static_cast<QKeyEvent*>(event);
        // The window's keys come first, so boxKey sees just those left over by FSrch_KeyDown.
        if (FSrch_KeyDown(key)) return true;
        if (watched == CmbFnd_ || watched == CmbFnd_->lineEdit()) return boxKey(CmbFnd_, key);
        if (watched == CmbRplc_ || watched == CmbRplc_->lineEdit()) return boxKey(CmbRplc_, key);
        return false;
    }
    if (type == QEvent::FocusIn && (watched == CmbRplc_->lineEdit() || watched == CmbRplc_)) {
        LMsg2_->setText(QStringLiteral(" Enter ⇒ 検索Box⇔置換Box"));
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == this) {
            // A click on the bare window, outside the controls, puts the focus back in the search
            // box.
            CmbFnd_->setFocus();
            return false;
        }
        if (watched == Lbl1_ && mouse->button() == Qt::RightButton) {
            switchCodeSearch();
            return true;
        }
        if (watched == LMssg_ && mouse->button() == Qt::LeftButton && !(mouse->modifiers() & Qt::AltModifier)) {
            auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral(" "),
                                        LMssg_->text().isEmpty() ? kMessageField : LMssg_->text(), QMessageBox::Ok,
                                        this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            // open() returns at once, so the box must live on the heap; WA_DeleteOnClose frees it
            // when it is closed.
            box->open();
            return true;
        }
        return false;
    }
    if (type == QEvent::Enter) {
        QString hint;
        if (watched == Lbl1_) hint = QStringLiteral(" コード検索  右クリック");
        else if (watched == Lbl2_) hint = QStringLiteral(" Alt+X ⇒ 検索文字⇔置換文字");
        else if (watched == CFND_[0] || watched == CFND_[1] || watched == CFND_[2]) hint = QStringLiteral(" Ctrl+F3     F5 ⇒ 全個数");
        else if (watched == CFnd4_ || watched == CFnd5_) hint = QStringLiteral(" Shift+F3");
        else if (watched == BRplc1R_) hint = QStringLiteral(" Alt+Shift+A  ⇒  全置換え");
        else if (watched == BCncl_) hint = QStringLiteral("F2  ⇒  検索⇔計算");
        else if (watched == LMsg2_) hint = QStringLiteral(" F3 [計算ウィンドウ]");
        else if (watched == this) hint = QStringLiteral("Ctrl+S  ⇒  検索⇔置換え");
        // A control without a hint of its own leaves the previous one standing.
        if (!hint.isEmpty()) LMsg2_->setText(hint);
        return false;
    }
    return false;
}

}  // namespace zevra
