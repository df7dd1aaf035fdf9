// The serial link's sends and the modem commands.
#include "commwin/comm_part.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cmath>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "comm/framing.h"
#include "comm/messages.h"
#include "comm/modem.h"
#include "commwin/comm_detail.h"
#include "commwin/comm_messages.h"
#include "common/cp932.h"
#include "common/numfmt.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/menu_command.h"
#include "interp/paging.h"
#include "interp/picture_files.h"
#include "interp/strings.h"

namespace zevra {

using namespace comm;
using namespace commwin;

// ---- sending ----

void CommPart::abortNoPeer() {
    // The message is shown even without a port; the steps after it need one. Queued bytes are
    // dropped first, so the abort notice does not wait behind data that the peer is not taking.
    label(3, kPeerCannotReceive);
    if (!port_) return;
    port_->discardOutput();
    // In modem command mode the modem itself would read the notice as command text, so nothing is
    // written then.
    if (CmcMdmCmndMdSw == 1 && CmcMdmMdSw == 1) return;
    // The notice stands between two 0x1A bytes: the first ends whatever part of the frame already
    // went out, the second ends the notice itself.
    port_->Output(QByteArray("\x1A") + toCp932(QStringLiteral("\r\n") + kSendAbortNotice + QStringLiteral("\r\n")) +
                  '\x1A');
}

// Sends `body` piece by piece and returns true only when all of it was handed to the port. Every
// early return leaves `ending` unsent. The caller sets CmcSndSw before the call and clears it
// after a false result.
bool CommPart::sendBytes(const QByteArray& body, const QByteArray& ending, bool modemCmd) {
    Interp& i = in();
    qsizetype chunk = portSet_.outBuffer;
    // The smaller of the buffer size and CmcSndChrNmb wins; zero or less means no own limit. With
    // a buffer of 1024, a setting of 100 and a body of 250 bytes, the pieces are 100, 100 and 50.
    // The chunk must stay above zero, because `at` advances by the piece.
    if (cnt_.CmcSndChrNmb > 0 && cnt_.CmcSndChrNmb < chunk) chunk = cnt_.CmcSndChrNmb;
    EscapeWatch escape;
    auto stopped = [&] { return i.run.StpRq != 0 || escape.pressed; };
    qsizetype at = 0;
    const qsizetype n = body.size();
    while (at < n) {
        const qsizetype left = n - at;
        qsizetype piece = std::min(chunk, left);
        label(2, QStringLiteral("送信中 [") + QString::number(lastEvent) + QStringLiteral("] ") +
                     QString::number(left) + QStringLiteral("[字]"));
        if (!port_->Output(body.mid(at, piece))) return false;
        at += piece;
        // The port's buffer holds at most one buffer size. A peer that reads
        // nothing for kStallMs stops the send instead of holding it forever.
        QElapsedTimer stall;
        stall.start();
        qint64 waiting = port_->OutBufferCount();
        while (port_->isOpen() && waiting > portSet_.outBuffer && !stopped()) {
            pause(2);
            const qint64 now = port_->OutBufferCount();
            // Any change in the count restarts the clock, so kStallMs limits the time without
            // progress, not the whole wait. A slow peer that keeps reading is not cut off.
            if (now != waiting) stall.restart();
            waiting = now;
            if (stall.elapsed() > kStallMs) {
                port_->discardOutput();
                label(3, kSendStopped);
                return false;
            }
        }
        // Pending events run here, and their handlers may change the link, so the port and its
        // lines are tested again afterwards.
        QCoreApplication::processEvents();
        if (!port_->isOpen()) return false;
        if (!port_->DSRHolding()) {
            abortNoPeer();
            return false;
        }
        // A low CTS only slows the send, by at most 150 ms for each piece, and the loop then goes
        // on. A low DSR, tested above, ends the send.
        if (!port_->CTSHolding()) {
            pause(50);
            if (!port_->CTSHolding()) pause(100);
        }
        if (stopped()) {  // Esc; in a run the run halts as well
            label(3, kSendStopped);
            return false;
        }
    }
    // A modem command goes out without the ending, even if the caller supplied one.
    if (!modemCmd && !ending.isEmpty()) port_->Output(ending);
    return true;
}

// Closes a completed send only. The elapsed time is counted from sndStartMs_, which CmmcSndSt sets
// just before sending.
void CommPart::CmmcSndOff(const QString& sizes, const QString& kind) {
    label(2, QStringLiteral("送信終了(Program) [") + QString::number(lastEvent) + QStringLiteral("](3=CTS,4=DSR,5=CD)"));
    label(3, seconds(static_cast<qint64>(in().nowMs()) - sndStartMs_) + QStringLiteral("[Sec] (送信)  ") + sizes +
                 QChar(' ') + kind);
    // CmcSndSw is still 1 during this pause, so linkFree refuses another send until the pause is
    // over.
    pause(100);
    CmcOtBfrCntSw = 1;
    CmcSndSw = 0;
}

// Callers must test `ok` and not the bytes: an empty file gives ok = true with an empty array. A
// file of exactly kMaxSendBytes is still accepted.
QByteArray CommPart::readFileLimited(const QString& path, bool* ok) {
    *ok = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        label(2, kFileNotFound);
        return {};
    }
    if (f.size() > kMaxSendBytes) {
        fault(7, faultText(7), QStringLiteral("CmmcSndSt"));
        return {};
    }
    *ok = true;
    return f.readAll();
}

