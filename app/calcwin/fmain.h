// The calculation window: the program text box TFX, the data text box BxTxD,
// the picture box BxPctrF and the status lines. It builds and binds widgets
// and serves the interpreter through the Host interface.
#pragma once

#include <QMainWindow>
#include <QPoint>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "calcwin/caret_display.h"
#include "calcwin/cursor_memory.h"
#include "calcwin/label_cycles.h"
#include "calcwin/layout.h"
#include "interp/host.h"
#include "interp/interp.h"
#include "interp/paging.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QPlainTextEdit;
class QStackedWidget;

namespace zevra {

class GraphView;
class PictureCanvas;
class RunProgress;

class FMain : public QMainWindow, public Host {
    Q_OBJECT
public:
    explicit FMain(QWidget* parent = nullptr);
    ~FMain() override;

    Interp& interp() { return *interp_; }
    QPlainTextEdit* TFX() const { return TFX_; }
    QPlainTextEdit* BxTxD() const { return BxTxD_; }
    PictureCanvas* BxPctrF() const { return BxPctrF_; }
    QLabel* Lbl(int n) const { return labels_[static_cast<size_t>(n)]; }
    QLabel* LPgMssg() const { return LPgMssg_; }
    QLabel* LCrMv() const { return LCrMv_; }
    QLabel* LSrX() const { return LSrX_; }
    QLabel* LSrY() const { return LSrY_; }
    QLabel* LSrRrArLmt() const { return LSrRrArLmt_; }
    QLineEdit* TInput() const { return TInput_; }
    QMenu* programMenu() const { return programMenu_; }

    // Sets the program text (line ends LF or CR LF), shows its first page and
    // puts the caret at 0.
    void setProgramText(const QString& text);

    // Paging of TFX: page 0 while the whole text is shown, else 1..count.
    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    // Txt32KRc: gathers the full text and shows page `page` (clamped).
    bool Txt32KRc(int page);
    // The length of the text hidden before the shown page.
    int hiddenFrontLength() const { return static_cast<int>(hiddenFront_.size()); }
    // That text itself (CR LF line ends).
    const QString& hiddenFront() const { return hiddenFront_; }
    // The selection of TFX as in the full text (CR LF line ends): its
    // length, 0 without one, and its text.
    int selectionLength() const;
    QString selectedText() const;
    // Replaces the full text, showing the page shown before (or the last),
    // and marks the text changed. The caret is left to the caller.
    void replaceFullText(const QString& full);

    // The caret display: CrsrPt0, CrsrPtLn, CrsrPtShw (Lbl1, LSrX, LSrY).
    void CrsrPt0();
    void CrsrPtLn();
    void CrsrPtShw();
    const CaretState& caretState() const { return caret_; }
    // CrPtT32K: caret before the 1-based full-text character `P` (clamped).
    void CrPtT32K(double P);
    // CrPtSrch: `value` as a character number (CrPtSrTr 1) or a line (2).
    void CrPtSrch(double value, int CrPtSrTr);

    // Cursor memories.
    CursorMemories& cursorMemories() { return cursorMem_; }
    void CrsrMvJGRRc();
    void CrsrMvJGRTr();
    void selectCursorMode(QChar mode);
    void CrsrPRc();

    // The parameter input box.
    const QString& TInputSw() const { return TInputSw_; }
    double InputDX() const { return InputDX_; }
    void openInput(const QString& mode, const QString& entry);
    void InptCrMvJ_Click();
    void InptCrMvL_Click();
    void InptCrMvPage_Click();
    void closeInput();

    // Layout.
    int WndSt() const { return WndSt_; }
    LayoutSettings& layoutSettings() { return layoutSet_; }
    const LabelMetrics& labelMetrics() const { return metrics_; }
    void FrmSz(int layout, bool noStateChange);
    void FrmSzTr(int layout);
    void FrmSzOthrPg(int layout);
    // The size commands that ask for a value ("SzScrMd", "SzRtStn", ...).
    void sizeCommand(const QString& mode);

