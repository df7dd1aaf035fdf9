/*
 * Runs the serial link of the main window, from opening the port to storing what arrives. CmmcStrt
 * opens the port and CmmcRcvSt starts timer 1, whose ticks feed the input to rx_; a finished
 * transfer goes through CmmcRcvOff to a storing method and on to afterStore, which starts
 * receiving again while CmcON is 112. linkMode steers the timer: 4 polls, 5 ends the transfer,
 * other values do nothing. The port settings must be read before the count settings, which are
 * checked against the output buffer size. interactive_ decides whether an error goes to the
 * running program or is only shown.
 */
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
#include "common/private_folder.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/menu_command.h"
#include "interp/paging.h"
#include "interp/picture_files.h"
#include "interp/strings.h"

namespace zevra {

using namespace comm;
using namespace commwin;

namespace {

// An empty text means that the event is no error; CmmcEvnt then ignores it.
QString lineErrorText(int event) {
    switch (event) {
        case kEvBreak: return QStringLiteral("信号中断 ( 転送速度等 )");
        case kEvFrame: return QStringLiteral("フレーム エラー  ( CmSetの設定 )");
        case kEvOverrun: return QStringLiteral("ポート オーバーラン");
        case kEvRxOver: return QStringLiteral("受信バッファー オーバーフロー");
        case kEvParity: return QStringLiteral("パリティ エラー");
        case kEvTxFull: return QStringLiteral("送信バッファー オーバーフロー");
        case kEvDcb: return QStringLiteral("ポート の デバイス コントロール ブロック エラー");
        default: return QString();
    }
}

}  // namespace

CommPart::CommPart(FMain& w) : QObject(&w), w_(w) {
    setObjectName(QStringLiteral("CommPart"));
    in().control.comm = this;
    QObject::connect(&in().timers.timer(1), &QTimer::timeout, this, [this] { Timer1_Timer(); });
    createMenu();
    w.addLabelSource([this](LabelData& d) {
        if (receiving()) d.linkState = CmmcEvntShw();
    });
    w.addInputHandler([this](const QString& mode, const QString& entry, bool enter) {
        // Takes only the input mode that CmmBnryQ opens. An entry still being typed is claimed
        // too, but acted on only with Enter.
        if (mode != QLatin1String("BnryQ")) return false;
        if (enter) BnryQShw(entry);
        return true;
    });
}

CommPart::~CommPart() {
    // Cleared only when it still points here, so that another part registered since then is kept.
    if (in().control.comm == this) in().control.comm = nullptr;
    if (port_ && port_->isOpen()) port_->close();
}

Interp& CommPart::in() { return w_.interp(); }

// ---- menu and keys ----

void CommPart::bind(const char* name, std::function<void()> run, bool guarded) {
    QAction* a = w_.windowCommand(name);
    if (!a) return;
    // Drops the connections the action already has; otherwise the old handler would run beside the
    // new one.
    a->disconnect();
    connect(a, &QAction::triggered, this, [this, run, guarded] {
        // Marks the work as the user's, so that report and fault show an error instead of failing
        // a program that is running.
        Depth d(interactive_);
        if (!guarded) {
            run();
            return;
        }
        // The guard object lives until run() has returned, so the whole command runs under it.
        // When it tests false, the command is not run.
        MenuCommand command(in(), RunRule::UnlessCodeHalt);
        if (!command) return;
        run();
    });
    if (menu_) menu_->addAction(a);
}

void CommPart::createMenu() {
    menu_ = w_.menuBar()->addMenu(QStringLiteral("通信 (&R)"));
    menu_->setObjectName(QStringLiteral("CmmMenu"));
    menu_->setAccessibleDescription(menu_->objectName());
    struct Item {
        const char* name;
        const char* caption;
    };
    const Item captions[] = {
        {"CmmRcvStrt", "受信開始(RS-232C) (&S)  (送信 Alt+S, Alt+B)"},
        {"CmmRcvStrtC", "受信開始(コマンドモード) (&M)  (送信 Alt+M)"},
        {"CmmRcvStrtD", "受信開始(データモード) (&G) (送信 Alt+S, Alt+B)"},
        {"CmmRcvRStrt", "データ受信再開 (&R)"},
        {"CmmRcvRc", "受信データ記録 (&K)"},
        {"CmmRcvStp", "データ受信中止 (&Z)   Shift+Ctrl+0"},
        {"CmmMdmCmnd", "モデムに　+++ 　を送信 (&C)   Shift+Ctrl+C"},
        {"CmmMdmDt", "モデムに ATO0 を送信 (&D)　 Shift+Ctrl+D"},
        {"CmmMdmH1", "モデムに ATH1 を送信 (&1)"},
        {"CmmMdmH0", "モデムに ATH0 を送信 (&0)"},
        {"CmmMdmA", "モデムに ATA を送信 (&A)"},
        {"CmmMdmLnOff", "回線OFF (&X) ( \"回線OFF\"を送信して終了)"},
        {"CmmBFTF", "テキストファイルに変換(DBCS) (&T)  BTxtTmp.TXT"},
        {"CmmTFBF", "バイナリファイルに変換(DBCS) (&B)"},
        {"CmmBnryQ", "暗号通信準備 (&Q)"},
        {"CmmEnd", "通信終了 (&E)  Shift+Ctrl+Space"},
    };
    bind("CmmRcvStrt", [this] { CmmcStrt(0); });
    bind("CmmRcvStrtC", [this] { CmmcStrt(1); });
    bind("CmmRcvStrtD", [this] { CmmcStrt(2); });
    bind("CmmRcvRStrt", [this] { CmmcStrt(3); });
    bind("CmmRcvRc", [this] { CmmcRcvRc(); });
    bind("CmmRcvStp", [this] { CmmRcvStp_Click(); });
    menu_->addSeparator();
    bind("CmmMdmCmnd", [this] { modemCommand(QStringLiteral("MCM")); });
    bind("CmmMdmDt", [this] { modemCommand(QStringLiteral("MDM")); });
    bind("CmmMdmH1", [this] { modemCommand(QStringLiteral("MH1")); });
    bind("CmmMdmH0", [this] { modemCommand(QStringLiteral("MH0")); });
    bind("CmmMdmA", [this] { modemCommand(QStringLiteral("MA")); });
    bind("CmmMdmLnOff", [this] { CmmMdmLnOff_Click(); });
    menu_->addSeparator();
    bind("CmmBFTF", [this] {
        // Refused while a program runs, unless its code has halted it.
        if (in().run.PgON > 0 && !in().codeHalt()) return;
        const QString f = chosenFile(QString(), in().settings.live.text(QStringLiteral("DtBDr")));
        if (!f.isEmpty()) binaryFileToText(f);
    });
    bind("CmmTFBF", [this] {
        const QString f = chosenFile(QStringLiteral("All( *.* )|*.*|TXT|*.Txt|"), tempFolder());
        if (!f.isEmpty()) textFileToBinary(f);
    });
    bind("CmmBnryQ", [this] { w_.openInput(QStringLiteral("BnryQ"), QString()); });
    menu_->addSeparator();
    bind("CmmEnd", [this] { CmmEnd(); });
    // Sends from the keys Alt+S, Alt+B, Alt+M.
    bind("CmmSndT", [this] { CmmcSndSt(QStringLiteral("T")); });
    bind("CmmSndB", [this] { CmmcSndSt(QStringLiteral("B")); });
    bind("CmmSndM", [this] { CmmcSndSt(QStringLiteral("MdmSndC")); });
    for (const Item& c : captions)
        if (QAction* a = w_.windowCommand(c.name)) a->setText(QString::fromUtf8(c.caption));
    // bind has put these actions into the menu with the others; they are taken out again because
    // they are reached by keys only. This has to come after the bind calls.
    for (const char* keyOnly : {"CmmSndT", "CmmSndB", "CmmSndM"})
        if (QAction* a = w_.windowCommand(keyOnly)) menu_->removeAction(a);
}

QString CommPart::chosenFile(const QString& filter, const QString& folder) {
    // The sources are asked in a fixed order: the hook, the prepared answers from first to last,
    // then the dialog. A headless window with neither gives an empty name, which the callers treat
    // as cancelled.
    if (chooseFile) return chooseFile(filter, folder);
    if (!openAnswers.isEmpty()) return openAnswers.takeFirst();
    if (w_.headless()) return QString();
    return QFileDialog::getOpenFileName(&w_, QString(), folder);
}

// ---- messages ----

void CommPart::report(const QString& text, const QString& proc, ErrKind kind) {
    Interp& i = in();
    // Only a running, unhalted program with no menu, timer or event work in progress counts as the
    // cause of the error.
    if (interactive_ == 0 && i.run.PgON > 0 && i.run.HLTON == Halt::None) {
        i.fail(text, kind, proc);  // a control command: the run reports it
        return;
    }
    i.report(text, kind, proc);
}

void CommPart::fault(int number, const QString& text, const QString& proc) {
    Interp& i = in();
    if (interactive_ == 0 && i.run.PgON > 0 && i.run.HLTON == Halt::None) {
        // The number and text are handed over first, because fail gets an empty text with
        // ErrKind::OnEr.
        i.setFault(number, text);
        i.fail(QString(), ErrKind::OnEr, proc);
        return;
    }
    i.reportFault(number, text, proc);
}

void CommPart::print(const QString& line) { in().host.picture().print(line); }
void CommPart::label(int n, const QString& text) { in().host.setLabel(n, text); }

// Waits while events are still handled, so timer ticks, keys and port events can run other methods
// of this class before it returns. The short sleep keeps the loop from using the processor fully.
void CommPart::pause(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

QString CommPart::tempFolder() {
    QString t = in().set.TmpDr;
    if (t.isEmpty()) t = privateTempFolder();
    // File names are appended directly to the result, so it must end in a separator.
    return withSlash(t);
}

ReceiveRules CommPart::rules() {
    ReceiveRules r;
    r.textEndDetect = cnt_.CmcRcvTxEDtct == 1;
    const QString marker = in().settings.live.text(QStringLiteral("CmTxE"));
    r.textEnd = marker.isEmpty() ? QStringLiteral("*TxtEnd*") : marker;
    r.textLimit = cnt_.CmcRTxtLm;
    // Only 1 switches modem answers on; the 2 that CmmcOff leaves counts as off.
    r.modemAnswers = CmcMdmRcvJSw == 1;
    return r;
}

// Gives the scramble of the live setting. If that text is bad, the loaded text or, if that is bad
// too, the default one is put into the live settings before the first check's message is reported,
// so a later call does not stumble over the same text.
Scramble CommPart::scramble() {
    const SettingsModel& m = in().settings;
    const ScrambleCheck c = CmmcBTTB(m.live.text(QStringLiteral("CmcBT")));
    if (c.scramble) return *c.scramble;
    // The start value (the loaded one, else the built-in one) is in force again.
    QString start = m.loaded.text(QStringLiteral("CmcBT"));
    if (!CmmcBTTB(start).scramble) start = m.defaults.text(QStringLiteral("CmcBT"));
    in().settings.live.keys.insert(QStringLiteral("CmcBT"), start);
    report(c.message, QStringLiteral("CmmcBTTB"));
    return CmmcBTTB(start).scramble.value_or(Scramble{});
}

// ---- settings ----

bool CommPart::CmmStINI1(bool checkOnly) {
    // With checkOnly the text is parsed and its summary shown, but portSet_ keeps its old value.
    const auto p = parseCmSet(in().settings.live.text(QStringLiteral("CmSet")));
    if (!p.ok) {
        label(3, QString());
        label(4, QString());
        linkMode = 9;
        report(p.message, QStringLiteral("CmmStINI1"));
        return false;
    }
    if (!checkOnly) portSet_ = p.value;
    label(3, portSummary(p.value));
    return true;
}

bool CommPart::CmmStINI2() {
    // Uses the buffer size in portSet_, so CmmStINI1(false) has to come first when the port
    // settings have changed.
    const auto p = parseCmCnt(in().settings.live.text(QStringLiteral("CmCnt")), portSet_.outBuffer);
    if (!p.ok) {
        linkMode = 9;
        report(p.message, QStringLiteral("CmmStINI2"));
        return false;
    }
    cnt_ = p.value;
    label(4, countSummary(cnt_));
    return true;
}

// Closes an open port and reads the settings again. With how 1 only the port settings are taken
// over; with 2 they are only checked and the count settings are taken over; any other value takes
// over both.
bool CommPart::CmmStINI0(int how) {
    if (!linkFree()) return false;
    if (port_ && port_->isOpen()) CmmcOff();
    print(kLinkOff);
    if (how == 2) return CmmStINI1(true) && CmmStINI2();
    if (!CmmStINI1(false)) return false;
    return how == 1 || CmmStINI2();
}

void CommPart::CmmcINI() {
    SettingsModel& m = in().settings;
    // A key that the loaded settings lack gets its default. The live values must be in place
    // before CmmStINI0, which parses them.
    for (const char* k : {"CmSet", "CmCnt", "CmTxE", "CmHOf", "ATMCM", "ATMDM", "CmcBT"})
        m.live.keys.insert(QLatin1String(k), m.loaded.keys.value(QLatin1String(k), m.defaults.text(QLatin1String(k))));
    if (CmmStINI0(0)) label(2, kInitialised);
}

bool CommPart::openPort(const QString& proc) {
    if (!port_) port_ = makePort();
    port_->onComm = [this](int event) { CmmcEvnt(event); };
    QString why;
    bool refused = false;
    // Each opening may report one loss of the port again.
    lostReported_ = false;
    if (!port_->open(devicePath(portSet_), portSet_, &why, &refused)) {
        CmcPrtOpn = false;
        linkMode = 9;
        // A refusal is reported as a bad setting; any other failure becomes fault 75 with the
        // reason the port gave.
        if (refused) report(kSetValue + QStringLiteral("5  (") + why + QChar(')'), QStringLiteral("CmmStINI1"));
        else fault(75, why, proc);
        return false;
    }
    CmcPrtOpn = true;
    return true;
}

// ---- receiving ----

void CommPart::writeNotice(const QString& text) {
    if (!port_ || !port_->isOpen()) return;
    // The peer gets CR LF, the text in CP932, CR LF and the byte 0x1A.
    port_->Output(toCp932(QStringLiteral("\r\n") + text + QStringLiteral("\r\n")) + '\x1A');
    pause(50);
}

// Starts or resumes receiving: how is 0 for a plain link, 1 for a modem in command mode, 2 for a
// modem in data mode, 3 to resume. The settings are read only when the port has to be opened; an
// open port goes on with those it has.
void CommPart::CmmcStrt(int how) {
    if (!port_ || !port_->isOpen()) {
        label(1, kLinkOn);
        if (!CmmStINI1(false) || !CmmStINI2()) return;
        in().host.picture().clear();
        if (!openPort(QStringLiteral("CmmcStrt"))) return;
    }
    port_->setDTR(true);
    ModemTexts t{in().settings.live.text(QStringLiteral("ATMCM")), in().settings.live.text(QStringLiteral("ATMDM"))};
    switch (how) {
        case 0:
            CmcMdmMdSw = 0;
            CmcMdmCmndMdSw = 0;
            CmcMdmRcvJSw = 0;
            label(2, kStartPlain);
            writeNotice(kNoticeStart);
            break;
        case 1:
            CmcMdmMdSw = 1;
            CmcMdmCmndMdSw = 1;
            CmcMdmRcvJSw = 1;
            label(2, kStartCommand);
            break;
        case 2:
            CmcMdmMdSw = 1;
            // CmcMdmRcvJSw is left as it was here, unlike in the two cases above.
            CmcMdmCmndMdSw = 0;
            label(2, kStartData);
            break;
        default:
            if (CmcMdmMdSw == 1) {
                label(2, kResumeModem);
                if (CmcMdmCmndMdSw == 1) {
                    // The modem must leave command mode before the notice below is sent, or it
                    // would take the notice as a command instead of passing it on.
                    port_->Output(modemBytes(ModemCommand::DataMode, t));
                    CmcMdmCmndMdSw = 0;
                }
            } else {
                label(2, kResumePlain);
            }
            writeNotice(kNoticeResume);
            break;
    }
    CmcON = 112;
    // Resuming keeps what rx_ holds over for the next transfer; the other starts begin empty.
    CmmcRcvSt(how != 3);
    CmcSndSw = 0;
}

void CommPart::CmmcRcvSt(bool fresh) {
    if (fresh) rx_.clear();
    else rx_.restart();
    rx_.setRules(rules());
    if (port_) {
        port_->setDTR(true);
        port_->setRTS(true);
    }
    linkMode = 4;
    idleMs_ = 0;
    QTimer& t = in().timers.timer(1);
    // The interval comes from the count settings, so CmmStINI2 must have succeeded before.
    t.setInterval(cnt_.CmcRcvDtRcIntrvl);
    t.start();
}

void CommPart::Timer1_Timer() {
    Depth d(interactive_);
    // A tick that arrives while CmmcRcvInpt is still at work is dropped.
    if (polling_) return;
    if (linkMode == 4) {
        // The deadline set by CmmcRcvHLTOff is tested before polling. Once it has passed, the
        // transfer ends with what has come, and the value 10 tells afterStore that time ran out.
        if (CmcRcvHLTOffSw == 1 && in().nowMs() >= deadlineMs_) {
            CmcRcvHLTOffSw = 10;
            finishFromTimer();
            return;
        }
        CmmcRcvInpt();
        if (rx_.stage() == Stage::Complete) CmmcRcvOff();
    } else if (linkMode == 5) {
        finishFromTimer();
    }
}

void CommPart::finishFromTimer() {
    // A stage such as Stopped goes back to Waiting, so that data received before a stop can still
    // be finished and stored.
    if (rx_.stage() != Stage::Waiting && rx_.stage() != Stage::Complete && rx_.stage() != Stage::Nothing)
        rx_.setStage(Stage::Waiting);
    CmmcRcvOff();
}

void CommPart::CmmcRcvInpt() {
    if (!CmcPrtOpn || !port_ || rx_.stage() != Stage::Waiting) return;
    polling_ = true;
    if (CmcOtBfrCntSw == 1 && port_->OutBufferCount() == 0) {
        print(kSentAll);
        CmcOtBfrCntSw = 0;
    }
    rx_.setRules(rules());
    // Input left over from the last transfer is worked on even when the port has nothing new.
    if (port_->InBufferCount() > 0 || rx_.hasPending()) {
        const Kind before = rx_.kind();
        // No kind yet means that a transfer begins now; the times shown later count from here.
        if (before == Kind::None) rcvStartMs_ = static_cast<qint64>(in().nowMs());
        rx_.poll(port_->Input());
        const Kind k = rx_.kind();
        if ((before == Kind::None || before == Kind::Pending) && !rx_.header().isEmpty()) {
            // In a header such as "|BF|_XX_" the two characters XX of the size stand at index 5.
            const QString code = rx_.header().mid(5, 2);
            label(2, kindText(k) + QStringLiteral("  ") + sizeShown(code) + (k == Kind::TM ? "[字]" : "[B]") + kSizeNote);
            print(rx_.header());
        }
        for (const QString& n : rx_.takeNotes()) print(n);
        if (!rx_.fresh().isEmpty()) print(rx_.fresh().left(kPrintedPerPoll));
        // These kinds are counted in characters. The others arrive as hexadecimal text, so their
        // count is labelled as double the bytes.
        const bool counted = k == Kind::Pending || k == Kind::Text || k == Kind::TM || k == Kind::ModemAnswer;
        label(1, counted ? QString::number(rx_.received()) + QStringLiteral("[字]  ") + rx_.header()
                         : QString::number(rx_.received()) + QStringLiteral("[B](2X)  ") + rx_.header());
        if (k != Kind::ModemAnswer)
            label(3, seconds(static_cast<qint64>(in().nowMs()) - rcvStartMs_) + QStringLiteral("[Sec] ") + kindText(k));
        idleMs_ = 0;
        if (rx_.stage() == Stage::Nothing) rx_.restart();  // dropped; what follows it is received
    } else {
        // Idle time is added up from the timer interval, not read from a clock: at 500 ms, six
        // empty polls make one period. Twenty periods, about a minute in all, print the message
        // that nothing is coming.
        idleMs_ += cnt_.CmcRcvDtRcIntrvl;
        if (idleMs_ >= 3000) {
            idleMs_ = 0;
            const bool ready = port_->DSRHolding();
            label(2, statusText(lastEvent) + (CmcMdmMdSw == 1 ? QString() : ready ? kPeerReady : kPeerNotReady));
            // With the peer not ready, output that still waits is thrown away.
            if (!ready && port_->OutBufferCount() > 0) {
                port_->discardOutput();
                print(kOutputDiscarded);
            }
            if (++idlePeriods_ >= 20) {
                idlePeriods_ = 0;
                print(kNothingComing + (CmcMdmMdSw == 1 ? QString() : ready ? kPeerReady.trimmed() : kPeerNotReady.trimmed()));
            }
        }
    }
    // Every way through the method above must reach this line, because Timer1_Timer drops all
    // ticks while the flag is set.
    polling_ = false;
}

// Ends a transfer and stores it. The timer is stopped first so that no tick polls while storing
// goes on. A complete transfer goes to storing directly; an unfinished one first gets the input
// still in the port.
void CommPart::CmmcRcvOff() {
    linkMode = 10;
    in().timers.timer(1).stop();
    if (rx_.stage() == Stage::Complete) {
        rx_.setStage(Stage::Storing);
    } else {
        rx_.finish(port_ && port_->isOpen() ? port_->Input() : QByteArray());
        for (const QString& n : rx_.takeNotes()) print(n);
        if (rx_.stage() != Stage::Nothing) rx_.setStage(Stage::StopRequested);
    }
    const Kind k = rx_.kind();
    // Filled only for plain text. For binary kinds and TF it stays empty, so afterStore does not
    // release a halted program because of them.
    QString stored;
    if (rx_.stage() == Stage::Nothing) {
        // nothing usable
    } else if (isBinaryKind(k)) {
        storeBinary();
    } else if (k == Kind::TF) {
        const QString trailerName = parseTrailer(rx_.trailer()).name;
        const QString path =
            writeReceived(trailerName, QStringLiteral("TFTmp.TXT"), toCp932(rx_.text()), false);
        if (!path.isEmpty()) {
            print(kStoredAs + path);
            label(4, path + kStored2);
        }
    } else {
        stored = rx_.text();
        storeText(stored, k == Kind::ModemAnswer);
    }
    afterStore(stored);
}

void CommPart::afterStore(const QString& text) {
    // What came after the end of this transfer begins the next one.
    rx_.restart();
    if (CmcRcvHLTOffSw == 1 || CmcRcvHLTOffSw == 10) {
        // 1 means that the data came before the deadline and becomes 11; 10, the deadline having
        // passed, stays 10.
        CmcRcvHLTOffSw = CmcRcvHLTOffSw == 1 ? 11 : 10;
        releaseHalt();
        if (CmcON == 112) CmmcRcvSt(false);
        return;
    }
    const QString marker = in().settings.live.text(QStringLiteral("CmHOf"));
    const QString dest = cnt_.CmcRcvRcMmry;
    // For the destinations D and J the halt ends only when the text contains the CmHOf marker; for
    // the others any text that is not empty ends it. An empty marker keeps the halt in every case.
    const bool keepsHalt = text.isEmpty() || marker.isEmpty() ||
                           ((dest == "D" || dest == "d" || dest[0] == 'J' || dest[0] == 'j') && !text.contains(marker));
    if (!keepsHalt) {
        CmcHLTOff = 1;
        releaseHalt();
    }
    // Receiving goes on: data that comes while the program resumes is kept.
    if (CmcON == 112) CmmcRcvSt(false);
}

void CommPart::releaseHalt() {
    // The setting is held between 10 and 65530 ms. The release runs from the event loop after this
    // delay and tests again that a program is still halted, since it may have ended by then.
    const int ms = std::clamp(in().set.TmDfT, 10, 65530);
    QTimer::singleShot(ms, this, [this] {
        CmcHLTOff = 0;
        CmcRcvHLTOffSw = 0;
        Interp& i = in();
        if (i.run.PgON > 0 && i.codeHalt()) i.HltOfTr();
    });
}

// Writes into the temporary folder and returns the path, or an empty text when writing failed. A
// peer's name is used only if receiveFileName accepts it; otherwise the fallback name is taken.
QString CommPart::writeReceived(const QString& peerName, const QString& fallback, const QByteArray& bytes,
                                bool append) {
    QString name = fallback;
    if (!peerName.isEmpty()) {
        QString why;
        if (const auto kept = receiveFileName(peerName, &why)) name = *kept;
        else if (!why.isEmpty()) print(kPeerNameRefused + why + QStringLiteral(" ⇒ ") + fallback);
    }
    QString path = tempFolder() + name;
    // Writing through a link would change a file in another place. The fallback is used instead,
    // and a link standing under that name is itself removed, not its target.
    if (QFileInfo(path).isSymLink()) {
        print(kLinkTarget + name + QStringLiteral(" ⇒ ") + fallback);
        path = tempFolder() + fallback;
        if (QFileInfo(path).isSymLink()) QFile::remove(path);
    }
    QByteArray all = bytes;
    // Appending rewrites the old content and the new bytes as a whole; if there is no old file,
    // the new bytes alone are written.
    if (append) {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly)) all = old.readAll() + bytes;
    }
    // QSaveFile replaces the target only at commit, so a failed write leaves the earlier file as
    // it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(all) != all.size() || !f.commit()) {
        label(2, kFileNotFound);
        return QString();
    }
    return path;
}

