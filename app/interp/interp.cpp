#include "interp/interp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/private_folder.h"
#include "interp/paging.h"

#include <QDir>

#include "common/numfmt.h"
#include "interp/cached_commands.h"
#include "interp/comm_link.h"
#include "interp/destinations.h"
#include "interp/flow.h"
#include "interp/memory.h"
#include "interp/output.h"
#include "interp/timer.h"

namespace zevra {

namespace {
const QString kRunning = QStringLiteral("プログラム実行中");
const QString kProgramOff = QStringLiteral("Program Off");
const QString kResumeKeys = QStringLiteral("  再開 ⇒ F11, F12");
const QString kTimerResume = QStringLiteral("Tm 再開 ⇒ F11, F12");
const QString kProgramReset = QStringLiteral("プログラムを初期化");

}  // namespace

Interp::Interp(Host& h) : host(h), blocks(std::make_unique<Blocks>()), b(*blocks) {
    set.programFolder = QDir::currentPath() + "/";
    set.TmpDr = set.TmpDrI = privateTempFolder();
}

// The monotonic tick of the clock: run times and wake times are differences
// of it, unaffected by changes of the wall clock.
double Interp::nowMs() const { return static_cast<double>(timers.clock().tickMs()); }

void Interp::fail(const QString& text, ErrKind kind, const QString& proc) {
    if (err.pending) return;  // the first error found is the one reported
    err.pending = true;
    err.ErMsgTx = text;
    err.ErKind = kind;
    err.ErProc = proc;
}

void Interp::PgOfShw0() {
    host.setLabel(2, kNeedEnd);
    host.setLabel(4, kNeedEnd);
}

void Interp::PgHltShw0() {
    host.setLabel(2, kNeedEndOrHalt);
    host.setLabel(4, kNeedEndOrHalt);
}

// ---- start ---------------------------------------------------------------

void Interp::startCommand(bool engine) {
    if (run.TrBsy) {
        // The run that this command started holds the flag while it goes
        // on: the key is refused, and says why.
        if (startOwnsBusy && run.PgON > 0 && run.HLTON == Halt::None) {
            host.setLabel(2, kRunning);
            host.setLabel(4, kRunning);
        }
        return;
    }
    step = {};
    startOrResume(engine);
}

void Interp::stepCommand(int commands, int stopBefore1) {
    if (run.TrBsy) {
        startCommand(false);  // says why it is refused
        return;
    }
    if (run.PgON > 0 && run.HLTON != Halt::None && !isHostHalt(run.HLTON)) {
        PgOfShw0();
        return;
    }
    if (run.PgON > 0 && (run.HLTON == Halt::None || timers.enabled(2))) {
        startOrResume(false);  // shows that a run is active
        return;
    }
    step = {true, std::max(0, commands), std::max(0, stopBefore1), 0};
    startOrResume(false);
}

bool Interp::stepHaltBefore(int pos1) {
    if (step.stopBefore1 <= 0) return false;
    const int last = std::exchange(step.lastStart1, pos1);
    if (last <= 0) return false;
    return pos1 >= step.stopBefore1 && (pos1 == step.stopBefore1 || last < step.stopBefore1);
}

void Interp::startOrResume(bool engine) {
    if (run.PgON > 0) {
        if (run.HLTON == Halt::None || timers.enabled(2)) {
            host.setLabel(2, kRunning);
            host.setLabel(4, kRunning);
        } else {
            HltOfTr();
        }
        return;
    }
    if (err.ErCd == 10000) host.picture().clear();
    run.PgStCntrl = -1;
    run.TrBsy = true;
    startOwnsBusy = true;
    if (engine)
        KroStDllTr();
    else
        KroStVBTr();
    if (!sliceActive) finishStartCommand();
}

void Interp::finishStartCommand() {
    if (!startOwnsBusy) return;
    startOwnsBusy = false;
    host.focusAfterRun(set.EndCr != 0 || set.HltCr != 0);
    run.TrBsy = false;
}

void Interp::KroStVBTr() {
    try {
        run.CallName = "VB";
        bool resume = false;
        if (run.PgStCntrl < 0) {
            if (run.DllStVBTr == 1) {
                run.DllStVBTr = 0;
                resume = true;
            } else if (isHostHalt(run.HltOff)) {
                host.setLabel(2, QString());
                run.StpRq = 0;
                run.HltOff = Halt::None;
                run.PgPt = run.PgPtINI + 1;
                resume = true;
            }
        }
        if (!resume) {
            run.VBDLLTr = "VB";
            run.DLLSt = 0;
            run.DLLTr = 0;
            if (!PgStTr1() || run.PgTxt.isEmpty()) return;
            PgStTr2();
            if (set.PgStP == 1) run.PgPt = host.caret() + 1;
            if (run.PgStCntrl >= 0) {
                if (!timerStartPosition(*this)) return;
                run.PgStCntrl = -2;
            }
        }
        runHost(false);
    } catch (const Fault& f) {
        setFault(f.number, f.text);
        err.ErProc = "KroStVBTr";
        ErrEXE(ErrKind::OnEr);
    }
}

void Interp::KroStDllTr() { EngineLoop::KroStDllTr(*this); }

bool Interp::PgStTr1() {
    PgStINI();
    reportedErrorPos1 = 0;
    const QString full = host.programText();
    if (full.isEmpty()) {
        run.PgTxt.clear();
        operands.clear();
        run.PgLen = 0;
        return true;
    }
    TxtPgRc(full);
    if (run.PgTxt.isEmpty()) return true;
    run.PgPt = 1;
    run.KroDt.clear();
    run.dataToFile = 0;
    b.LReg[kro::kStepCount] = 0;
    b.DReg[kro::kRegEngineCount] = 0;
    b.DllCtl[kro::kCtlFirstIndex] = 0;
    run.FXPGC0 = run.FXPGC1 = 0;
    run.FXPGC2 = 0;
    b.DllReg.fill(0);
    run.TFXChng = 0;
    run.StartPt = host.caret();
    return true;
}

void Interp::TxtPgRc(const QString& fullText) {
    const int cut = fullText.indexOf(QStringLiteral(":E"), 0, Qt::CaseInsensitive);
    run.PgTxt = cut < 0 ? fullText : fullText.left(cut);
    run.PgLen = static_cast<int>(run.PgTxt.size());
    operands.clear();
    b.PgByt.assign(static_cast<size_t>(run.PgLen) + kro::kBytePadding, 0);
    b.GrfByt.assign(static_cast<size_t>(run.PgLen) + kro::kBytePadding, 0);
}

void Interp::PgStINI() {
    run.RtnStk.fill(0);
    b.DllRtnStk.fill(0);
    std::fill(b.PgByt.begin(), b.PgByt.end(), 0);
    std::fill(b.GrfByt.begin(), b.GrfByt.end(), 0);
    run.StpRq = 0;
    err.ErCd = 0;
    err.ErMsgTx.clear();
    err.pending = false;
    err.faultDescription.clear();
    err.faultSeen = 0;
    err.faultNumber = 0;
    err.ErrYPt = 25;
    run.PgON = run.PgOFF = run.PgSt = run.PgEnd = 0;
    b.DllCtl[kro::kCtlStopWord] = 0;
    run.HltKey = 0;
    run.EEnd = 0;
    run.HLTON = run.HltOff = Halt::None;
    run.CallN = 0;
    run.CNo = 0;
    run.Ch4XD = run.Ch4PM = u' ';
    run.GrfTr = 0;
    run.TmrErr = 0;
    run.LblTrSw = 0;
    run.DllStVBTr = 0;
    b.DllEr[kro::kErCommand] = b.DllEr[kro::kErFound] = 48;
    run.PrntPtX = 4;
    b.GrfPrm[kro::kGrfColour] = set.drawColour;
    b.GrfPrm[kro::kGrfSecondColour] = set.secondColour;
    host.picture().setForeColour(set.drawColour);
    host.picture().setScale(0, 0, 4000, 2000);
    b.LX() = 0;
    b.X() = run.DLLSt == 1 ? 0.001 : 0.1;
    for (int n = 1; n <= 4; ++n) host.setLabelColour(n, set.LblClr);
    for (int n : {2, 3, 4, 6, 7, 8}) host.setLabel(n, QString());
}

void Interp::PgStTr2() {
    ++runId;
    run.PgSt = 1;
    run.PgON = 1;
    host.setPointer(Host::Pointer::Busy);
    host.setLabel(3, run.CallName);
    run.TKro_PgSt = nowMs();
    host.runStarted();
}

// ---- the main loop -------------------------------------------------------

void Interp::runHost(bool continuing) {
    const Slice slice = FXPG(continuing);
    if (slice == Slice::Yield) {
        sliceActive = true;
        const unsigned id = runId;
        host.continueLater([this, id] {
            if (id != runId) return;  // a newer run has replaced this one
            runHost(true);
        });
        return;
    }
    sliceActive = false;
    step = {};
    afterHostRun();
    if (continuing) finishStartCommand();
}

void Interp::afterHostRun() {
    if (err.ErCd != 0) return;
    if (run.HLTON != Halt::None && run.PgON > 0) HltTr();
}

Interp::Slice Interp::FXPG(bool continuing) {
    try {
        if (!continuing) {
            run.VBDLLTr = "VB";
            if (run.LblTrSw == 0 && !LblTr(*this)) {
                ErrEXE(err.ErKind);
                return Slice::Done;
            }
            run.endOfData = false;
            run.PgPt -= 1;
        } else if (loopShouldReturn()) {
            return Slice::Done;
        }
        const bool hostRun = run.CallName == "VB";
        // Serving the engine, the yield comes after the one command: Yield
        // then means "done, let events run before the engine goes on".
        bool engineYieldDue = false;
        bool settled = false;  // the end test has found the run going on
        const bool stepping = step.active && hostRun;
        int pgPt = run.PgPt;   // PgPt as the last command left it
        // What the loop reads of the text and the cache, taken again after
        // every command read from the text (it may set either).
        const QChar* text = nullptr;  // 1-based, within PgLen
        int length = 0;
        const int32_t* starts = nullptr;
        const OperandCache::Entry* table = nullptr;
        CommandStarts commandStarts{};
        const auto takeText = [&] {
            text = run.PgTxt.constData() - 1;
            length = run.PgLen;
            starts = operands.commandStarts(reinterpret_cast<const char16_t*>(text), length);
            table = operands.table(length);
            commandStarts = {starts, length};
        };
        takeText();
        for (;;) {
            if (settled && hostRun && !stepping && table && run.EEnd == 0) {
                // A stretch of commands carried out from the cache, as many
                // as can run before the step counts call for a fold or a
                // yield: nothing but those counts (kept here and added at
                // the end) is looked at between them. The first command
                // that is not in the cache or meets an error goes to the
                // steps below, from where it starts.
                const int budget = std::min(set.OtCnt - 1 - run.FXPGC1, 10000 - run.FXPGC0);
                int done = 0;
                int p = commandStarts.after(pgPt);  // each command finds where the next starts
                while (done < budget && p >= 1 && p <= length) {
                    const OperandCache::Entry* e = OperandCache::inTable(table, p);
                    if (!e) break;
                    // No command here sets EEnd: none ends the run.
                    const int next = runCachedCommand(*this, *e, commandStarts);
                    if (next <= 0) break;
                    p = next;
                    ++done;
                }
                if (done > 0) pgPt = run.PgPt;
                run.FXPGC1 += done;
                run.FXPGC0 += done;
            }
            if (++run.FXPGC1 >= set.OtCnt) {
                // The count is folded into FXPGC2 in host runs as well, so
                // it never overflows; the sum is the same.
                run.FXPGC2 += run.FXPGC1;
                run.FXPGC1 = 0;
                if (!hostRun) engineYieldDue = true;
            }
            // Blanks are passed by the table of command starts.
            int p = pgPt + 1;
            if (p >= 1 && p <= length) p = starts[p];
            run.PgPt = pgPt = p;
            // PgCh is the command's letter for the commands read from the
            // text; those carried out from the cache know theirs.
            const auto letter = [&] { return p >= 1 && p <= length ? text[p] : QChar(0); };
            if (p > length) {
                run.PgCh = letter();
                run.PgPt -= 1;
                run.FXPGC1 -= 1;
                endOfTextReached();
                return Slice::Done;
            }
            if (stepping && stepHaltBefore(p)) [[unlikely]] {
                // Halted before this command: a resume starts with it.
                run.PgCh = letter();
                run.PgPt -= 1;
                run.FXPGC1 -= 1;
                run.HLTON = Halt::FrmKey;
                return Slice::Done;
            }
            // A command read before is carried out from its cache entry.
            const OperandCache::Entry* cached = table ? OperandCache::inTable(table, p) : nullptr;
            const int ran = cached ? runCachedCommand(*this, *cached, commandStarts) : kNotRun;
            if (ran > 0) [[likely]] {
                pgPt = run.PgPt;
            } else {
                run.PgCh = letter();
                if (ran == kNotRun) dispatch();
                pgPt = run.PgPt;
                takeText();
                if (err.pending) {
                    ErrEXE(err.ErKind);
                    return Slice::Done;
                }
            }
            if (stepping && step.commands > 0 && --step.commands == 0 && run.PgON == 1 && !run.haltPending())
                [[unlikely]]
                run.HLTON = Halt::FrmKey;
            if (hostRun) {
                if (run.FXPGC0 == 10000) {
                    run.FXPGC0 = 0;
                    return Slice::Yield;
                }
                ++run.FXPGC0;
            }
            // A command carried out from the cache changes nothing the
            // test looks at, once it has found the run going on (a single
            // step may halt after it, though).
            if (ran > 0 && settled && !stepping) continue;
            if (loopShouldReturn()) return engineYieldDue ? Slice::Yield : Slice::Done;
            settled = true;
        }
    } catch (const Fault& f) {
        setFault(f.number, f.text);
        if (err.ErProc.isEmpty()) err.ErProc = "FXPG";
        if (isFileSystemFault(f.number)) {
            set.TmpDr = set.TmpDrI = set.programFolder;
            err.ErMsgTx = kTmpDrReset;
            ErrEXE(ErrKind::ErMsg);
        } else {
            ErrEXE(ErrKind::OnEr);
        }
    }
    return Slice::Done;
}

void Interp::endOfTextReached() {
    run.PrntPtX = 4;
    PrntC(*this);
    printXLine(*this);
    run.EndPt = run.PgPt;
    PgEndTr();
}

// ---- end, stop, halt, resume ----------------------------------------------

QString Interp::runSummary() const {
    const double engineCount = b.LReg[kro::kStepCount] + b.DReg[kro::kRegEngineCount];
    return fmtG(run.DfTmKro) + "s  DLL" + fmtG(engineCount) + "  VB" +
           fmtG(run.FXPGC1 + run.FXPGC2);
}

QString Interp::runProgress() const {
    const double seconds = std::floor((nowMs() - run.TKro_PgSt) / 100) / 10;
    const double engineCount = b.LReg[kro::kStepCount] + b.DReg[kro::kRegEngineCount];
    return run.CallName + "  " + fmtG(seconds) + "s  DLL" + fmtG(engineCount) + "  VB" +
           fmtG(run.FXPGC1 + run.FXPGC2);
}

void Interp::PgEndTr() {
    if (err.ErCd == 0) {
        host.letEventsRun();
        run.TKro_PgEnd = nowMs();
        run.DfTmKro = (run.TKro_PgEnd - run.TKro_PgSt) / 1000;
        host.setPointer(Host::Pointer::Normal);
        run.RunSum = runSummary();
        QString kind;
        int endPos = run.EndPt;
        if (run.EEnd == 1) {
            kind = "E";
            endPos = run.EndPt - 1;
        } else if (run.PgOFF == 2) {
            kind = "PgOFF";
        } else {
            kind = "PgEnd";
        }
        host.setLabel(3, kind + " (" + run.VBDLLTr + ")  " + run.RunSum);
        host.letEventsRun();
        endPos = std::max(0, endPos);
        if (set.EndCr == 1)
            host.setCaret(run.StartPt);
        else if (set.EndCr == 2)
            host.setCaret(endPos);
        run.DLLSt = -1;
        run.PgSt = 0;
        run.PgOFF = 0;
        run.HltKey = 0;
        run.HLTON = run.HltOff = Halt::None;
        run.DllStVBTr = 0;
        run.PgLen = 0;
        if (set.KroRc == 1) host.setClipboardText(fmtG(b.X()));
        if (!err.pending && !run.KroDt.isEmpty() && run.dataToFile != 0 && run.DfTmKro >= 100)
            DtFlRcTr(*this);
    }
    b.DllCtl[kro::kCtlStopWord] = 0;
    run.PgON = run.PgON == 2 ? 3 : 0;
    if (run.PgON == 0) host.runFinished();
}

void Interp::PgOfTr() {
    stepTimerOff(*this);
    run.PgOFF = 2;
    run.EndPt = host.caret();
    PgEndTr();
    host.setLabel(2, kProgramOff);
}

void Interp::stopKeys() {
    run.TrBsy = false;
    if (run.PgON > 0) PgOfTr();
}

bool Interp::escapeKey() {
    switch (run.PgON) {
        case 0:
            return false;
        case 1:
            // A halt command already holds the run: Esc adds nothing.
            if (isCodeHalt(run.HLTON))
                run.StpRq = 0;
            else
                haltRequest();
            return true;
        default:
            // Waiting on a timer: Esc halts at once when the step timer runs.
            // While a slice of the run is still to come, that slice halts
            // on the request; halting here as well would halt twice.
            if (run.Tmr2Sw != 0) {
                if (slicePending()) {
                    haltRequest();
                } else {
                    run.HLTON = run.DLLSt == 1 ? Halt::DllFrmKey : Halt::FrmKey;
                    HltTr();
                }
            }
            return true;
    }
}

QString Interp::takeDataText(const QString& text, const QString& name) {
    run.dataOverflow.clear();
    DTxt32Rc(*this, text);
    return std::exchange(run.dataName, name);
}

void Interp::haltRequest() {
    if (run.PgON == 0) return;
    run.StpRq = 1;
    if (run.HLTON == Halt::None) run.HLTON = run.DLLSt == 1 ? Halt::DllFrmKey : Halt::FrmKey;
}

void Interp::HltTr() {
    const TimerHold hold(timers);
    operands.clear();  // the text may be edited while the run is halted
    run.THltSt = run.TKro_PgEnd = nowMs();
    if (isKeyHalt(run.HLTON)) TmKeyHalt(*this);
    if (isKeyHalt(run.HLTON)) run.TrBsy = false;
    host.letEventsRun();
    if (isHostHalt(run.HLTON)) {
        run.NVBINI = b.X();
        run.PgPtINI = run.HltLC = run.PgPt;
    } else {
        run.HltLC = b.DllCtl[kro::kCtlLastConsumed] + 1 + graphSectionOffset();
    }
    run.HltLX = b.LX();
    run.HltDX = b.X();
    if (run.Tmr2Sw != 0 && isKeyHalt(run.HLTON)) {
        host.setLabel(2, kTimerResume);
    } else {
        run.HltSX = QString::number(run.HltLX) + "  " + fmtG(run.HltDX) + kResumeKeys;
        host.setLabel(2, run.HltSX);
    }
    run.DfTmKro = (nowMs() - run.TKro_PgSt) / 1000;
    run.RunSum = runSummary();
    host.setLabel(3, "HLT " + QString::number(run.HltLC) + "  " + run.RunSum);
    host.letEventsRun();
    host.setPointer(Host::Pointer::ArrowBusy);
    if (set.HltCr == 1) host.setCaret(std::max(0, run.HltLC - 1));
    if (run.Tmr2Sw == 1 || run.Tmr2Sw == 2 || run.Tmr2Sw == 11) {
        if (run.Tmr2Sw == 1) run.Tmr2Sw = 11;
        if (run.HLTON == Halt::DllFrmKey) run.HLTON = Halt::DllCode;
        if (run.HLTON == Halt::FrmKey) run.HLTON = Halt::VBCode;
    }
    host.runHalted();
}

void Interp::HltOfTr() {
    const TimerHold hold(timers);
    run.DfTmHlt = (nowMs() - run.THltSt) / 1000;
    b.DllCtl[kro::kCtlStopWord] = 0;
    run.HltOff = run.HLTON;
    if (isCodeHalt(run.HltOff) && run.TFXChng != 0 && run.GrfTr == 0) {
        const QString full = host.programText();
        TxtPgRc(full);
        run.TFXChng = 0;
    }
    host.setLabel(3, "HLT OFF (" + run.VBDLLTr + ")  " + run.RunSum);
    host.letEventsRun();
    run.HLTON = Halt::None;
    run.LblTrSw = 0;
    b.DllCtl[kro::kCtlEntryCode] = kro::kEntryResume;
    b.X() = run.NVBINI;
    if (TmResumeAfterHalt(*this)) return;
    host.setLabel(2, QString());
    host.setPointer(Host::Pointer::Busy);
    if (isEngineHalt(run.HltOff))
        KroStDllTr();
    else
        KroStVBTr();
}

void Interp::PgINI() {
    if (run.TrBsy) return;
    if (run.PgON > 0) {
        host.setLabel(2, kNeedEnd);
        return;
    }
    if (control.comm) control.comm->CmmEnd();
    run.RtnStk.fill(0);
    run.LblTbl.fill(0);
    b.LReg.fill(0);
    b.DllCtl.fill(0);
    b.DllEr.fill(0);
    b.DllLblTbl.fill(0);
    b.DllReg.fill(0);
    b.PgByt.clear();
    b.GrfByt.clear();
    run.KroDt.clear();
    run.PgTxt.clear();
    operands.clear();
    run.scratch.clear();
    run.PgCh = QChar();
    run.PgStCntrl = -1;
    run.PgStCnT = {-1, -1, -1};
    run.Tmr2Sw = 0;
    run.TrBsy = false;
    run.DLLSt = -1;
    host.setPointer(Host::Pointer::Normal);
    MmryINI(*this);
    for (const QString& key : restoreProgramSettings(settings, set)) host.applySetting(key);
    PgStINI();
    host.setLabel(2, kProgramReset);
}

}  // namespace zevra