    // The window command (menu action) of that object name; window parts
    // bind the commands they carry out to it. Null for an unknown name.
    QAction* windowCommand(const char* name) const;
    // Triggers that command; false when there is none or it is disabled.
    bool runWindowCommand(const char* name);
    // A window part that serves input box modes of its own: called for
    // every edit of the entry (enter false) and for Enter (enter true);
    // returns true when the mode is its.
    using InputHandler = std::function<bool(const QString& mode, const QString& entry, bool enter)>;
    void addInputHandler(InputHandler handler) { inputHandlers_.push_back(std::move(handler)); }
    // A window part that fills names the Lbl2..Lbl4 cycles show (picture,
    // additional picture and media file names).
    void addLabelSource(std::function<void(LabelData&)> source) { labelSources_.push_back(std::move(source)); }
    // Installs a window part: a QObject child that binds commands and
    // filters events; it is deleted before the window's widgets.
    void addPart(QObject* part) { parts_.push_back(part); }

    // TFX gets the focus when it is visible and the window not minimised
    // (after a dialog, whatever its answer).
    void focusText();
    // F2 brings up the side window F2Trgt names; each side window's part
    // registers how it is brought up.
    const QString& F2Trgt() const { return F2Trgt_; }
    void setF2Trgt(const QString& name) { F2Trgt_ = name; }
    void setSubWindow(const QString& name, std::function<void()> bringUp);
    void bringUpSubWindow();

    // Refusal of a command that a later version brings.
    void notBuiltYet();
    // Headless use (batch runner, tests): the window is never shown.
    void setHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }
    // The next close is a program's end: nobody is asked about a changed
    // text, a recovery copy keeps it.
    void endWithoutAsking() { endWithoutAsking_ = true; }

    // The start-position commands (also Ctrl+S and a click on LPgMssg).
    void PgCrsrStON_Click();
    void PgCrsrStOFF_Click();

