// What the serial link needs of a serial port: settings applied while it is
// closed, opening and closing, the control lines, buffer counts, input and
// output, and events. One implementation drives a real device through Qt
// SerialPort (openSerialPort), a fake serves the tests (fake_port.h).
// Every call returns at once unless it says otherwise; none re-enters.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "comm/link_settings.h"

namespace zevra::comm {

// Event numbers as the link reports them: up to 7 ordinary events, the
// line errors from 1001, and a lost device of our own numbering.
enum CommEvent : int {
    kEvSend = 1,
    kEvReceive = 2,
    kEvCts = 3,
    kEvDsr = 4,
    kEvCd = 5,
    kEvBreak = 1001,
    kEvFrame = 1004,
    kEvOverrun = 1006,
    kEvRxOver = 1008,
    kEvParity = 1009,
    kEvTxFull = 1010,
    kEvDcb = 1011,
    // The device went away (the peer closed it, a cable was pulled): the
    // port has been closed already and says so once.
    kEvLost = 2001,
};

class Port {
public:
    virtual ~Port() = default;

    // Opens `device` with the settings. False with the reason in `why` for
    // a missing or busy device or settings the device refuses (then
    // `refusedSettings` is set); the port is left closed then.
    virtual bool open(const QString& device, const PortSettings& settings, QString* why,
                      bool* refusedSettings = nullptr) = 0;
    // Closes the port; output still waiting is written first, for at most
    // `flushMs` milliseconds.
    virtual void close(int flushMs = 2000) = 0;
    virtual bool isOpen() const = 0;

    virtual void setDTR(bool on) = 0;
    virtual void setRTS(bool on) = 0;
    // The peer's lines. A line that cannot be read (a pseudo-terminal has
    // none) counts as on.
    virtual bool DSRHolding() const = 0;
    virtual bool CTSHolding() const = 0;

    virtual qint64 InBufferCount() const = 0;
    virtual void discardInput() = 0;
    // All bytes waiting.
    virtual QByteArray Input() = 0;
    // Queues bytes for sending; false when the port is closed or lost.
    virtual bool Output(const QByteArray& bytes) = 0;
    virtual qint64 OutBufferCount() const = 0;
    virtual void discardOutput() = 0;

    // Called with an event number when something happens on the line (the
    // OnComm event). Set by the link; may be empty.
    std::function<void(int event)> onComm;
};

// A port on a real device (Qt SerialPort).
std::unique_ptr<Port> openSerialPort();

}  // namespace zevra::comm