void CommPart::storeBinary() {
    const Kind k = rx_.kind();
    const QString body = rx_.text();
    const TrailerInfo t = parseTrailer(rx_.trailer());
    // The text form as it came, for a scrambled kind that is not decoded.
    writeReceived(QString(), QStringLiteral("RcvTmp.TXT"),
                  toCp932(rx_.header() + body + kTrailerMark + QStringLiteral("\r\n") + rx_.trailer()), false);
    // Unless QON was entered, RcvTmp.TXT is all that is kept of a scrambled transfer.
    if (isScrambled(k) && CmcRcvQSw != 1) return;
    print(kToBinary);
    const Scramble s = isScrambled(k) ? scramble() : Scramble{};
    const Decoded d = fromHexText(QString(body + QChar('Z')), isScrambled(k) ? &s : nullptr);
    if (const QString m = decodeMessage(d); !m.isEmpty()) print(m);
    QByteArray bytes = d.bytes;
    qint64 cut = 0;
    // Only a surplus of up to 100 bytes over the trailer's count is cut off; otherwise the printed
    // cut is 0.
    if (t.byteCount >= 0 && bytes.size() > t.byteCount && bytes.size() - t.byteCount <= 100) {
        cut = bytes.size() - t.byteCount;
        bytes.truncate(t.byteCount);
    }
    print(rx_.trailer());
    print(QString::number(bytes.size()) + QStringLiteral("B  ") + QString::number(cut));
    if (k == Kind::QM) {
        // This kind holds text in CP932, so it goes where the CmCnt setting sends text and not
        // into a file of its own.
        storeText(fromCp932(bytes), false);
        return;
    }
    const QString path = writeReceived(t.name, defaultName(k), bytes, false);
    if (path.isEmpty()) return;
    print(seconds(static_cast<qint64>(in().nowMs()) - rcvStartMs_) + QStringLiteral("[Sec]  ") + path);
    label(4, path + kStored2);
    // Pictures are shown, sounds and videos played, a memory becomes BnryM0.
    PictureFiles* pictures = in().control.pictures;
    if (!pictures) return;
    // The file is already stored here. A Fault from showing or playing it is caught, so that it
    // does not leave the timer's handler and afterStore still runs.
    try {
        if (k == Kind::PF || k == Kind::PM) pictures->AddPctrOpnTr(path);
        else if (k == Kind::SF || k == Kind::SM || k == Kind::VF || k == Kind::VM) pictures->selectMedia(path, true);
        else if (k == Kind::BM) pictures->BnryFOpnTr(0, path);
    } catch (const Fault& f) {
        fault(f.number, f.text, QStringLiteral("CmmcRcvOff"));
    }
}

