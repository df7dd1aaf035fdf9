// The control command "%": reading the code, the code table, external
// programs and the desktop session requests.
#include "interp/control.h"

#include <algorithm>
#include <cmath>

#include "common/chars.h"
#include "common/readers.h"
#include "common/rounding.h"
#include "interp/comm_link.h"
#include "interp/destinations.h"
#include "interp/interp.h"
#include "interp/memory.h"
#include "interp/paging.h"
#include "interp/timer.h"

namespace zevra {

const QString kTextBoxesReset = QStringLiteral("TxtBx(文字色, 背景色, フォント)を初期化");
const QString kPictureBoxReset = QStringLiteral("PctrBx(XY軸色, 背景色, フォント)を初期化");

namespace {
const QString kProc = QStringLiteral("CntrlTr");


// The memory or layout number in the last character of a code such as
// "DM2" or "S5" when the rest is `prefix` + `suffix` around it.
std::optional<int> numbered(const QString& code, const QString& prefix, const QString& suffix, int lo,
                            int hi) {
    // The exact length fixes where the digit stands and keeps the index inside the string. "DM2"
    // with prefix "DM" and no suffix has 2 + 1 + 0 characters, so code[2] gives 2; "DM12" is
    // refused here.
    if (code.size() != prefix.size() + 1 + suffix.size()) return std::nullopt;
    if (!code.startsWith(prefix) || !code.endsWith(suffix)) return std::nullopt;
    const QChar d = code[prefix.size()];
    if (!isDigit(d)) return std::nullopt;
    const int n = d.digitValue();
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

void notHere(Interp& in) { in.fail(QStringLiteral("%_"), ErrKind::ErMsg, kProc); }


// The codes of the picture window; false when the code is none of them.
bool pictureCode(Interp& in, const QString& c) {
    // Without a picture window each of these codes is refused here and goes on to the later
    // handlers; "PC" has a branch of its own for that case in CntrlRun.
    PictureFiles* p = in.control.pictures;
    if (!p) return false;
    if (c == "BMC") p->BnryMINI();
    else if (const auto n = numbered(c, "BM", "C", 1, 3)) p->clearBinaryMemory(*n);
    else if (c == "PC") p->PctrBClr();
    else if (c == "AC") p->AddPctrClr();
    else if (c == "PMC") p->PctrMmryClr();
    else if (c == "*S") p->MCIStrt();
    else if (c == "*P") p->MCIPs();
    else if (c == "*E") p->MCIStp();
    else return false;
    return true;
}

void setLabel2(Interp& in, const QString& text) { in.host.setLabel(2, text); }

void hideWindow(Interp& in) {
    // The limits turn a zero or negative X into a tenth of a second. The host gets an absolute
    // time: X = 2.5 hides the window until nowMs() + 2500.
    const double seconds = std::clamp(in.b.X(), 0.1, 10000.0);
    in.host.hideUntil(in.nowMs() + 1000 * seconds);
}

void clearMemories(Interp& in, const QString& c) {
    if (c == "MC") {
        in.b.MMem.fill(0);
        setLabel2(in, QStringLiteral("Mメモリを消去"));
    } else if (c == "NC") {
        in.b.NMem.fill(0);
        setLabel2(in, QStringLiteral("Nメモリを消去"));
    } else if (c == "XC") {
        in.b.XMem.fill(0);
        // DllXMem is a second array that has to be emptied with XMem; otherwise its old values
        // would outlive "XC".
        in.b.DllXMem.fill(0);
        setLabel2(in, QStringLiteral("Xメモリを消去"));
    } else if (c == "JC") {
        std::fill(in.b.JMem.begin(), in.b.JMem.end(), QString());
        setLabel2(in, QStringLiteral("Jメモリを消去"));
    } else {
        MmryINI(in);
        setLabel2(in, kMemoriesCleared);
    }
}

// Codes that need the window part; false when the code is none of them.
bool windowCode(Interp& in, const QString& c) {
    Host& w = in.host;
    if (const auto n = numbered(c, "S", "", 0, 5)) {
        w.FrmSz(*n);
    } else if (c == "V0") {
        hideWindow(in);
    } else if (c == "V1") {
        w.showNow();
    } else if (c == "D0" || c == "D1") {
        w.showDataBox(c == "D1");
    } else if (c == "TC") {
        if (in.run.PgON >= 1) {
            in.fail(kInvalidWhileRunning, ErrKind::ErMsg, kProc);
            // True although it failed: the code was recognised, and false would make CntrlRun
            // report it again as unknown.
            return true;
        }
        w.TxtBxClr();
    } else if (c == "TI") {
        w.resetTextSettings();
        setLabel2(in, kTextBoxesReset);
    } else if (c == "PI") {
        w.resetPictureSettings();
        setLabel2(in, kPictureBoxReset);
    } else if (c == "SK") {
        const QString keys = in.settings.live.text(QStringLiteral("SndKy"));
        if (keys.isEmpty()) return true;
        w.sendKeys(keys);
        in.host.letEventsRun();
    } else if (c == "E") {
        w.endProgram();
    } else if (c == "CJ" || c == "CG" || c == "CP" || numbered(c, "CJ", "", 0, 9) || numbered(c, "CG", "", 0, 9)) {
        // The host gets the whole code and tells the bare forms from CJ0..CJ9 and CG0..CG9; "CP"
        // takes no digit.
        w.caretCommand(c, in.b.X());
    } else {
        return false;
    }
    return true;
}

// "CBF", "CTF": the file named by string memory X.
QString fileInJ(Interp& in) {
    const double x = in.b.X();
    // The test is on the value before rounding, and its negated form also refuses NaN. Halves go
    // to the even neighbour, so X = 2.5 names J2 and X = 3.5 names J4. The empty name returned
    // after a failure is no result, so callers look at failed() first.
    if (!(x >= 0 && x <= kMaxJ)) {
        in.fail(QStringLiteral("%"), ErrKind::JEr, kProc);
        return QString();
    }
    return in.b.JMem[static_cast<size_t>(roundHalfEven(x))];
}

// The serial link's codes; false when the code is none of them.
bool commCode(Interp& in, const QString& c) {
    // The list decides whether a code belongs to the link, so a code given a branch below must
    // stand here too or the branch is never reached. "MA", "MCM", "MDM", "MH0" and "MH1" have no
    // branch and go to modemCommand as they are.
    static const QStringList codes = {"CTS", "CBS", "MCS", "CR",  "MRC", "MRD", "CRJ", "CR0", "CRK", "CRT",
                                      "CE",  "CI",  "MA",  "MCM", "MDM", "MH0", "MH1", "CBF", "CTF"};
    if (!codes.contains(c)) return false;
    CommLink* link = in.control.comm;
    if (!link) notHere(in);
    else if (c == "CTS") link->CmmcSndSt(QStringLiteral("T"));
    else if (c == "CBS") link->CmmcSndSt(QStringLiteral("B"));
    else if (c == "MCS") link->CmmcSndSt(QStringLiteral("MdmSndC"));
    else if (c == "CR") link->CmmcStrt(0);
    else if (c == "MRC") link->CmmcStrt(1);
    else if (c == "MRD") link->CmmcStrt(2);
    else if (c == "CRJ") link->setModemAnswers(true);
    else if (c == "CR0") link->setModemAnswers(false);
    else if (c == "CRK") link->CmmcRcvRc();
    else if (c == "CRT") link->CmmcRcvHLTOff(std::abs(in.b.X()));
    else if (c == "CE") link->CmmEnd();
    else if (c == "CI") link->CmmcINI();
    else if (c == "CBF") { const QString f = fileInJ(in); if (!in.failed()) link->textFileToBinary(f); }
    else if (c == "CTF") { const QString f = fileInJ(in); if (!in.failed()) link->binaryFileToText(f); }
    else link->modemCommand(c);
    return true;
}

bool memoryCode(Interp& in, const QString& c) {
    // Letter case tells codes apart: "M1D" goes to MCpyDtTxt, "m1D" to MAddDtTxt. Memory 0 is
    // accepted just for "DM" and "CM"; the other codes start at 1, so "TM0C" ends as an unknown
    // code.
    if (const auto n = numbered(c, "DM", "", 0, 3)) MShwDTxt(in, *n);
    else if (const auto n = numbered(c, "M", "D", 1, 3)) MCpyDtTxt(in, *n);
    else if (const auto n = numbered(c, "m", "D", 1, 3)) MAddDtTxt(in, *n);
    else if (const auto n = numbered(c, "M", "C", 1, 3)) MCpyClpb(in, *n);
    else if (const auto n = numbered(c, "m", "C", 1, 3)) MAddClpb(in, *n);
    else if (const auto n = numbered(c, "CM", "", 0, 3)) ClpbCpyM(in, *n);
    else if (const auto n = numbered(c, "TM", "C", 1, 3)) {
        in.TxtM[static_cast<size_t>(*n)] = TextMemory{};
        setLabel2(in, QStringLiteral("TxtM") + QString::number(*n) + QStringLiteral("をクリアー"));
    } else if (c == "TMC") {
        TxtMINI(in);
    } else {
        return false;
    }
    return true;
}

bool dataCode(Interp& in, const QString& c) {
    if (c == "DCb") {
        DTxt32Rc(in, in.host.clipboardText());
        in.run.dataName = QStringLiteral("Clpbrd.TXT");
        setLabel2(in, QStringLiteral("[クリップボード]  DtTxtBx にコピー"));
    } else if (c == "dCb") {
        // The old text has to come from fullDataText, because the box may show only a part of it;
        // appending to the shown part alone would lose the rest.
        DTxt32Rc(in, fullDataText(in) + in.host.clipboardText());
        setLabel2(in, QStringLiteral("[クリップボード]  DtTxtBx に追記"));
    } else if (c == "CbD") {
        in.host.setClipboardText(fullDataText(in));
        setLabel2(in, QStringLiteral("[DtTxtBx]  クリップボードにコピー"));
    } else if (c == "DD") {
        DTxtBoxRcTr(in);
    } else if (c == "DC") {
        DtTxtClr_Click(in);
    } else {
        return false;
    }
    return true;
}

void sessionCode(Interp& in, const QString& c) {
    const auto request = sessionRequestFor(c);
    if (request && in.control.sendSession) in.control.sendSession(*request);
}

// "%A12" or "%AN4": the entry of the external program table.
void externalProgram(Interp& in, const QString& c) {
    // "A12" takes entry 12 directly. "AN4" reads N memory 4 and rounds it, so a 12.5 stored there
    // also gives entry 12.
    const bool indirect = c.size() > 1 && c[1] == QChar('N');
    const QString digits = c.mid(indirect ? 2 : 1);
    // all_of is true for an empty text, so "%A" and "%AN" without digits need the separate test.
    const bool allDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar d) { return isDigit(d); });
    if (!allDigits) {
        in.fail(QStringLiteral("%A_"), ErrKind::ErMsg, kProc);
        return;
    }
    // Long digit runs are out of range whatever they say.
    const double written = digits.size() > 9 ? 1e10 : digits.toDouble();
    double n = written;
    if (indirect) {
        // Checked before it becomes an index; a run of ten digits or more arrives as 1e10 and
        // stops here.
        if (written > kro::kMaxN) {
            in.fail(QStringLiteral("%"), ErrKind::NEr, kProc);
            return;
        }
        n = roundHalfEven(in.b.NMem[static_cast<size_t>(written)]);
    }
    // An N memory can hold a negative number or NaN; the negated form refuses both before the cast
    // to an index.
    if (!(n >= 0 && n <= 1000)) {
        in.fail(QStringLiteral("%"), ErrKind::AEr, kProc);
        return;
    }
    const QString entry = in.set.ExctF[static_cast<size_t>(n)];
    setLabel2(in, entry);
    APLVTr(in, entry);
}
}  // namespace

