// The calculation window: the program text box TFX, the data text box BxTxD,
// the picture box BxPctrF and the status lines. It builds and binds widgets
// and serves the interpreter through the Host interface.
#pragma once

#include <QMainWindow>

#include <array>
#include <memory>
#include <vector>

#include "interp/host.h"
#include "interp/interp.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;

namespace zevra {

class PictureCanvas;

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
    QMenu* programMenu() const { return programMenu_; }

    // Sets the program text (line ends LF or CR LF) and puts the caret at 0.
    void setProgramText(const QString& text);
    // Headless use (batch runner, tests): the window is never shown.
    void setHeadless(bool headless) { headless_ = headless; }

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

signals:
    void halted();
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createWidgets();
    void createActions();
    void createMenus();
    void setCaptions();
    void applyColours();
    void onTextChanged();

    // Run settings: choice `c` of setting `s` (indexes into runSettings()).
    void chooseRunSetting(size_t s, size_t c);
    void refreshRunSettingChecks();

    // The window's own key handler, ahead of the focused control. Returns
    // true when the key is used up.
    bool FMain_KeyDown(QKeyEvent* key);
    bool escapeKey();
    void stopKeys();

    std::unique_ptr<Interp> interp_;
    QPlainTextEdit* TFX_ = nullptr;
    QPlainTextEdit* BxTxD_ = nullptr;
    PictureCanvas* BxPctrF_ = nullptr;
    QStackedWidget* outputArea_ = nullptr;
    std::array<QLabel*, 13> labels_{};  // Lbl1..Lbl12 at 1..12
    QLabel* LPgMssg_ = nullptr;

    QMenu* programMenu_ = nullptr;
    std::vector<QMenu*> runSettingMenus_;                  // by setting
    std::vector<std::vector<QAction*>> runSettingActions_;  // by setting, choice
    QAction* KroStVB_ = nullptr;
    QAction* KroStDll_ = nullptr;
    QAction* PrgrmINI_ = nullptr;
    QAction* DtFlRc_ = nullptr;
    QAction* DtClpBRc_ = nullptr;
    QAction* DtDTxtBoxRc_ = nullptr;
    bool headless_ = false;
};

// Converts between positions in the full text (line ends CR LF, as the
// program counts them) and positions in the text box (line ends LF).
int toBoxPosition(const QString& boxText, int pos0);
int fromBoxPosition(const QString& boxText, int boxPos);

}  // namespace zevra
