// The host interpreter: run control, the main loop FXPG and the error report.
// The command families live in their own files and work on this object.
#pragma once

#include <QString>

#include <array>
#include <memory>

#include "interp/blocks.h"
#include "interp/control.h"
#include "interp/engine_loop.h"
#include "interp/graph.h"
#include "interp/host.h"
#include "interp/operand_cache.h"
#include "interp/messages.h"
#include "interp/run_timers.h"
#include "interp/state.h"
#include "settings/settings_model.h"

namespace zevra {

// A run-time fault: an operation the platform refused. Caught by the
// procedure that reports it; `number` is one of the fault numbers the error
// report tells apart (6 overflow, 5 bad argument, 9 index out of range,
// 7 out of memory, 11 emergency stop, 52/53/75/76 file faults).
struct Fault {
    int number;
    QString text;
};

[[noreturn]] void throwFault(int number);
QString faultText(int number);

// Faults 52, 53, 75 and 76 (bad file name, file not found, access, path not
// found) are shown in Lbl2 with kFileNotFound or kFolderNotFound where
// they happen.
inline bool isFileSystemFault(int number) {
    return number == 52 || number == 53 || number == 75 || number == 76;
}

// The text-file readers: a fault 62 reported under one of their names is a
// file that is no text in the code page, and says so.
inline const QString kTxtFOpn = QStringLiteral("TxtFOpn");
inline const QString kTxtFMOpn = QStringLiteral("TxtFMOpn");
inline bool isTextFileReader(const QString& proc) { return proc == kTxtFOpn || proc == kTxtFMOpn; }

class Interp {
public:
    explicit Interp(Host& host);

    Host& host;
    std::unique_ptr<Blocks> blocks;
    Blocks& b;
    RunState run;
    ErrorState err;
    ProgramSettings set;
    std::array<TextMemory, 4> TxtM;
    ControlState control;  // the control command "%" and the text files
    GraphState graph;
    SettingsModel settings;  // KRO.INI: default, loaded and live values
    EngineState engine;
    RunTimers timers{*this};  // the window timers and the T timers' state
    OperandCache operands;    // operands read from PgTxt, by position

    // Program text access; positions are 1-based, past the end gives 0.
    QChar at(int pos1) const {
        return pos1 >= 1 && pos1 <= run.PgLen ? run.PgTxt[pos1 - 1] : QChar(0);
    }
    QChar next() const { return at(run.PgPt + 1); }
    bool pastEnd(int pos1) const { return pos1 > run.PgLen; }

    void pushY() { b.Y() = b.X(); }

    // A program error found by a command: the loop leaves and reports it.
    void fail(const QString& text, ErrKind kind, const QString& proc);
    bool failed() const { return err.pending; }

    // Start command of F11 (engine = false) and F12 (engine = true).
    void startCommand(bool engine);
    void KroStVBTr();
    void KroStDllTr();
    bool PgStTr1();
    void PgStTr2();
    void PgStINI();
    void TxtPgRc(const QString& fullText);
    void PgEndTr();
    void PgOfTr();
    void HltTr();
    void HltOfTr();
    void PgINI();
    // Esc while a run is active: a halt request.
    void haltRequest();
    // A slice of the run is scheduled: a halt requested now happens there.
    bool slicePending() const { return sliceActive; }
    // StrtINI, the common start step of an interactive command; false (and
    // nothing done) while another command is busy.
    bool StrtINI() {
        if (run.TrBsy) return false;
        if (run.PgON == 0 && err.ErCd == 10000) host.picture().clear();
        err.ErCd = 0;
        run.StpRq = 0;
        run.TrBsy = true;
        host.setLabelColour(2, set.LblClr);
        return true;
    }

    // ---- calls of the windows: the only way they change run and error state ----

    // Reports `text` (a window's own error) through the common error report
    // under `proc`; `loadingIni` while the configuration file is read at
    // start-up.
    void report(const QString& text, ErrKind kind, const QString& proc, bool loadingIni = false);
    // Reports platform fault `number` with its description under `proc`.
    void reportFault(int number, const QString& text, const QString& proc);
    // Shift+Ctrl+Alt or Ctrl+Alt+Space: ends any run and reports the stop.
    void emergencyStop(const QString& proc);
    // The stop keys: ends a run and frees the busy flag.
    void stopKeys();
    // Esc; false when there is nothing for it to do (no run).
    bool escapeKey();
    // The file dialog of a command was cancelled (ErCd 32755).
    void dialogCancelled() { err.ErCd = 32755; }
    // A start-up or reload step that shows no report leaves no error code.
    void forgetErrorCode() { err.ErCd = 0; }
    // A writing fault of the configuration file: the code of a missing file.
    void noteIniMissing() { err.ErCd = 53; }
    // The configuration file is read anew: no command is busy, and the
    // engine library is bound again at its next run.
    void settingsReloading() {
        run.TrBsy = false;
        run.DLLSt = -1;
    }
    // The text of TFX changed since it was opened or saved (TFXChng).
    void setTextChanged(bool changed) { run.TFXChng = changed ? 1 : 0; }
    bool textChanged() const { return run.TFXChng != 0; }
    // Alt+Z: the run clock of Lbl3 starts again.
    void restartRunClock() { run.TKro_PgSt = nowMs(); }
    // The data text box took `text` as its whole content, named `name`
    // (the exchange of the two text boxes); returns the old name.
    QString takeDataText(const QString& text, const QString& name);

    // Error report.
    void ErrEXE(ErrKind kind);
    void ErrINI(const QString& report);
    void buildFaultDescription();
    void setFault(int number, const QString& text);

    // The run is halted by a halt command of the program (not by a key).
    bool codeHalt() const { return isCodeHalt(run.HLTON); }

    // Text shown for refusals during a run.
    void PgOfShw0();
    void PgHltShw0();

    double nowMs() const;
    // Where the running graph section starts in the text (0 outside one):
    // engine positions inside a section count from the section's start.
    int graphSectionOffset() const { return run.GrfTr == 1 ? engine.GrfStDll : 0; }
    QString runSummary() const;
    // While a run goes on: the interpreter, the seconds since the start
    // (tenths) and the command counts so far, "VB  1.5s  DLL0  VB123456".
    QString runProgress() const;

private:
    friend class EngineLoop;  // the engine loop drives runs like the host loop does
    bool startOwnsBusy = false;  // the start command set TrBsy for this run
    bool sliceActive = false;    // a continuation of the run is scheduled
    unsigned runId = 0;
    int errorPosition = 0;       // P of the report being shown          // tells continuations of an older run apart

    enum class Slice { Done, Yield };
    Slice FXPG(bool continuing);
    // Tested after every command. PgON 3: the run has ended ("E") while a
    // timer stays armed.
    bool loopShouldReturn() const {
        return err.ErCd != 0 || run.DLLTr == 1 || run.PgON == 0 || run.PgON == 3 || run.haltPending();
    }
    void runHost(bool continuing);
    void afterHostRun();
    void finishStartCommand();
    void dispatch();
    void dispatchSecond();
    void endOfTextReached();
};

}  // namespace zevra