// Stores text where the CmCnt setting says. A capital letter or '#' replaces the old content, a
// small letter or '+' appends to it. Modem answers ignore the setting and go to J2.
void CommPart::storeText(const QString& text, bool modemAnswer) {
    Interp& i = in();
    if (text.isEmpty()) {
        label(4, kNothingReceived);
        return;
    }
    const QString dest = cnt_.CmcRcvRcMmry;
    QString shown;
    if (modemAnswer) {
        i.b.JMem[2] = text;
        shown = QStringLiteral("J2");
    } else if (dest == "F" || dest == "f") {
        const QString path = writeReceived(parseTrailer(rx_.trailer()).name, QStringLiteral("RcvF.TXT"),
                                           toCp932(text), dest == "f");
        if (path.isEmpty()) return;
        shown = dest == "f" ? path + QStringLiteral(" [ + ]") : path;
    } else if ((dest[0] == '#' || dest[0] == '+') && dest.size() == 2) {
        // A character that is not a digit gives -1 and is refused by the same range test.
        const int n = dest[1].digitValue();
        if (n < 1 || n > 3) {
            report(kCntSetting + dest[0] + QChar('_'), QStringLiteral("CmmcRcvOff"));
            return;
        }
        TextMemory& m = i.TxtM[static_cast<size_t>(n)];
        const QString name = QStringLiteral("TxtM") + QString::number(n) + QStringLiteral(".TXT");
        m = {dest[0] == '#' ? text : m.text + text, name};
        shown = QStringLiteral("TxtMmry") + QString::number(n) + QStringLiteral("( ") + name + QStringLiteral(" )");
        if (dest[0] == '+') shown += QStringLiteral(" [ + ]");
    } else if (dest[0] == 'J' || dest[0] == 'j') {
        bool ok = false;
        const QString digits = dest.mid(1);
        // Read as a double so that a number too large for an int still reaches the range test
        // below and gets its own error; the cast to int follows only after that test.
        const double n = digits.toDouble(&ok);
        if (!ok || digits.contains(QChar('.'))) {
            report(kCntSetting + dest[0] + QChar('_'), QStringLiteral("CmmcRcvOff"));
            return;
        }
        if (n < 0 || n > kMaxJ) {
            report(kLinkWord, QStringLiteral("CmmcRcvOff"), ErrKind::JEr);
            return;
        }
        const int a = static_cast<int>(n);
        QString& j = i.b.JMem[static_cast<size_t>(a)];
        j = strings::limitedFor(i, a, dest[0] == 'J' ? text : j + text);
        shown = dest;
    } else if (dest == "D" || dest == "d") {
        i.takeDataText(dest == "D" ? text : fullDataText(i) + text, QStringLiteral("DtTxtBx.TXT"));
        shown = dest == "D" ? QStringLiteral("DtTxtBx") : QStringLiteral("DtTxtBx [ + ]");
    } else if (dest == "T" || dest == "t") {
        // A program that is running is ended before its text is replaced.
        if (i.run.PgON > 0) i.PgOfTr();
        w_.setProgramText(dest == "T" ? text : i.host.programText() + text);
        i.control.files.TxtFNm = QStringLiteral("TxBxTmp.TXT");
        i.setTextChanged(false);
        shown = dest == "T" ? QStringLiteral("TxtBx") : QStringLiteral("TxtBx [ + ]");
    } else {
        return;  // "P", "p": not stored
    }
    print(kStored1 + shown + kStored2);
    label(4, shown + kStored2);
    label(3, seconds(static_cast<qint64>(i.nowMs()) - rcvStartMs_) + QStringLiteral("[Sec] (受信)  ") + rx_.trailer());
}

