// The serial link of the calculation window: the port, the receive timer
// Timer1, sending, storing what is received, the modem commands, the
// stand-alone conversions, the menu "通信 (&R)" and the keys. The logic of
// frames, settings and the receive state lives in zcomm; this part binds it
// to the window, the memories and the program run.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "comm/hex_text.h"
#include "comm/link_settings.h"
#include "comm/modem.h"
#include "comm/port.h"
#include "comm/receiver.h"
#include "interp/comm_link.h"
#include "interp/state.h"

class QMenu;

namespace zevra {

class FMain;
class Interp;

class CommPart : public QObject, public CommLink {
    Q_OBJECT
public:
    explicit CommPart(FMain& w);
    ~CommPart() override;

    // Makes the port; a test gives a fake.
    std::function<std::unique_ptr<comm::Port>()> makePort = comm::openSerialPort;
    // The open dialog: the chosen file, or an empty text when cancelled.
    // Headless, the names queued in `openAnswers` are the answers in turn.
    std::function<QString(const QString& filter, const QString& folder)> chooseFile;
    QStringList openAnswers;

    comm::Port* port() const { return port_.get(); }
    comm::Receiver& receiver() { return rx_; }

    // CommLink
    void CmmcSndSt(const QString& what) override;
    void CmmcStrt(int how) override;
    void setModemAnswers(bool on) override;
    void CmmcRcvRc() override;
    void CmmcRcvHLTOff(double seconds) override;
    void CmmEnd() override;
    void CmmcINI() override;
    void modemCommand(const QString& code) override;
    void textFileToBinary(const QString& name) override;
    void binaryFileToText(const QString& name) override;
    bool receiving() const override { return CmcON == 112; }
    // The link state shown in Lbl2's cycle while receiving is on.
    QString CmmcEvntShw() const;
    // An entry of the scrambled-transfer prompt ("暗号通信準備").
    void BnryQShw(const QString& entry);

    // Menu commands without a control code.
    void CmmRcvStp_Click();
    void CmmMdmLnOff_Click();
    // One tick of Timer1.
    void Timer1_Timer();

    // Link state, as the rules name it.
    int CmcON = 0;
    bool CmcPrtOpn = false;
    int CmcSndSw = 0;
    int CmcMdmMdSw = 0, CmcMdmCmndMdSw = 1, CmcMdmRcvJSw = 2;
    int CmcOtBfrCntSw = 0;
    int CmcRcvHLTOffSw = 0;
    int CmcHLTOff = 0;
    int CmcQSw = 0, CmcRcvQSw = 0;
    int linkMode = 0;  // 0 idle, 4 polling, 5 record now, 9 stopped after an error, 10 receive stopped
    int lastEvent = 0;

private:
    Interp& in();
    void createMenu();
    void bind(const char* name, std::function<void()> run, bool guarded = true);

    bool CmmStINI0(int how);
    bool CmmStINI1(bool checkOnly);
    bool CmmStINI2();
    bool openPort(const QString& proc);
    void CmmcRcvSt(bool fresh);
    void CmmcRcvInpt();
    void CmmcRcvOff();
    void finishFromTimer();
    void storeBinary();
    void storeText(const QString& text, bool modemAnswer);
    void afterStore(const QString& text);
    void CmmcOff();
    void CmmcEvnt(int event);
    void releaseHalt();
    void writeNotice(const QString& text);
    bool sendBytes(const QByteArray& body, const QByteArray& ending, bool modemCommand);
    void CmmcSndOff(const QString& sizes, const QString& kind);
    void abortNoPeer();

    // Messages: the shared error display (a program's run stops), the
    // picture box, the status lines.
    void report(const QString& text, const QString& proc, ErrKind kind = ErrKind::ErMsgNPg);
    void fault(int number, const QString& text, const QString& proc);
    void print(const QString& line);
    void label(int n, const QString& text);
    void pause(int ms);
    QString tempFolder();
    QString chosenFile(const QString& filter, const QString& folder);
    comm::ReceiveRules rules();
    comm::Scramble scramble();
    // A received file written into the temporary folder under the peer's
    // name when it may be used, else under `fallback`; the path written.
    QString writeReceived(const QString& peerName, const QString& fallback, const QByteArray& bytes, bool append);
    // CmmcBDtBFTF: bytes to the text file "BTxtTmp.TXT"; the frame text.
    QByteArray toTextFile(const QString& kind, const QByteArray& bytes, const QString& name);
    // A whole file for sending or converting (at most the send limit); a
    // missing file or one beyond the limit is said, nullopt then.
    QByteArray readFileLimited(const QString& path, bool* ok);
    // The same, refusing an empty file with "nothing to send" as well.
    std::optional<QByteArray> readFileToSend(const QString& path);
    // False (and said) while the link is not switched on.
    bool linkOn();
    // False (and said) while a transfer is received or sent.
    bool linkFree();
    // The modem command texts of the settings, with their built-in values.
    comm::ModemTexts modemTexts();

    FMain& w_;
    std::unique_ptr<comm::Port> port_;
    comm::PortSettings portSet_;
    comm::CountSettings cnt_;
    comm::Receiver rx_;
    QMenu* menu_ = nullptr;
    int interactive_ = 0;     // inside a menu command, a key or a timer tick (not a control code)
    qint64 rcvStartMs_ = 0, sndStartMs_ = 0, deadlineMs_ = 0;
    int idleMs_ = 0, idlePeriods_ = 0;
    bool polling_ = false;
    bool lostReported_ = false;
};

// Installs the part on the window (once per calculation window).
void installComm(FMain& w);
// The window's part, or null.
CommPart* commPart(FMain& w);

}  // namespace zevra
