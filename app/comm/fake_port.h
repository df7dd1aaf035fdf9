// A port without a device, for tests: what the peer "sends" is queued with
// feed(), what the link writes is collected in written(), and the lines,
// line errors and a lost device are set by hand.
#pragma once

#include <QByteArray>
#include <QStringList>

#include "comm/port.h"

namespace zevra::comm {

class FakePort : public Port {
public:
    bool open(const QString& device, const PortSettings& settings, QString* why,
              bool* refusedSettings = nullptr) override;
    bool refuseLine = false;  // open() refuses the line settings
    void close(int flushMs = 2000) override;
    bool isOpen() const override { return open_; }

    void setDTR(bool on) override { dtr = on; }
    void setRTS(bool on) override { rts = on; }
    bool DSRHolding() const override { return dsr; }
    bool CTSHolding() const override { return cts; }

    qint64 InBufferCount() const override { return open_ ? input_.size() : 0; }
    void discardInput() override { input_.clear(); }
    QByteArray Input() override;
    bool Output(const QByteArray& bytes) override;
    qint64 OutBufferCount() const override { return pendingOut + stuckOut; }
    void discardOutput() override { pendingOut = 0; }

    // The peer's side.
    void feed(const QByteArray& bytes);
    // A line error (1001..1011) reported as the platform would.
    void lineError(int event);
    // The device goes away: the port closes and reports it once.
    void lose();
    const QByteArray& written() const { return written_; }
    void clearWritten() { written_.clear(); }

    bool dsr = true, cts = true, dtr = false, rts = false;
    qint64 pendingOut = 0;   // what OutBufferCount reports, until discarded
    qint64 stuckOut = 0;     // bytes a peer never reads: not even discarding removes them
    QStringList refuseDevices;  // open() fails for these
    QString openedDevice;
    PortSettings openedSettings;
    int opens = 0;

private:
    bool open_ = false;
    bool lost_ = false;
    QByteArray input_, written_;
};

}  // namespace zevra::comm