void CommPart::CmmcRcvRc() {
    if (!linkOn() || !linkFree()) return;
    // Only asks for storing. The next tick does the work through finishFromTimer.
    linkMode = 5;
    in().timers.timer(1).start();
}

// Waits for data at most the given number of seconds. A transfer that completes earlier or the
// deadline in Timer1_Timer both lead to afterStore, which releases the halted program.
void CommPart::CmmcRcvHLTOff(double seconds) {
    if (!linkOn()) return;
    CmcRcvHLTOffSw = 1;
    deadlineMs_ = static_cast<qint64>(in().nowMs() + 1000 * seconds);
    linkMode = 4;
    in().timers.timer(1).start();
}

void CommPart::setModemAnswers(bool on) {
    CmcMdmRcvJSw = on ? 1 : 0;
    rx_.setRules(rules());
}

void CommPart::CmmRcvStp_Click() {
    if (CmcMdmCmndMdSw == 1 && CmcMdmMdSw == 1) {
        label(2, kNotDataMode);
        return;
    }
    linkMode = 10;
    // The data received so far stays in rx_, where CmmcRcvRc can still have it stored.
    rx_.setStage(Stage::Stopped);
    in().timers.timer(1).stop();
    writeNotice(kNoticeStop);
    // With a modem DTR stays on, since modems commonly hang up when it drops.
    if (port_ && CmcMdmMdSw != 1) port_->setDTR(false);
    print(kStopped);
}

