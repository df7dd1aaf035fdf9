// The text files and text memories of the calculation window: the file
// menus with their dialogs, loading and saving the text box, the data text
// box and the memories, the exchange of the two text boxes, the external
// editor, the command-line file, and the window operations that the control
// command "%" needs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

#include "interp/control.h"

class QMenu;

namespace zevra {

class FMain;
class Interp;
struct Fault;

// The file named on the command line, taken apart.
struct CommandLineFile {
    QString shown;           // the whole line, for Lbl3
    QString name;            // empty when the line names nothing
    int layout = -1;         // the digit before "#", -1 without "#"
    bool autoStart = false;  // "*": run on the engine once loaded
    int kind = -10;          // FlKndTr of the name
};
CommandLineFile parseCommandLine(const QString& line);

// One keystroke of the "SK" key text.
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
// "{ENTER}", "{TAB}", "{F5}" ... name keys, "~" is Enter, "+", "^" and "%"
// hold Shift, Ctrl and Alt for the next key, "{+}" and the like are the
// characters themselves. An unknown "{...}" yields nullopt.
std::optional<QList<KeyStroke>> parseSendKeys(const QString& keys);

class TextFiles : public QObject {
    Q_OBJECT
public:
    explicit TextFiles(FMain& window);

    enum class Dialog { OpenText, SaveText };
    // Chooses a file: nullopt when cancelled. Tests replace it; by default
    // the platform's file dialog asks.
    std::function<std::optional<QString>(Dialog, const QString& folder, const QString& name)> chooseFile;
    // Asks OK/Cancel with the text; true for OK.
    std::function<bool(const QString& question)> confirm;
    // Asks whether the changed text is to be saved first.
    enum class SaveChoice { Save, Discard, Cancel };
    std::function<SaveChoice(const QString& question)> askToSave;
    // Asks whether a file with bytes that are not CP932 is to be opened with
    // them replaced; the question names the first such byte. True for yes.
    std::function<bool(const QString& question)> askToOpenReplaced;

    // Before the text of TFX is replaced or the window closes: true when the
    // text is unchanged, was saved, or the user gave its changes up; false
    // (nothing done) when the user cancelled or the save failed.
    bool changesSettled();
    // Keeps a copy of a changed text where the program keeps its data, for
    // an end the user did not confirm (a program's "%E", the session's end).
    // Returns the copy's path, empty when nothing was written.
    QString writeRecoveryCopy();

    // Menu commands.
    void FlTxtOpn_Click();  // F5: open in the text dialog folder
    void TxtFlOpn_Click();  // F7: open in the program dialog folder
    void FlTxtSvNm_Click();
    void FlTxtSv_Click();
    void TxtFlSv_Click();   // F6
    void TxtFlOpnMCmDlg(int n);
    void TxtSvMCmDlg(int n);
    void MRcTxt(int n);
    void TxtM0Cpy(int n);
    void MShwTxt(int n);
    void MmryTxtShw_Click();   // Ctrl+T: asks for the memory in the input box
    void MmryDTxtShw_Click();
    void TxBxAllPgClpBRc_Click();
    void TxBxRcClpBData_Click();
    void DtTxtExchngTxt_Click();  // Alt+X
    void DtTxtBxVw_Click(bool visible);
    void DtTxtClrMenu_Click();
    void TxtBxClrTr_Click();
    void TxtMINITr_Click();
    void EDIT_Click();

    // Loads a text file into the text box; a fault is reported under `proc`.
    void openText(const QString& name, const QString& proc);
    // Saves the full text of the text box (with its bookkeeping).
    void TxtFSvTr(const QString& name);

    // The command-line file: stage 0 prepares and lays the window out,
    // stage 1 opens the file.
    void setCommandLine(const CommandLineFile& file);
    void LoadCmmndTr(int stage);
    // The command line chose the layout at start (a layout digit, or the
    // layout of its file's kind).
    bool commandLineLaidOut() const { return commandLineLaidOut_; }

    // "V0": the window is hidden until this millisecond clock value; 0 when shown.
    double wakeTime() const { return wakeMs_; }
    void timer5Tick(double nowMs);

    // The file and text menus of the menu bar.
    void buildMenus();

    // The window commands of the control command (see Host).
    // `replaceInvalid`: bytes that are not CP932 are shown as U+FFFD; the
    // text then counts as changed, as it differs from the file.
    void TxtFOpnTr(const QString& name, bool replaceInvalid = false);
    void TxtBxClr();
    void resetTextSettings();
    void resetPictureSettings();
    void hideUntil(double wakeMs);
    void showNow();
    void sendKeys(const QString& keys);
    void showDataBox(bool visible);
    void endProgram();
    void caretCommand(const QString& code, double x);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A fault of a file operation: a missing or unreadable file is only
    // noted; anything else is reported under `proc`.
    void fileFault(const Fault& f, const QString& proc, const QString& readerProc);
    std::optional<QString> ask(Dialog kind, const QString& folder, const QString& name, const QString& proc);
    void openInto(const QString& folder, bool programDialog);
    // TxtFOpnTr of a file the user chose; a file that is not CP932 may be
    // opened with its bad bytes replaced. Faults are reported under `proc`;
    // true when the text box holds the file.
    bool loadText(const QString& name, const QString& proc);

    FMain& w_;
    Interp& in_;
    TextFileState& f_;
    CommandLineFile commandLine_;
    QTimer timer5_;
    double wakeMs_ = 0;
    bool confirmOverwrite_ = false;
    bool commandLineLaidOut_ = false;
};

// Creates the window part, hands it to the interpreter and adds its menus.
// Called once from the window's constructor.
TextFiles* installTextFiles(FMain& window);
TextFiles* textFiles(FMain& window);

// The program's command line (the arguments after the program name) at
// start-up: examined, laid out and opened.
void openCommandLineFile(FMain& window, const QStringList& arguments);

}  // namespace zevra