// Both refusals have already shown their message when nullopt comes back, so the caller just
// returns.
std::optional<QByteArray> CommPart::readFileToSend(const QString& path) {
    bool ok = false;
    QByteArray bytes = readFileLimited(path, &ok);
    if (!ok) return std::nullopt;
    if (bytes.isEmpty()) {
        label(2, kNothingToSend);
        return std::nullopt;
    }
    return bytes;
}

bool CommPart::linkOn() {
    if (CmcON == 112) return true;
    label(2, kNotOn);
    return false;
}

bool CommPart::linkFree() {
    // Only the Storing stage counts as receiving; while the receiver waits in another stage, a
    // send may start.
    if (rx_.stage() == Stage::Storing) {
        print(kBusyReceiving);
        return false;
    }
    if (CmcSndSw == 1) {
        print(kBusySending);
        return false;
    }
    return true;
}

ModemTexts CommPart::modemTexts() {
    // The built-in texts replace only empty settings: "+++" is the usual modem escape to command
    // mode, and ATO0 returns to data mode.
    ModemTexts t{in().settings.live.text(QStringLiteral("ATMCM")), in().settings.live.text(QStringLiteral("ATMDM"))};
    if (t.ATMCM.isEmpty()) t.ATMCM = QStringLiteral("+++");
    if (t.ATMDM.isEmpty()) t.ATMDM = QStringLiteral("ATO0");
    return t;
}

QByteArray CommPart::toTextFile(const QString& kind, const QByteArray& bytes, const QString& name) {
    print(kToText);
    const auto k = framedKind(kind);
    // scramble() is called only for a scrambled kind. For other kinds, or letters that framedKind
    // does not know, binaryFrame gets a null pointer.
    const Scramble s = k && isScrambled(*k) ? scramble() : Scramble{};
    const QByteArray frame = binaryFrame(kind, bytes, name, k && isScrambled(*k) ? &s : nullptr);
    // The file is a copy of the frame, replaced each time; what goes to the port is the returned
    // array.
    writeReceived(QString(), QStringLiteral("BTxtTmp.TXT"), frame, false);
    return frame;
}

