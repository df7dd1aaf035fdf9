// Helpers shared by the files of the serial link's window part.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QString>

#include <cmath>

#include "comm/framing.h"
#include "comm/port.h"
#include "common/numfmt.h"

namespace zevra::commwin {

// The largest file a send reads whole; its text form is twice as long.
constexpr qint64 kMaxSendBytes = qint64(64) << 20;
constexpr int kPrintedPerPoll = 256;  // characters of each poll shown in the picture box
constexpr int kStallMs = 30000;       // a send that moves nothing for this long is given up

inline QString seconds(qint64 ms) { return fmtG(std::round(ms / 100.0) / 10.0); }

inline QString defaultName(comm::Kind k) {
    switch (k) {
        case comm::Kind::BM: return QStringLiteral("BMTmp.Bnr");
        case comm::Kind::PM: return QStringLiteral("PMTmp.Bnr");
        case comm::Kind::QM: return QStringLiteral("QMTmp.Bnr");
        case comm::Kind::PF: return QStringLiteral("PFTmp.Bnr");
        case comm::Kind::SF: case comm::Kind::SM: return QStringLiteral("SFTmp.WAV");
        case comm::Kind::VF: case comm::Kind::VM: return QStringLiteral("VFTmp.AVI");
        case comm::Kind::QF: return QStringLiteral("QFTmp.Bnr");
        default: return QStringLiteral("BFTmp.Bnr");
    }
}

inline QString statusText(int event) {
    QString code;
    switch (event) {
        case comm::kEvCts: code = QStringLiteral("CTS(3)"); break;
        case comm::kEvDsr: code = QStringLiteral("DSR(4)"); break;
        case comm::kEvCd: code = QStringLiteral("CD(5)"); break;
        default: code = QString::number(event); break;
    }
    return QStringLiteral("受信中 [") + code + QChar(']');
}

// Notes Esc pressed anywhere in the program while a send runs: a send that
// a menu or key started has no run whose stop request Esc could set.
class EscapeWatch : public QObject {
public:
    EscapeWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~EscapeWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            pressed = true;
        return QObject::eventFilter(watched, event);
    }
};

// Keeps a count raised for the length of a scope.
class Depth {
public:
    explicit Depth(int& d) : d_(d) { ++d_; }
    ~Depth() { --d_; }

private:
    int& d_;
};

}  // namespace zevra::commwin
