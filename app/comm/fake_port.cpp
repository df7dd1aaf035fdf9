/*
 * Imitates a port in memory: open applies the refusals a test has set, feed and lose play the peer
 * and call onComm before they return, and Output gathers what the link writes. Closing empties
 * input_, while written_ outlasts closing and reopening.
 */
#include "comm/fake_port.h"

namespace zevra::comm {

bool FakePort::open(const QString& device, const PortSettings& settings, QString* why, bool* refusedSettings) {
    if (refuseDevices.contains(device)) {
        if (why) *why = device + ": No such file or directory";
        return false;
    }
    if (refuseLine) {
        if (why) *why = device + ": parity: Unsupported operation";
        // Set only when the line settings are refused, which tells this case from a missing
        // device. No path resets it to false, so the caller must initialise it.
        if (refusedSettings) *refusedSettings = true;
        return false;
    }
    open_ = true;
    lost_ = false;
    openedDevice = device;
    openedSettings = settings;
    ++opens;
    return true;
}

void FakePort::close(int) {
    open_ = false;
    input_.clear();
}

QByteArray FakePort::Input() {
    QByteArray all;
    all.swap(input_);
    return all;
}

bool FakePort::Output(const QByteArray& bytes) {
    if (!open_) return false;
    written_ += bytes;
    return true;
}

void FakePort::feed(const QByteArray& bytes) {
    if (!open_) return;
    input_ += bytes;
    if (onComm) onComm(kEvReceive);
}

void FakePort::lineError(int event) {
    if (open_ && onComm) onComm(event);
}

void FakePort::lose() {
    if (!open_ || lost_) return;
    lost_ = true;
    // Cleared before the report, so a handler already finds the port closed and Output refusing.
    open_ = false;
    if (onComm) onComm(kEvLost);
}

}  // namespace zevra::comm