// ---- closing ----

void CommPart::CmmcOff() {
    Interp& i = in();
    i.timers.timer(1).stop();
    if (CmcON == 112) label(2, kLinkOff);
    CmcON = 0;
    if (port_) {
        port_->setDTR(false);
        port_->setRTS(false);
        // What was sent is written out before the port closes: the time the
        // waiting bytes take at the line speed (10 bits a byte), twice, and 2 s.
        const qint64 waiting = port_->OutBufferCount();
        const qint64 lineMs = waiting * 10 * 1000 / std::max(1, portSet_.line.baud);
        // For 4800 waiting bytes at 9600 baud lineMs is 5000, so the port gets 12000 ms; the limit
        // is ten minutes.
        port_->close(static_cast<int>(std::min<qint64>(2000 + 2 * lineMs, 600000)));
    }
    CmcPrtOpn = false;
    CmcMdmMdSw = 0;
    CmcMdmCmndMdSw = 1;
    CmcMdmRcvJSw = 2;
    CmcRcvHLTOffSw = 0;
    for (int n : {1, 3, 4}) label(n, QString());
    linkMode = 9;
}

void CommPart::CmmEnd() {
    CmmcOff();
    in().host.picture().clear();
    label(2, kLinkEnded);
    QDir t(tempFolder());
    // Removes files such as BFTmp.Bnr and RcvTmp.TXT, but not RcvF.TXT, whose name has no "Tmp".
    // The port is closed before this.
    for (const QString& f : t.entryList({QStringLiteral("*Tmp*.*")}, QDir::Files)) t.remove(f);
}