void CntrlTr(Interp& in) {
    RunState& r = in.run;
    const TokenRead t = ChrTr2(r.PgTxt, r.PgPt, 1, false, ' ', ',', LineEndMode::Sr, EndMode::Other);
    if (!t.ok) {
        // On a read error the position is held at or before PgLen, and the message carries the
        // reader's procedure name instead of this one's.
        r.PgPt = std::min(t.pos1, r.PgLen);
        in.fail(t.error, ErrKind::ErMsg, t.proc);
        return;
    }
    // The terminator is the next command.
    r.PgPt = t.pos1 - 1;
    CntrlRun(in, t.token);
}

// Offers the code to the handlers in turn. The first that returns true has taken it, and a code
// that none of them takes becomes "%_". The order matters where codes overlap.
void CntrlRun(Interp& in, const QString& c) {
    // A cancelled file dialog is forgotten by the next control command,
    // whether a program or a timer action gives it.
    if (in.err.ErCd == 32755) {
        in.err.ErCd = 0;
        in.run.StpRq = 0;
    }
    const bool clears = c == "MC" || c == "NC" || c == "XC" || c == "JC" || c == "MNXJC";
    // "JC" begins with J but is no file command, and CntrlJ would refuse it, so the clearing codes
    // are sorted out first. CntrlJ handles the Faults of its file work itself and needs no try
    // here.
    if (!clears && c.startsWith(QChar('J'))) {
        CntrlJ(in, c);
        return;
    }
    try {
        if (clears) {
            clearMemories(in, c);
        } else if (memoryCode(in, c) || dataCode(in, c) || pictureCode(in, c) || commCode(in, c)) {
        } else if (c == "PC") {
            // Reached only without a picture window, since pictureCode takes "PC" when there is
            // one.
            in.host.picture().clear();
        } else if (c == "TwOF") {
            Tmr3OFF(in);
        } else if (c == "TdOF") {
            Tmr4OFF(in);
        } else if (c == "WLO" || c == "WSD" || c == "WRB" || c == "WPO" || c == "WPE") {
            sessionCode(in, c);
        } else if (c.startsWith(QChar('A'))) {
            // Has to stay behind pictureCode, which takes "AC" when there is a picture window.
            externalProgram(in, c);
        } else if (!windowCode(in, c)) {
            notHere(in);
        }
    } catch (const Fault& f) {
        // A fault leaves X at 0. setFault stores the number and text first, so fail is called
        // without a text of its own.
        in.b.X() = 0;
        in.setFault(f.number, f.text);
        in.fail(QString(), ErrKind::OnEr, kProc);
    }
}

