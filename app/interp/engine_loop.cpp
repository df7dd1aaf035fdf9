/*
 * Runs a program through the native engine by calling SbDl repeatedly and answering its return
 * codes. KroStDllTr prepares a fresh start or a resume, then runSlice lets DLLPg loop until the
 * run stops or its time slice is used up, in which case the host is asked to continue later. The
 * control cells in DllCtl carry the position, the entry code and the stop word between the two
 * sides. While GrfTr is 1 the engine reads a copied graph section, so positions need that
 * section's offset before they refer to the whole text. Errors are reported through ErrDLL or
 * ErrEXE.
 */
#include "interp/engine_loop.h"

#include <cstdlib>

#include "common/numfmt.h"
#include "interp/at_commands.h"
#include "interp/functions.h"
#include "interp/graph.h"
#include "interp/interp.h"
#include "interp/output.h"

namespace zevra {

namespace {
// ErrEXE compares VBDLLTr with this text to decide whether the error position comes from the
// engine's control cells or from PgPt, so the two must stay equal.
const QString kDll = QStringLiteral("DLL");
const QString kDllVb = QStringLiteral("DLL+VB");
const QString kTooSmall = QStringLiteral("tmp(DLL) < ±10^-308  ⇒  tmp(VB) = 0");
const QString kTooLarge = QStringLiteral("±10^+308 < tmp(DLL)");
const QString kNotInSection = QStringLiteral("gS[gs]～gEの間では使用できないコード");
const QString kErrorHead = QStringLiteral("エラー    ");
const QString kNoLibrary = QStringLiteral("ファイルが見つからない (libkro.so)");
const QString kNoEntry = QStringLiteral("DLL のエントリが見つからない (SbDl)");

// Fault numbers of a library that cannot be loaded and of a missing entry.
constexpr int kFaultNoLibrary = 53;
constexpr int kFaultNoEntry = 453;
// Stop words: the engine halted at "," / the host halted at "," in a host step.
constexpr int kStopEngineHalt = 81;
// Error numbers the program itself puts into DllEr.
constexpr int kErJRange = 78;
constexpr int kErGraph = 200;

// A run returns to the event loop at a budget return once this long has
// passed since it last did: keys, menus and timers act several times in
// every 100 ms, while a small step budget costs no extra round trips.
constexpr qint64 kSliceMs = 4;

// An engine byte as the character it stands for in messages.
QChar byteChar(int32_t v) { return QChar(static_cast<char16_t>(static_cast<uint8_t>(v))); }

// The absolute value is taken in 64 bits and capped, so -2147483648 gives 2147483647 instead of
// overflowing.
int32_t absLX(const Interp& in) {
    return static_cast<int32_t>(std::min<int64_t>(std::llabs(in.b.LReg[kro::kLX]), INT32_MAX));
}

// One more command carried out by the host, counted as FXPG counts them.
void countHostStep(Interp& in) {
    // The running total is FXPGC2 + FXPGC1. With OtCnt = 1000, the 1000th step moves 1000 into
    // FXPGC2 and FXPGC1 starts again from 0.
    RunState& r = in.run;
    if (++r.FXPGC1 >= in.set.OtCnt) {
        r.FXPGC2 += r.FXPGC1;
        r.FXPGC1 = 0;
    }
}

// Offset of text positions while a graph section runs: [152] then counts
// from the section's first character.
int sectionOffset(const Interp& in) { return in.graphSectionOffset(); }

void graphError(Interp& in, const QString& text, int position) {
    // ErrDLL builds its message from graphError and DllEr, so all three values must be in place
    // before the call.
    in.engine.graphError = text;
    in.b.DllEr[kro::kErNumber] = kErGraph;
    in.b.DllEr[kro::kErPosition] = position;
    ErrDLL(in);
}

// The colour and graph-section return codes.
void DllGrphTr(Interp& in, int code) {
    int32_t* const ctl = in.b.DllCtl.data();
    const int32_t n = absLX(in);
    QString problem;
    switch (code) {
        case kro::kRetColour16: problem = paletteColour(in, kro::kGrfColour, n); break;
        case kro::kRetSecondColour: problem = directColour(in, kro::kGrfSecondColour, n); break;
        case kro::kRetSecondColour16: problem = paletteColour(in, kro::kGrfSecondColour, n); break;
        case kro::kRetGraph2D:
        case kro::kRetGraph2DL:
        case kro::kRetGraph3D:
        case kro::kRetGraph3DL:
            if (!DllTxtRcGrf(in)) {
                // DllTxtRcGrf has already cleared GrfTr and moved [152] back to the whole text, so
                // the position is passed on as it stands.
                graphError(in, in.engine.graphError, ctl[kro::kCtlLastConsumed]);
                return;
            }
            if (code == kro::kRetGraph2D || code == kro::kRetGraph2DL)
                GEx(in, code == kro::kRetGraph2DL ? 1 : 0);
            else
                GExZ(in, code == kro::kRetGraph3DL ? 1 : 0);
            return;
        case kro::kRetGraphEnd:
            if (in.run.GrfTr != 1) {
                problem = kGraphNoSectionStart;
                break;
            }
            // Clearing GrfTr makes the next SbDl call read PgByt again. The control cells are
            // therefore set back to the full text, with [152] on the "E" of gE: GrfEndDll is
            // 1-based, so 5 becomes index 4.
            in.run.GrfTr = 0;
            graphSectionEnd(in);
            ctl[kro::kCtlLastIndex] = in.run.PgLen - 1;
            ctl[kro::kCtlFirstIndex] = 0;
            ctl[kro::kCtlEntryCode] = kro::kEntryGraphReturn;
            ctl[kro::kCtlLastConsumed] = in.engine.GrfEndDll - 1;
            return;
        default: return;
    }
    if (!problem.isEmpty()) graphError(in, problem, ctl[kro::kCtlLastConsumed]);
}
}  // namespace

// ---- program bytes ---------------------------------------------------------

void DllTxtRc(Interp& in) {
    const QString& text = in.run.PgTxt;
    const auto length = static_cast<size_t>(text.size());
    std::vector<uint8_t>& bytes = in.b.PgByt;
    // The zero padding leaves readable bytes beyond the last character, and an empty text still
    // yields a buffer, with a last index of -1.
    bytes.assign(length + kro::kBytePadding, 0);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(text[static_cast<qsizetype>(i)].unicode() & 0xFF);
    in.b.DllCtl[kro::kCtlLastIndex] = static_cast<int32_t>(length) - 1;
    // Shares its data with PgTxt until either string changes; KroStDllTr uses this to see whether
    // the bytes are still current.
    in.engine.bytesText = text;
}

bool DllTxtRcGrf(Interp& in) {
    int32_t* const ctl = in.b.DllCtl.data();
    EngineState& es = in.engine;
    // A gS met inside a running section: [152] counts from that section's
    // start, the new section is found in the whole text.
    const int offset = in.graphSectionOffset();
    in.run.GrfTr = 1;
    ctl[kro::kCtlFirstIndex] = 0;
    ctl[kro::kCtlEntryCode] = kro::kEntryGraphStart;
    // In "gSxgE" the engine stands on index 1, the "S". GrfStDll becomes 2, the search finds the
    // "g" at index 3 and p is 4, so the last index is 2 for the three bytes "xgE" and GrfEndDll is
    // 5.
    es.GrfStDll = ++ctl[kro::kCtlLastConsumed] + offset;
    const QString& text = in.run.PgTxt;
    const qsizetype g0 = es.GrfStDll >= 0 && es.GrfStDll < text.size()
                             ? text.indexOf(QStringLiteral("gE"), es.GrfStDll, Qt::CaseInsensitive)
                             : -1;
    if (g0 < 0) {
        es.graphError = kGraphNoSectionEnd;
        in.run.GrfTr = 0;
        ctl[kro::kCtlLastConsumed] += offset - 1;  // back on the command, in the whole text
        return false;
    }
    const int p = static_cast<int>(g0) + 1;  // 1-based position of the "g"
    ctl[kro::kCtlLastIndex] = p - es.GrfStDll;
    es.GrfEndDll = p + 1;
    // The section runs from GrfStDll through the "E" of "gE" (0-based index p).
    std::vector<uint8_t>& bytes = in.b.GrfByt;
    // Sized for the whole text, which is enough for any section, and zeroed so that nothing of an
    // earlier section remains after the gE.
    bytes.assign(static_cast<size_t>(text.size()) + kro::kBytePadding, 0);
    for (int i = es.GrfStDll; i <= p; ++i)
        bytes[static_cast<size_t>(i - es.GrfStDll)] = static_cast<uint8_t>(text[i].unicode() & 0xFF);
    return true;
}

// ---- commands handed to the host ---------------------------------------------

void FXPGDLL(Interp& in) {
    RunState& r = in.run;
    int32_t* const ctl = in.b.DllCtl.data();
    try {
        // Errors raised from here on take their position from PgPt, since ErrEXE no longer sees
        // "DLL" in VBDLLTr.
        r.VBDLLTr = kDllVb;
        const int command = ctl[kro::kCtlCommand];
        if (command == '@') {
            const int offset = sectionOffset(in);
            r.PgPt = ctl[kro::kCtlLastConsumed] + 1 + offset;  // on the letter after "@"
            VBTr1(in);
            // Reverses the conversion above, since VBTr1 may have moved PgPt in the whole text.
            // With [152] = 4 and offset 20, PgPt starts at 25; if it ends at 27, [152] becomes 6.
            ctl[kro::kCtlLastConsumed] = r.PgPt - 1 - offset;
            in.engine.hostRunFlag = 0;
        } else if (command == 'P' && ctl[kro::kCtlCommandNext] == 'J') {
            // No section offset is added, because DLLPg rejects everything but "@" while a graph
            // section runs.
            r.PgPt = ctl[kro::kCtlLastConsumed] + 1;
            PrntJ(in);
            in.engine.hostRunFlag = 0;
        } else if (command == 'P') {
            // hostStep starts at [152] + 1, so it reads the command from its first letter.
            --ctl[kro::kCtlLastConsumed];  // back onto the "P"
            in.engine.hostRunFlag = 1;
        } else {
            in.engine.hostRunFlag = 1;
        }
        if (in.failed()) in.ErrEXE(in.err.ErKind);
    } catch (const Fault& f) {
        in.setFault(f.number, f.text);
        in.err.ErProc = "FXPGDLL";
        in.ErrEXE(ErrKind::OnEr);
    }
}

// ---- engine errors -------------------------------------------------------------

QString engineErrorMessage(const int32_t* er, const QString& graphError) {
    // Errors 1 to 4 show the command with up to three following characters, then the byte that was
    // found. Error 2 for "M", "+" and a found byte 3F reads "M+_   ? [3F]".
    const QChar cmd = byteChar(er[kro::kErCommand]);
    const QChar a1 = byteChar(er[kro::kErAfter1]);
    const QChar a2 = byteChar(er[kro::kErAfter2]);
    const QChar a3 = byteChar(er[kro::kErAfter3]);
    const int found = static_cast<uint8_t>(er[kro::kErFound]);
    const QString detail = QStringLiteral("_   ") + byteChar(found) + " [" +
                           QString::number(found, 16).toUpper() + "]";
    switch (er[kro::kErNumber]) {
        case 0: return QStringLiteral("÷0");
        case 1: return cmd + detail;
        case 2: return QString(cmd) + a1 + detail;
        case 3: return QString(cmd) + a1 + a2 + detail;
        case 4: return QString(cmd) + a1 + a2 + a3 + detail;
        case 6: return QStringLiteral("X") + cmd + QStringLiteral("   X<0");
        // ErrDLL has already replaced a control byte in the command cell by a space, so such a
        // command ends up at the general label message.
        case 7: {
            if (cmd == 'G') return kNoJumpTarget;
            if (cmd == 'C') return kNoCallTarget;
            return QStringLiteral("( :L_ )がない");
        }
        case 8: return kNoReturnTarget;
        case 9: return kCallDepth;
        case 10: return QStringLiteral("log[0]");
        case 11: return QStringLiteral("log[-]");
        case 12: return QStringLiteral(" √[-]");
        case 13: return QStringLiteral("u  Lbl");
        case 14: return QStringLiteral("u  テキストの最後を超えている");
        case 16: return QStringLiteral("U  Lbl");
        case 17: return QStringLiteral("U  [M,m,N,n]");
        case 18: return kPastTextEnd;
        case 19: return QString(cmd) + a1 + a2 + a3 + QStringLiteral("  文字列の最後を示す _ がない");
        case 21: return kBracketDepth;
        case 22: return kNoOpeningBracket;
        case 50: return QStringLiteral("範囲外   x [hs, hc, ht]   x ≦ 11355");
        case 51: return QStringLiteral("範囲外   x hac  1 ≦ x");
        case 52: return QStringLiteral("範囲外   x hat  x^2 < 1");
        case 53: return QStringLiteral("範囲外   X!  X ≦ 1754");
        case 54: return QStringLiteral("範囲外   X B  -16380 ≦ X ≦ +16380");
        case 55: return QStringLiteral("範囲外   x Bf  |x| ≦ 0.5");
        case 56: return QStringLiteral("範囲外   x [as, ac]   |x| ≦ 1");
        case 70: return QStringLiteral("範囲外  :LX  0 ≦ X ≦ 10000");
        case 71: return QStringLiteral("範囲外   MX  0 ≦ X ≦ 20050");
        case 72: return QStringLiteral("範囲外   NX  0 ≦ X ≦ 2050");
        case 73: return QStringLiteral("範囲外   XN  0 ≦ N ≦ 1050");
        case 74: return QStringLiteral("範囲外   GX  0 ≦ X ≦ 10000");
        case 75: return QStringLiteral("範囲外   CX  0 ≦ X ≦ 10000");
        case 78: return QStringLiteral("範囲外   JX  0 ≦ X ≦ 22000");
        case 79: return QStringLiteral("MmryNo < 0");
        case 80: return QStringLiteral("V") + byteChar(found) + QStringLiteral("  0 < M50 ≦ 1500");
        case 81: return QStringLiteral("V") + byteChar(found) + QStringLiteral("  100 ≦ (X-M50)");
        case 82: return QStringLiteral("V") + byteChar(found) + QStringLiteral("  (M52-M50) ≦ M54 ≦ M52");
        case 100: return QStringLiteral("範囲外   10^X  -4931 ≦ X ≦ +4932");
        case 101: return QStringLiteral("範囲外   a^b = 10^X  -4931 ≦ X ≦ +4932");
        case kErGraph: return graphError;
        case 1000: {
            // Padded to two digits, unlike the code in the detail text: byte 0A shows as "0A" here
            // and as "A" there.
            const QString hex =
                QString::number(static_cast<uint8_t>(er[kro::kErCommand]), 16).toUpper().rightJustified(2, '0');
            return cmd + QStringLiteral(" [") + hex + QStringLiteral("]   コードでない");
        }
        default: return cmd + QStringLiteral("_");
    }
}

void ErrDLL(Interp& in) { EngineLoop::ErrDLL(in); }

void EngineLoop::ErrDLL(Interp& in) {
    int32_t* const er = in.b.DllEr.data();
    in.err.pending = false;
    in.run.TrBsy = false;
    // With no fault number pending this clears the description, so the report holds just the
    // engine's message and position.
    in.buildFaultDescription();
    for (int k : {kro::kErAfter1, kro::kErAfter2, kro::kErAfter3})
        if (er[k] == 0) er[k] = '_';
    // Error 7 names a command below 32 as a space.
    if (er[kro::kErNumber] == 7 && er[kro::kErCommand] < 32) er[kro::kErCommand] = ' ';
    const QString message = engineErrorMessage(er, in.engine.graphError);
    const bool atJump = er[kro::kErNumber] == 7 || er[kro::kErNumber] == 8;
    // Errors 7 and 8 take their position from a separate cell for jumps. In a graph section the
    // offset turns it into a position in the whole text: 6 with offset 20 gives 26.
    const int position = (atJump ? er[kro::kErJumpPosition] : er[kro::kErPosition]) + sectionOffset(in);
    const QString report = kErrorHead + message + "\r\n" + in.err.faultDescription + "ErPt=" +
                           QString::number(position) + "  [DLL]";
    in.errorPosition = position;
    in.reportedErrorPos1 = position;
    in.ErrINI(report);
}

// ---- run start and the loop ------------------------------------------------------

void EngineLoop::KroStDllTr(Interp& in) {
    RunState& r = in.run;
    Blocks& b = in.b;
    try {
        r.CallName = kDll;
        // A halted run resumes only if no start label is waiting: a PgStCntrl of 0 or more forces
        // a new start even when HltOff is set.
        if (r.PgStCntrl < 0 && r.HltOff != Halt::None) {
            in.host.setLabel(2, QString());
            r.StpRq = 0;
            r.HltOff = Halt::None;
            // The program's X as it was at the halt; the engine goes on with
            // its own extended X and Y.
            b.X() = r.HltDX;
            // Compares the strings' shared data, not their characters. A rebuilt string with equal
            // text therefore counts as different and is copied again.
            if (!r.PgTxt.isSharedWith(in.engine.bytesText)) DllTxtRc(in);
        } else {
            r.VBDLLTr = kDll;
            r.DLLSt = 1;
            r.DLLTr = 1;
            if (!in.PgStTr1() || r.PgTxt.isEmpty()) {
                r.DLLSt = -1;  // nothing runs
                r.DLLTr = 0;
                return;
            }
            DllTxtRc(in);
            in.PgStTr2();
            int32_t* const ctl = b.DllCtl.data();
            ctl[kro::kCtlLastConsumed] = 0;
            ctl[kro::kCtlEntryCode] = kro::kEntryFullInit;
            b.LReg[kro::kStepBudget] = in.set.OtCnt;
            // The caret start and the label start are tested in this order, so a waiting label
            // wins when both apply.
            if (in.set.PgStP == 1) {
                ctl[kro::kCtlEntryCode] = kro::kEntryFullInitAt;
                ctl[kro::kCtlLastConsumed] = in.host.caret() - 1;
            }
            if (r.PgStCntrl >= 0) {
                ctl[kro::kCtlEntryCode] = kro::kEntryFullInitAt;
                // A label number above kMaxLabel uses the entry of kMaxLabel itself, so the index
                // into the table never passes it.
                ctl[kro::kCtlLastConsumed] = b.DllLblTbl[static_cast<size_t>(std::min(r.PgStCntrl, kro::kMaxLabel))];
                // Marks the label as used. Left at 0 or more, it would turn the next resume from a
                // halt into a new start.
                r.PgStCntrl = -2;
            }
        }
        runSlice(in, false);
    } catch (const Fault& f) {
        in.setFault(f.number, f.text);
        in.err.ErProc = "KroStDllTr";
        in.ErrEXE(ErrKind::OnEr);
    }
}

// Runs the loop for one slice. On a yield the rest of the run is queued with the host and control
// goes back to the event loop; otherwise the run has ended or halted and is wrapped up here.
void EngineLoop::runSlice(Interp& in, bool continuing) {
    in.engine.slice.start();
    if (DLLPg(in, continuing) == End::Yield) {
        in.sliceActive = true;
        // Captured by value, so a callback still queued after a new start sees a different runId
        // and does nothing.
        const unsigned id = in.runId;
        in.host.continueLater([&in, id] {
            if (id != in.runId) return;  // a newer run has replaced this one
            runSlice(in, true);
        });
        return;
    }
    in.sliceActive = false;
    if (in.err.ErCd == 0 && in.run.PgON > 0 && in.run.HLTON != Halt::None) in.HltTr();
    // A run that ends in its first slice returns straight to the caller of KroStDllTr; after a
    // yield that caller has already returned, so the start command is finished here.
    if (continuing) in.finishStartCommand();
}

bool EngineLoop::bindingFailed(Interp& in) {
    EngineBinding& binding = in.engine.binding;
    if (binding.entry()) return false;
    in.host.setLabel(2, binding.error());
    if (binding.libraryMissing())
        in.setFault(kFaultNoLibrary, kNoLibrary);
    else
        in.setFault(kFaultNoEntry, kNoEntry);
    in.err.ErProc = "DLLPg";
    in.ErrEXE(ErrKind::OnEr);
    return true;
}

// One command on the host interpreter at [152] + 1 (return code 9).
EngineLoop::End EngineLoop::hostStep(Interp& in) {
    // No section offset is used here, as DLLPg lets no command other than "@" through in a graph
    // section and "@" is done by FXPGDLL.
    RunState& r = in.run;
    int32_t* const ctl = in.b.DllCtl.data();
    r.PgPt = ctl[kro::kCtlLastConsumed] + 1;
    const Interp::Slice slice = in.FXPG(false);  // returns after the one command: DLLTr is 1
    ctl[kro::kCtlLastConsumed] = r.PgPt - 1;
    // Tested before the slice result, so that an error, a stop or a halt ends the run instead of
    // queueing another slice.
    if (in.err.ErCd != 0 || r.PgSt != 1 || r.HLTON != Halt::None) return End::Returned;
    return slice == Interp::Slice::Yield ? End::Yield : End::Returned;
}

EngineLoop::End EngineLoop::DLLPg(Interp& in, bool continuing) {
    RunState& r = in.run;
    Blocks& b = in.b;
    EngineState& es = in.engine;
    try {
        if (continuing) {
            // The checks that end a pass through the loop, for the pass
            // that returned to the event loop.
            if (in.err.ErCd != 0 || r.StpRq == 1) return End::Returned;
        } else {
            r.HltOff = Halt::None;
        }
        if (bindingFailed(in)) return End::Returned;
        const SbDlFn SbDl = es.binding.entry();
        int32_t* const ctl = b.DllCtl.data();
        int32_t& rangeFlag = b.DllEr[kro::kErRangeFlag];
        while (r.PgSt == 1) {
            // The range text of the last return is shown until this call.
            if (rangeFlag == 8 || rangeFlag == 9) in.host.setLabel(4, QString());
            rangeFlag = 0;
            if (ctl[kro::kCtlStopWord] != 0) return End::Returned;
            r.VBDLLTr = kDll;
            // The engine works directly on the blocks passed here. GrfTr alone selects the text,
            // so it must agree with the index cells that DllTxtRcGrf and DllGrphTr set.
            const int code = SbDl(0, b.LReg.data(), ctl, b.DllRtnStk.data(), b.DllEr.data(),
                                  b.DllLblTbl.data(), b.MMem.data(), b.DllReg.data(), b.DllXMem.data(),
                                  b.NMem.data(), b.GrfPrm.data(), b.DReg.data(),
                                  r.GrfTr == 1 ? b.GrfByt.data() : b.PgByt.data());
            es.SbDlTr = code;
            if (rangeFlag == 8) in.host.setLabel(4, kTooSmall);
            if (rangeFlag == 9) in.host.setLabel(4, kTooLarge);
            switch (code) {
                case kro::kRetBudget:
                    // Below the limit the engine is entered again at once; at 4 ms or more the run
                    // yields, and DLLPg is called later with continuing set.
                    if (es.slice.elapsed() >= kSliceMs) return End::Yield;
                    break;
                case kro::kRetPlot2D: plotPoint2D(in); break;
                case kro::kRetPlot3D: plotPoint3D(in); break;
                case kro::kRetGraphJ:
                    if (!printJAtPoint(in, absLX(in))) {
                        b.DllEr[kro::kErNumber] = kErJRange;
                        b.DllEr[kro::kErPosition] = ctl[kro::kCtlLastConsumed] + 1;
                        ErrDLL(in);
                    }
                    break;
                case kro::kRetColour16:
                case kro::kRetSecondColour:
                case kro::kRetSecondColour16:
                case kro::kRetGraph2D:
                case kro::kRetGraph2DL:
                case kro::kRetGraph3D:
                case kro::kRetGraph3DL:
                case kro::kRetGraphEnd: DllGrphTr(in, code); break;
                case kro::kRetShowX:
                    in.host.setLabel(2, fmtG(b.X()) + "  " + QString::number(b.LX()));
                    in.host.letEventsRun();
                    countHostStep(in);
                    break;
                case kro::kRetPrintX:
                    printXTwoColumns(in);
                    countHostStep(in);
                    break;
                case kro::kRetRecordX:
                    recordX(in);
                    countHostStep(in);
                    break;
                case kro::kRetHostCommand:
                    if (r.GrfTr == 1 && ctl[kro::kCtlCommand] != '@') {
                        r.VBDLLTr = kDllVb;  // the position is the program's, in the whole text
                        // ErrEXE reports PgPt here and adds no offset, so GrfStDll is added now:
                        // [152] = 4 in a section starting at 20 gives 25.
                        r.PgPt = ctl[kro::kCtlLastConsumed] + es.GrfStDll + 1;
                        in.fail(kNotInSection, ErrKind::ErMsg, "DLLPg");
                        in.ErrEXE(in.err.ErKind);
                        break;
                    }
                    FXPGDLL(in);
                    if (in.err.ErCd != 0) break;
                    if (es.hostRunFlag == 1) {
                        if (hostStep(in) == End::Yield) return End::Yield;
                        if (in.err.ErCd != 0 || r.PgSt != 1 || r.HLTON != Halt::None) return End::Returned;
                        continue;
                    }
                    countHostStep(in);
                    r.VBDLLTr = kDll;
                    break;
                case kro::kRetDate:
                    r.PgPt = ctl[kro::kCtlLastConsumed] + sectionOffset(in);  // on the "$"
                    DateTr(in);
                    if (in.failed()) {
                        in.ErrEXE(in.err.ErKind);
                        break;
                    }
                    ctl[kro::kCtlEntryCode] = kro::kEntryNewX;
                    countHostStep(in);
                    break;
                case kro::kRetStopWord: return End::Returned;
                case kro::kRetEnd:
                    r.EEnd = 1;
                    r.EndPt = ctl[kro::kCtlLastConsumed] + 1 + sectionOffset(in);
                    in.PgEndTr();
                    break;
                case kro::kRetHalt:
                    // The stop word keeps SbDl from being called again, and HLTON makes runSlice
                    // call HltTr after the loop, provided ErCd is 0 and PgON is above 0.
                    ctl[kro::kCtlStopWord] = kStopEngineHalt;
                    r.HLTON = Halt::DllCode;
                    return End::Returned;
                case kro::kRetError: ErrDLL(in); break;
                default:  // the end of the text (99) and any code the loop does not know
                    r.EndPt = ctl[kro::kCtlLastConsumed] + 1 + sectionOffset(in);
                    r.PrntPtX = 4;
                    PrntC(in);
                    printXLine(in);
                    in.PgEndTr();
                    break;
            }
            // Reached by the cases that leave the switch with break; errors reported inside them
            // show up as a nonzero ErCd.
            if (in.err.ErCd != 0 || r.StpRq == 1) return End::Returned;
        }
    } catch (const Fault& f) {
        in.setFault(f.number, f.text);
        in.err.ErProc = "DLLPg";
        in.ErrEXE(ErrKind::OnEr);
    }
    return End::Returned;
}

}  // namespace zevra
