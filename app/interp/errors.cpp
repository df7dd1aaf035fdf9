// The common error report: every program error and run-time fault ends here.
#include "common/numfmt.h"
#include "common/rounding.h"
#include "interp/interp.h"

namespace zevra {

namespace {
const QString kNotTextFile = QStringLiteral("標準のテキストファイルでない");

// Kinds that carry their own message, or none, give an empty string, so ErrEXE can append the
// result without a test.
QString rangeText(ErrKind kind) {
    switch (kind) {
        case ErrKind::TmpMEr: return QStringLiteral("  範囲外   -2147483648 ≦ X ≦ 2147483647");
        case ErrKind::tmpMVBEr: return QStringLiteral("  範囲外   2.23×10^-308 ≦ x ≦ 1.79×10^+308");
        case ErrKind::LEr: return QStringLiteral("  範囲外  :LX  0 ≦ X ≦ 10000");
        case ErrKind::MEr: return QStringLiteral("  範囲外   MX  0 ≦ X ≦ 20050");
        case ErrKind::NEr: return QStringLiteral("  範囲外   NX  0 ≦ X ≦ 2050");
        case ErrKind::XEr: return QStringLiteral("  範囲外   XN  0 ≦ N ≦ 1050");
        case ErrKind::JEr: return QStringLiteral("  範囲外   JX  0 ≦ X ≦ 22000");
        case ErrKind::AEr: return QStringLiteral("  範囲外   XN  0 ≦ N ≦ 1000");
        case ErrKind::None:
        case ErrKind::ErMsg:
        case ErrKind::ErMsgNPg:
        case ErrKind::OnEr: break;
    }
    return {};
}

bool isTextKind(ErrKind kind) { return kind != ErrKind::OnEr && kind != ErrKind::None; }
}  // namespace

QString faultText(int number) {
    switch (number) {
        case 5: return QStringLiteral("関数の引数が正しくない");
        case 6: return QStringLiteral("オーバーフロー");
        case 7: return QStringLiteral("メモリが不足している");
        case 9: return QStringLiteral("インデックスが範囲外");
        case 11: return QStringLiteral("処理の中止");
        case 52: return QStringLiteral("ファイル名または番号が正しくない");
        case 53: return kFileNotFound;
        case 62: return QStringLiteral("ファイルの終わりを超えて読もうとした");
        case 75: return QStringLiteral("パスまたはファイルにアクセスできない");
        case 76: return QStringLiteral("パスが見つからない");
        default: return QStringLiteral("実行時エラー");
    }
}

void throwFault(int number) { throw Fault{number, faultText(number)}; }

void Interp::setFault(int number, const QString& text) {
    err.faultNumber = number;
    err.faultText = text;
}

// Uses up the stored fault: number and text are cleared at the end, so a second call without a new
// setFault gives an empty description.
void Interp::buildFaultDescription() {
    err.faultSeen = 1;
    const int number = err.faultNumber;
    host.picture().setForeColour(0x00FFFF);  // yellow
    if (number != 0) {
        // This number gives no report. ErCd is set here because ErrEXE returns before ErrINI,
        // which sets it for other errors.
        if (number == 32755) {
            err.ErCd = 32755;
            host.picture().setForeColour(set.drawColour);
        }
        err.faultDescription = err.faultText + "\r\nErrNmbr = " + QString::number(number) + "\r\n";
        // ErrEXE and ErrDLL clear TrBsy before the call, so through them fault 11 shows only the
        // emergency text, without the "ErrNmbr" line.
        if (number == 11 && !run.TrBsy) err.faultDescription = kEmergencyStop;
    } else {
        err.faultDescription.clear();
    }
    TxtM[0] = {err.faultDescription, QStringLiteral("M0Er.TXT")};
    err.faultNumber = 0;
    err.faultText.clear();
}

// loadingIni holds just for this one report. While it is set, ErrINI leaves the message text, the
// mouse display and the caret alone.
void Interp::report(const QString& text, ErrKind kind, const QString& proc, bool loadingIni) {
    err.loadingIni = loadingIni;
    err.ErMsgTx = text;
    err.ErProc = proc;
    ErrEXE(kind);
    err.loadingIni = false;
}

void Interp::reportFault(int number, const QString& text, const QString& proc) {
    setFault(number, text);
    err.ErProc = proc;
    ErrEXE(ErrKind::OnEr);
}

void Interp::emergencyStop(const QString& proc) {
    if (run.PgON > 0) PgOfTr();
    run.TrBsy = false;
    reportFault(11, kEmergencyStop, proc);
}

void Interp::ErrEXE(ErrKind kindIn) {
    ErrKind kind = kindIn;
    err.pending = false;
    // Saved first, because buildFaultDescription resets faultNumber to 0.
    const int number = err.faultNumber;
    run.TrBsy = false;
    buildFaultDescription();
    if (number == 32755) return;
    // Reading past the end is shown as a wrong file type when a text file reader ran into it. The
    // kind changes before the range text and the report are built from it.
    if (number == 62 && isTextFileReader(err.ErProc)) {
        kind = ErrKind::ErMsg;
        err.ErMsgTx = kNotTextFile;
    }
    err.ErMsgTx += rangeText(kind);
    QString report;
    if (kind == ErrKind::OnEr)
        report = err.faultDescription;
    else if (isTextKind(kind))
        report = " " + err.ErMsgTx + "\r\n" + err.faultDescription;
    int pos;
    // With the engine running, [152] = 9 and a section offset of 20 give 30. Host positions come
    // from PgPt unchanged, and a DLLSt of -1 gives 0.
    if (run.DLLSt == -1)
        pos = 0;
    else if (run.DLLSt == 1 && run.VBDLLTr == "DLL")
        pos = b.DllCtl[kro::kCtlLastConsumed] + 1 + graphSectionOffset();
    else
        pos = run.PgPt;
    if (kind != ErrKind::OnEr && kind != ErrKind::ErMsgNPg) report += "ErPt=" + QString::number(pos) + "  [EXE]";
    errorPosition = pos;
    ErrINI(report);
}

void Interp::ErrINI(const QString& reportIn) {
    // A command letter at the very end of the text names the character
    // after it, which is the end of the text: shown as nothing, never as a
    // raw NUL.
    QString report = reportIn;
    report.remove(QChar(0));
    timers.disableAll();
    for (int n : {10, 11, 12}) host.setLabel(n, QString());
    host.showWindow();
    run.PgStCntrl = -1;
    run.PgStCnT = {-1, -1, -1};
    run.PgON = 0;
    err.ErProc.clear();
    run.PgOFF = run.PgSt = run.HltKey = 0;
    run.HLTON = run.HltOff = Halt::None;
    host.setPointer(Host::Pointer::Normal);
    run.DLLSt = -1;
    if (!err.loadingIni) {
        graph.GrfPtSw = 0;  // the position display no longer follows the mouse
        host.setLabel(3, QString());
        err.ErMsgTx.clear();
    }
    TxtM[0] = {report, QStringLiteral("M0Er.TXT")};
    host.letEventsRun();
    if (host.dataVisible()) host.setDataVisible(false);
    PictureBox& pic = host.picture();
    pic.setScale(0, 0, 4000, 2000);
    // 10000 means an earlier report has set ErCd already, so this one is placed lower. With WndSt
    // = 0, ScrMd = 1.25 and TPSz0 = 0.1 the step is 250, and ErrYPt goes from 25 to 275.
    if (err.ErCd == 10000) {
        double step;
        switch (set.WndSt) {
            case 0: step = set.TPSz0 * ((set.ScrMd - std::floor(set.ScrMd)) < 0.55 ? 2500 : 1000); break;
            case 2: step = set.TPSzL * 1000; break;
            case 3: step = set.TPSzP * 1000; break;
            case 4: step = set.TPSzT * 1500; break;
            case 5: step = set.TPSzS * (set.SmlSz < 0.55 ? 2500 : 1000); break;
            default: step = 700; break;
        }
        err.ErrYPt = static_cast<int>(roundHalfEven(err.ErrYPt + step));
    } else {
        // DLLPg, hostStep and runSlice take any nonzero ErCd as a failed run; the first report
        // sets it here.
        err.ErCd = 10000;
    }
    // The scale is 2000 high, so a report starting below 1800 would have little room: 1700 + 250 =
    // 1950 clears the box and starts again at 25.
    if (err.ErrYPt > 1800) {
        pic.clear();
        err.ErrYPt = 25;
    }
    pic.setCurrent(0, err.ErrYPt);
    pic.setForeColour(0x00FFFF);
    pic.printOpaque(report);
    pic.setForeColour(set.drawColour);
    // Copies the first six cells on each report, also when the error did not come from the engine.
    for (int i = 0; i <= 5; ++i) b.DllEr[kro::kErLastCopy + i] = b.DllEr[i];
    if (!err.loadingIni) {
        // errorPosition is 1-based and the caret 0-based: 7 gives 6, and both 0 and 1 give 0.
        host.setCaret(std::max(1, errorPosition) - 1);
        run.PgPt = run.PgLen + 2;
    }
    errorPosition = 0;
    host.runFinished();
}

}  // namespace zevra