void APLVTr(Interp& in, const QString& commandLine) {
    // Quotes around the whole line are taken off with the options; when
    // that leaves a quote unbalanced ("prog" "a file"), the line keeps them.
    CleanFileName clean = FlNmTr(commandLine);
    auto request = launchRequestFor(clean.name, windowStyleForLayout(clean.layout));
    if (!request) {
        CleanFileName kept = FlNmTr(commandLine.trimmed(), false);
        request = launchRequestFor(kept.name, windowStyleForLayout(kept.layout));
    }
    QString why;
    if (!request || !in.control.launch || !in.control.launch(*request, &why)) {
        // A program that can not be started is a missing file: the run goes on.
        in.b.X() = 0;
        // CntrlJ sets the same entry code after each file command, because it always writes X;
        // here X changes only when the start fails.
        in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
        setLabel2(in, kFileNotFound);
        in.host.letEventsRun();
    }
}

// ---- desktop session -----------------------------------------------------

std::optional<SessionRequest> sessionRequestFor(const QString& code) {
    const QString login1 = QStringLiteral("org.freedesktop.login1");
    // The "auto" session object stands for the caller's own session, so no session id has to be
    // looked up; power-off and reboot go to the manager object instead.
    const QString manager = QStringLiteral("/org/freedesktop/login1");
    // The login manager ends a session by closing its programs; it has no
    // gentler log-off, so "WLO" and "WPE" ask for the same.
    if (code == "WLO" || code == "WPE")
        return SessionRequest{login1, manager + "/session/auto", login1 + ".Session.Terminate", {}};
    // "interactive" true: the desktop may ask the user for permission.
    if (code == "WSD" || code == "WPO")
        return SessionRequest{login1, manager, login1 + ".Manager.PowerOff", {"boolean:true"}};
    if (code == "WRB")
        return SessionRequest{login1, manager, login1 + ".Manager.Reboot", {"boolean:true"}};
    return std::nullopt;
}

LaunchRequest sessionLaunch(const SessionRequest& r) {
    // dbus-send wants its options first, then the object path, the interface with the method, and
    // the typed values last, so r.arguments has to be appended at the end. For "WRB" the line
    // closes with the manager's path, its Reboot method and boolean:true.
    QStringList args = {"--system", "--type=method_call", "--dest=" + r.destination, r.path, r.method};
    args += r.arguments;
    return LaunchRequest{QStringLiteral("dbus-send"), args, WindowStyle::Normal};
}

}  // namespace zevra