// Runs in two stages: one of three branches fills body, ending, kind, name and sizes, then a
// shared tail does the handshake and sends. "MdmSndC" sends J memory 1, "T" takes its source from
// CmcSndTDt, and any other `what` takes it from CmcSndBDt. Returns before the tail leave CmcSndSw
// untouched.
void CommPart::CmmcSndSt(const QString& what) {
    Interp& i = in();
    if (!linkOn() || !linkFree()) return;
    if (!port_ || !port_->isOpen()) {
        if (!openPort(QStringLiteral("CmmcSndSt"))) return;
    }
    port_->discardOutput();
    QByteArray body, ending;
    QString kind, name, sizes;
    const bool modemCmd = what == "MdmSndC";
    if (modemCmd) {
        const QString text = i.b.JMem[1];
        if (text.isEmpty()) {
            label(2, kNothingToSend);
            return;
        }
        body = toCp932(text);
        kind = QStringLiteral("MdmSndC");
        name = QStringLiteral("J1");
        // Counts characters, not CP932 bytes: two kanji are shown as 2 but go out as 4 bytes.
        sizes = QString::number(text.size()) + QStringLiteral("[字]");
    } else if (what == "T") {
        const QString src = cnt_.CmcSndTDt;
        QString text;
        if (src == "TF") {
            const QString f = chosenFile(QStringLiteral("All( *.* )|*.*|TXT, INI, CSV|*.Txt;*.Ini;*.Csv|"),
                                         in().settings.live.text(QStringLiteral("PrgDr")));
            if (f.isEmpty()) return;
            const auto read = readFileToSend(f);
            if (!read) return;
            const QByteArray& bytes = *read;
            name = QFileInfo(f).fileName();
            // Only the header and trailer are converted to CP932; the file's bytes pass unchanged,
            // and their count is the size in both.
            body = toCp932(header(Kind::TF, bytes.size())) + bytes;
            ending = toCp932(trailer(name, bytes.size())) + '\x1A';
            kind = QStringLiteral("TF");
            sizes = QString::number(bytes.size()) + QStringLiteral("[B]");
        } else {
            if (src[0] == 'J') {
                bool ok = false;
                // "J12" gives 12. A bare "J" fails in toInt and ends as an unknown source, like a
                // number above kMaxJ.
                const int n = src.mid(1).toInt(&ok);
                if (!ok || n < 0 || n > kMaxJ) {
                    label(2, kUnknownSource);
                    return;
                }
                text = i.b.JMem[static_cast<size_t>(n)];
            } else if (src[0] == '#') {
                // digitValue gives -1 for a character that is not a digit, so the range test
                // catches that as well.
                const int n = src[1].digitValue();
                if (n < 1 || n > 3) {
                    report(kCntSetting + QStringLiteral("#_"), QStringLiteral("CmmcSndSt"));
                    return;
                }
                text = i.TxtM[static_cast<size_t>(n)].text;
            } else if (src == "D") {
                text = fullDataText(i);
            } else if (src == "T") {
                text = i.host.programText();
            } else {
                label(2, kUnknownSource);
                return;
            }
            if (text.isEmpty()) {
                label(2, kNothingToSend);
                return;
            }
            name = src;
            const QString marker = in().settings.live.text(QStringLiteral("CmTxE"));
            const QString end = cnt_.CmcSndTxDtEnd;
            // "T" appends the marker, "E" the 0x1A byte, "TE" both in that order; any other value
            // leaves the text without an ending.
            if (end == "T" || end == "TE") ending += toCp932(marker.isEmpty() ? QStringLiteral("*TxtEnd*") : marker);
            if (end == "E" || end == "TE") ending += '\x1A';
            kind = cnt_.CmcSndTxDtSt == "T" ? QStringLiteral("TM") : QStringLiteral("T");
            body = toCp932((kind == "TM" ? header(Kind::TM, text.size()) : QString()) + text);
            sizes = QString::number(text.size()) + QStringLiteral("[字]");
        }
    } else {
        const QString src = cnt_.CmcSndBDt;
        QByteArray bytes;
        QString letters = src;
        if (src == "BF" || src == "PF" || src == "SF" || src == "VF" || src == "QF") {
            const QString f = chosenFile(QString(), in().settings.live.text(QStringLiteral("DtBDr")));
            if (f.isEmpty()) return;
            // toTextFile writes its frame to this very file, so sending it would overwrite the
            // chosen source.
            if (QFileInfo(f).absoluteFilePath() == QFileInfo(tempFolder() + "BTxtTmp.TXT").absoluteFilePath()) {
                label(2, kSameFile);
                return;
            }
            bool ok = false;
            // An empty file passes here and is refused by the common test after the branches.
            bytes = readFileLimited(f, &ok);
            if (!ok) return;
            name = QFileInfo(f).fileName();
        } else if (src == "P") {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            w_.BxPctrF()->image().save(&buffer, "BMP");
            letters = QStringLiteral("PM");
            name = QStringLiteral("PctrBx.BMP");
            // The picture is kept in binary memory 0 as well, as it is sent.
            const QString work = writeReceived(QString(), QStringLiteral("CmSndTmp.Bnr"), bytes, false);
            try {
                if (PictureFiles* pictures = i.control.pictures; pictures && !work.isEmpty())
                    pictures->BnryFOpnTr(0, work);
            } catch (const Fault& f) {
                fault(f.number, f.text, QStringLiteral("CmmcSndSt"));
                return;
            }
        } else if (src == "p") {
            label(2, kNoExtraPicture);
            return;
        } else if (src.size() == 2 && src[0] == 'B' && src[1] >= '0' && src[1] <= '3') {
            // The memory goes out through its work file, as a file would.
            PictureFiles* pictures = i.control.pictures;
            const QString work = tempFolder() + QStringLiteral("CmSndTmp.Bnr");
            try {
                if (!pictures || !pictures->BnryFSvTr(src[1].digitValue(), work)) {
                    label(2, kNothingToSend);
                    return;
                }
            } catch (const Fault& f) {
                fault(f.number, f.text, QStringLiteral("CmmcSndSt"));
                return;
            }
            bool ok = false;
            bytes = readFileLimited(work, &ok);
            if (!ok) return;
            // B0 to B3 all travel as kind BM; the memory number survives only in the name, so B2
            // becomes "BnryM2".
            letters = QStringLiteral("BM");
            name = QStringLiteral("BnryM") + src[1];
        } else if (src == "QT" || src == "QD") {
            bytes = toCp932(src == "QT" ? i.host.programText() : fullDataText(i));
            letters = QStringLiteral("QM");
            name = QStringLiteral("CmSndTmpQ.TXT");
        } else {
            label(2, kUnknownSource);
            return;
        }
        if (bytes.isEmpty()) {
            label(2, kNothingToSend);
            return;
        }
        body = toTextFile(letters, bytes, name);
        ending = QByteArray("\x1A");
        kind = letters;
        sizes = QString::number(bytes.size()) + QStringLiteral("[B],  ") + QString::number(body.size()) +
                QStringLiteral("[B]");
    }
    // From here linkFree reports a send in progress, so each way out below has to clear the
    // switch; on success CmmcSndOff does it.
    CmcSndSw = 1;
    label(3, kSendEscape);
    label(4, name + kSendOf);
    // DTR tells the peer that this end is ready and DSR is its answer, hence the order. RTS is
    // raised only once the peer is there.
    port_->setDTR(true);
    if (!port_->DSRHolding()) {
        abortNoPeer();
        CmcSndSw = 0;
        return;
    }
    port_->setRTS(true);
    sndStartMs_ = static_cast<qint64>(i.nowMs());
    const bool done = sendBytes(body, ending, modemCmd);
    if (!done) {
        CmcSndSw = 0;
        return;
    }
    CmmcSndOff(sizes, kind);
}

