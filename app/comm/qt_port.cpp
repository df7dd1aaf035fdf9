// The port on Qt SerialPort. Two things of the platform are corrected here:
// a device that vanishes keeps reporting errors at full speed while still
// claiming to be open, so it is closed at the first error and reported once;
// and the control lines of a pseudo-terminal cannot be read, so they count
// as on.
#include <QElapsedTimer>
#include <QSerialPort>

#include <sys/ioctl.h>

#include "comm/port.h"

namespace zevra::comm {

namespace {

class QtPort : public Port {
public:
    QtPort() {
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) { error(e); });
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            if (onComm) onComm(kEvReceive);
        });
    }

    bool open(const QString& device, const PortSettings& s, QString* why, bool* refusedSettings) override {
        if (port_.isOpen()) port_.close();
        lost_ = false;
        port_.setPortName(device);
        port_.setBaudRate(s.line.baud);
        port_.setDataBits(static_cast<QSerialPort::DataBits>(s.line.dataBits));
        port_.setParity(parity(s.line.parity));
        port_.setStopBits(s.line.stopHalves == 3 ? QSerialPort::OneAndHalfStop
                          : s.line.stopHalves == 4 ? QSerialPort::TwoStop
                                                   : QSerialPort::OneStop);
        port_.setFlowControl(s.handshake == Handshake::RtsCts || s.handshake == Handshake::Both
                                 ? QSerialPort::HardwareControl
                             : s.handshake == Handshake::XonXoff ? QSerialPort::SoftwareControl
                                                                 : QSerialPort::NoFlowControl);
        opening_ = true;
        const bool ok = port_.open(QIODevice::ReadWrite);
        opening_ = false;
        if (!ok) {
            if (why) *why = device + ": " + port_.errorString();
            port_.clearError();
            return false;
        }
        // Settings are applied again on the open device, where a refusal shows.
        opening_ = true;
        QString refused;
        if (!port_.setBaudRate(s.line.baud)) refused = QStringLiteral("speed ") + QString::number(s.line.baud);
        else if (!port_.setParity(parity(s.line.parity))) refused = QStringLiteral("parity");
        else if (!port_.setDataBits(static_cast<QSerialPort::DataBits>(s.line.dataBits)))
            refused = QStringLiteral("data bits ") + QString::number(s.line.dataBits);
        opening_ = false;
        if (!refused.isEmpty()) {
            if (why) *why = device + ": " + refused + ": " + port_.errorString();
            if (refusedSettings) *refusedSettings = true;
            port_.clearError();
            port_.close();
            return false;
        }
        port_.clearError();
        return true;
    }

    void close(int flushMs) override {
        if (!port_.isOpen()) return;
        QElapsedTimer t;
        t.start();
        while (!lost_ && port_.bytesToWrite() > 0 && t.elapsed() < flushMs)
            if (!port_.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, flushMs - t.elapsed())))) break;
        port_.close();
    }

    bool isOpen() const override { return port_.isOpen() && !lost_; }

    void setDTR(bool on) override {
        if (isOpen()) quiet([&] { port_.setDataTerminalReady(on); });
    }
    void setRTS(bool on) override {
        // With hardware handshaking the driver owns RTS.
        if (isOpen() && port_.flowControl() != QSerialPort::HardwareControl)
            quiet([&] { port_.setRequestToSend(on); });
    }
    bool DSRHolding() const override { return line(TIOCM_DSR); }
    bool CTSHolding() const override { return line(TIOCM_CTS); }

    qint64 InBufferCount() const override { return isOpen() ? port_.bytesAvailable() : 0; }
    void discardInput() override {
        if (isOpen()) {
            port_.readAll();
            quiet([&] { port_.clear(QSerialPort::Input); });
        }
    }
    QByteArray Input() override { return isOpen() ? port_.readAll() : QByteArray(); }
    bool Output(const QByteArray& bytes) override {
        if (!isOpen()) return false;
        return port_.write(bytes) == bytes.size();
    }
    qint64 OutBufferCount() const override { return isOpen() ? port_.bytesToWrite() : 0; }
    void discardOutput() override {
        if (isOpen()) quiet([&] { port_.clear(QSerialPort::Output); });
    }

private:
    static QSerialPort::Parity parity(Parity p) {
        switch (p) {
            case Parity::Even: return QSerialPort::EvenParity;
            case Parity::Odd: return QSerialPort::OddParity;
            case Parity::Mark: return QSerialPort::MarkParity;
            case Parity::Space: return QSerialPort::SpaceParity;
            default: return QSerialPort::NoParity;
        }
    }

    // Line reads and writes that a pseudo-terminal does not support report
    // an error that means nothing for the link.
    template <typename F>
    void quiet(F f) {
        ++quiet_;
        f();
        --quiet_;
        port_.clearError();
    }

    bool line(int bit) const {
        if (!isOpen()) return false;
        int bits = 0;
        if (::ioctl(static_cast<int>(port_.handle()), TIOCMGET, &bits) != 0) return true;
        return (bits & bit) != 0;
    }

    void error(QSerialPort::SerialPortError e) {
        if (e == QSerialPort::NoError || opening_ || quiet_ > 0 || lost_) return;
        if (e == QSerialPort::UnsupportedOperationError || e == QSerialPort::TimeoutError) {
            port_.clearError();
            return;
        }
        // Read, write and resource errors: the device is gone or unusable.
        lost_ = true;
        port_.clearError();
        port_.close();
        if (onComm) onComm(kEvLost);
    }

    QSerialPort port_;
    bool lost_ = false;
    bool opening_ = false;
    int quiet_ = 0;
};

}  // namespace

std::unique_ptr<Port> openSerialPort() { return std::make_unique<QtPort>(); }

}  // namespace zevra::comm