    // Host
    void setLabel(int n, const QString& text) override;
    QString label(int n) const override;
    void setLabelColour(int n, uint32_t colour) override;
    PictureBox& picture() override;
    QString dataText() const override;
    void setDataText(const QString& text) override;
    void appendDataText(const QString& text) override;
    qsizetype dataTextLength() const override;
    bool dataVisible() const override;
    void setDataVisible(bool visible) override;
    QString programText() override;
    int caret() const override;
    void setCaret(int pos0) override;
    bool programTextVisible() const override;
    void letEventsRun() override;
    void continueLater(std::function<void()> step) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void setPointer(Pointer pointer) override;
    void showWindow() override;
    void focusAfterRun(bool wantTextFocus) override;
    void runHalted() override;
    void runFinished() override;
    void runStarted() override { emit started(); }
    void TxtFOpnTr(const QString& name) override;
    void TxtBxClr() override;
    void resetTextSettings() override;
    void resetPictureSettings() override;
    void FrmSz(int layout) override { FrmSz(layout, false); }
    void hideUntil(double wakeMs) override;
    void showNow() override;
    void sendKeys(const QString& keys) override;
    void showDataBox(bool visible) override;
    void endProgram() override;
    void caretCommand(const QString& code, double x) override;
    void applySetting(const QString& key) override;

signals:
    void halted();
    void finished();
    void started();
    // A live setting changed (the settings command, a program reset); the
    // side windows apply the ones they hold.
    void settingApplied(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createWidgets();
    void createActions();
    void createMenus();
    void createWindowCommands();
    void setCaptions();
    void applyColours();
    void onTextChanged();

    // Run settings: choice `c` of setting `s` (indexes into runSettings()).
    void chooseRunSetting(size_t s, size_t c);
    void refreshRunSettingChecks();

    // The window's own key handler, ahead of the focused control. Returns
    // true when the key is used up.
    bool FMain_KeyDown(QKeyEvent* key);
    bool TFX_KeyDown(QKeyEvent* key);
    bool TInput_KeyDown(QKeyEvent* key);
    bool escapeKey();
    void stopKeys();
    bool labelClick(QObject* watched, QMouseEvent* mouse);
    LabelData labelData() const;
    // Middle-button drag over the text box or the output area scrolls TFX;
    // true for the middle-button clicks it takes from the text boxes.
    bool middleDrag(QObject* watched, QEvent* event);
    void pageKey(int key, bool caretToEnd);

    // Paging and caret helpers.
    QString boxTextFull() const;  // the shown page with CR LF line ends
    void showSplit(const PageSplit& split, bool newText = false);
    void refreshCaret();
    void setBoxCaret(int boxPos);
    void inputEnter();
    void sizeEntered(const QString& mode, const QString& entry);
    void inputEdited(const QString& entry);
    void applyLayout();
    void syncLayoutSettings(bool toProgram);

    std::unique_ptr<Interp> interp_;
    QPlainTextEdit* TFX_ = nullptr;
    QPlainTextEdit* BxTxD_ = nullptr;
    PictureCanvas* BxPctrF_ = nullptr;
    QStackedWidget* outputArea_ = nullptr;
    std::array<QLabel*, 13> labels_{};  // Lbl1..Lbl12 at 1..12
    QLabel* LPgMssg_ = nullptr;
    QLabel* LCrMv_ = nullptr;
    QLabel* LSrRrArLmt_ = nullptr;
    QLabel* LSrX_ = nullptr;
    QLabel* LSrY_ = nullptr;
    QLineEdit* TInput_ = nullptr;
    QPushButton* BEnd_ = nullptr;

    // The full text of TFX is hiddenFront_ + the shown page + hiddenBack_
    // (CR LF line ends in the hidden parts).
    QString hiddenFront_, hiddenBack_;
    int page_ = 0;
    int pageCount_ = 1;
    bool loadingPage_ = false;  // page loads are not edits
    bool repagePending_ = false;  // a text that outgrew its page is paged next
    CaretState caret_;
    CursorMemories cursorMem_;
    QString L1Cptn_;            // the caption Lbl1 alternates with
    bool lbl1ShowsCaption_ = false;
    std::array<LabelCycle, 5> labelCycles_{};  // Lbl2..Lbl4 at 2..4
    QPoint lastTextMove_, lastOutputMove_;     // the previous mouse move over TFX / the output area
    int InsrtKy_ = 0;
    Qt::KeyboardModifiers modifiers_;  // held at the last key or mouse press
    QString F2Trgt_;
    std::map<QString, std::function<void()>> subWindows_;
    QString TInputSw_;
    double InputDX_ = 0;

    int WndSt_ = kLayoutStandard;
    int WndwStBfr05_ = kLayoutStandard;
    int WndwStBfr234_ = kLayoutMaximum;
    LayoutSettings layoutSet_;
    LabelMetrics metrics_;
    bool layingOut_ = false;
    std::vector<QLabel*> statusRow_;  // the top row, left to right

    QMenu* programMenu_ = nullptr;
    std::vector<QMenu*> runSettingMenus_;                  // by setting
    std::vector<std::vector<QAction*>> runSettingActions_;  // by setting, choice
    QAction* KroStVB_ = nullptr;
    QAction* KroStDll_ = nullptr;
    QAction* PrgrmINI_ = nullptr;
    QAction* DtFlRc_ = nullptr;
    QAction* DtClpBRc_ = nullptr;
    QAction* DtDTxtBoxRc_ = nullptr;
    QMenu* cursorMenu_ = nullptr;
    QMenu* sizeMenu_ = nullptr;
    QMenu* shareMenu_ = nullptr;
    QMenu* toolMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    std::vector<QAction*> windowCommands_;  // the commands of the window's own menus
    GraphView* graphView_ = nullptr;        // one of parts_
    RunProgress* runProgress_ = nullptr;    // one of parts_
    bool headless_ = false;
    bool endWithoutAsking_ = false;
    // Window parts that filter this window's events; deleted before the
    // window's widgets (see the destructor).
    std::vector<QObject*> parts_;
    std::vector<InputHandler> inputHandlers_;
    std::vector<std::function<void(LabelData&)>> labelSources_;
};

// Converts between positions in the full text (line ends CR LF, as the
// program counts them) and positions in the text box (line ends LF).
int toBoxPosition(const QString& boxText, int pos0);
int fromBoxPosition(const QString& boxText, int boxPos);

}  // namespace zevra