// ---- modem ----

void CommPart::modemCommand(const QString& code) {
    if (!linkOn()) return;
    if (CmcMdmMdSw != 1) {
        label(2, kNotModem);
        return;
    }
    const ModemTexts t = modemTexts();
    // A code that matches none of the four below is sent as Answer.
    ModemCommand c = ModemCommand::Answer;
    if (code == "MCM") c = ModemCommand::CommandMode;
    else if (code == "MDM") c = ModemCommand::DataMode;
    else if (code == "MH0") c = ModemCommand::HookOff;
    else if (code == "MH1") c = ModemCommand::HookOn;
    label(2, modemShown(c, t));
    // A modem accepts the escape text only after a silence on the line, so the pause must come
    // before the output.
    if (c == ModemCommand::CommandMode) pause(kGuardMs);
    if (port_) port_->Output(modemBytes(c, t));
    // This switch tells abortNoPeer and CmmMdmLnOff_Click whether plain text would reach the modem
    // as a command. The hook and answer commands leave it as it is.
    if (c == ModemCommand::CommandMode) CmcMdmCmndMdSw = 1;
    if (c == ModemCommand::DataMode) CmcMdmCmndMdSw = 0;
}

void CommPart::CmmMdmLnOff_Click() {
    if (!linkOn()) return;
    // The notice goes to the peer over a direct link or a modem in data mode, and must precede the
    // escape, after which the modem no longer passes text on.
    if (port_ && port_->isOpen() && !(CmcMdmMdSw == 1 && CmcMdmCmndMdSw == 1))
        port_->Output(toCp932(QStringLiteral("\r\n") + kLineOffNotice + QStringLiteral("\r\n")) + '\x1A');
    if (CmcMdmMdSw == 1 && port_) {
        const ModemTexts t = modemTexts();
        pause(kGuardMs);
        port_->Output(modemBytes(ModemCommand::CommandMode, t));
        // The escape needs silence after it too; without this pause the modem could take it as
        // data and miss the hook command.
        pause(kGuardMs);
        port_->Output(modemBytes(ModemCommand::HookOff, t));
    }
    // Gives the last bytes time to leave before CmmEnd ends the link.
    pause(100);
    CmmEnd();
    label(2, kLineOffDone);
}

}  // namespace zevra
