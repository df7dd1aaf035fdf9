// The two settings texts of the serial link as plain data: CmSet (port,
// buffers, handshaking, line settings) and CmCnt (where received text goes,
// polling, text end, sources and chunking of sends). Both are read field by
// field from a declared table; nothing here touches a port.
#pragma once

#include <QString>
#include <QStringList>

namespace zevra::comm {

enum class Handshake { None = 0, XonXoff = 1, RtsCts = 2, Both = 3 };
enum class Parity { None, Even, Odd, Mark, Space };

struct LineSettings {
    int baud = 19200;
    Parity parity = Parity::None;
    int dataBits = 8;
    int stopHalves = 2;  // stop bits times two: 2 one, 3 one and a half, 4 two
};

struct PortSettings {
    int port = 3;    // 1..16; 0 when `device` names a path directly
    QString device;  // a device path given in place of the port number
    int inBuffer = 32500;
    int outBuffer = 32500;  // CmcOtBffrSz
    Handshake handshake = Handshake::RtsCts;
    LineSettings line;
};

// The device a port number stands for: $ZEVRAWQ_COMn when set, else
// /dev/ttyS<n-1>; a directly named device as it is.
QString devicePath(const PortSettings& s);
// "19200,N,8,1" as the port takes it.
QString lineText(const LineSettings& line);
// What Lbl3 shows for applied settings: "COM3,32500,32500,2,19200,N,8,1"
// (a device path in place of "COMn").
QString portSummary(const PortSettings& s);

struct CountSettings {
    QString CmcRcvRcMmry = QStringLiteral("d");  // destination of received text
    int CmcRcvDtRcIntrvl = 1000;                  // ms between polls
    int CmcRcvTxEDtct = 0;                        // 1: a text ends at CmTxE
    qint64 CmcRTxtLm = 0;                         // characters; 0 none
    QString CmcSndTDt = QStringLiteral("T");     // text source
    QString CmcSndBDt = QStringLiteral("BF");    // binary source
    int CmcSndChrNmb = 100;                       // characters per chunk
    QString CmcSndTxDtSt = QStringLiteral("N");  // "N" bare text, "T" with header
    QString CmcSndTxDtEnd = QStringLiteral("E"); // "N", "T" (CmTxE), "E" (0x1A), "TE"
};
// The nine values joined by "," as Lbl4 shows them.
QString countSummary(const CountSettings& c);

// The outcome of reading a settings text: the values, or the message and
// the number of the field at fault (0 for a description error).
template <typename T>
struct Parsed {
    bool ok = false;
    T value;
    QString message;
    int field = 0;
};

// CmSet: "port,in,out,handshaking,line settings"; blanks before a field are
// skipped. Field 1 is a port number 1..16 or a device path ("/dev/ttyUSB0").
Parsed<PortSettings> parseCmSet(const QString& text);
// CmCnt: nine fields; `outBuffer` bounds the chunk size.
Parsed<CountSettings> parseCmCnt(const QString& text, int outBuffer);

}  // namespace zevra::comm