void CommPart::CmmcEvnt(int event) {
    if (event == kEvLost) {
        if (lostReported_) return;
        lostReported_ = true;
        // What has come is kept: the transfer is finished with it.
        if (CmcON == 112 && rx_.kind() != Kind::None && rx_.stage() != Stage::Storing) {
            in().timers.timer(1).stop();
            // Must come before CmmcOff: storing starts the reception again while CmcON is 112, and
            // CmmcOff then stops it for good. A transfer already being stored is left out above,
            // so it is not stored twice.
            finishFromTimer();
        }
        CmmcOff();
        Depth d(interactive_);
        report(kPortLost, QStringLiteral("CmmcEvnt"));
        return;
    }
    if (linkMode != 0 && linkMode != 4 && linkMode != 5) return;
    if (event <= 7) {
        // Receive and send events are not remembered, so the status text keeps showing the last
        // change of a line signal.
        if (event != kEvReceive && event != kEvSend) lastEvent = event;
        return;
    }
    const QString text = lineErrorText(event);
    if (text.isEmpty()) return;
    // Polling is stopped before the error is shown.
    linkMode = 9;
    in().timers.timer(1).stop();
    Depth d(interactive_);
    report(text, QStringLiteral("CmmcEvnt"));
}

// ---- installing ----

void installComm(FMain& w) { w.addPart(new CommPart(w)); }

// Relies on the object name set in the constructor and gives null when no such part is a direct
// child of the window.
CommPart* commPart(FMain& w) { return w.findChild<CommPart*>(QStringLiteral("CommPart"), Qt::FindDirectChildrenOnly); }

}  // namespace zevra
