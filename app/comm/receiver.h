// The receive side of a transfer as a state machine over the chunks that
// successive polls read: header detection, the end character 0x1A, the
// text-end marker, the text limit, the trailer and a ceiling on what one
// transfer may grow to. Bytes are decoded from the code page before any
// search, so a "|" that is the second byte of a character never counts as a
// marker, and a character split between two polls is joined.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "comm/framing.h"

namespace zevra::comm {

// Decodes a byte stream in the system code page across chunk boundaries: a
// lead byte at the end of a chunk waits for its partner.
class Cp932Stream {
public:
    QString decode(const QByteArray& bytes);
    // What is held back (a lone lead byte at the very end), as it is.
    QString flush();
    void reset() { held_.clear(); }

private:
    QByteArray held_;
};

// Receive stages (CmcRcvSw).
enum class Stage {
    Waiting = 0,
    Complete = 2,       // the end of the transfer has come
    Reading = 3,
    Stopped = 10,       // receiving stopped by the user
    StopRequested = 11, // a stop or a deadline: store what has come
    Storing = 12,       // a complete transfer is being stored
    Nothing = 20,       // nothing usable was received
};

struct ReceiveRules {
    bool textEndDetect = false;             // CmcRcvTxEDtct
    QString textEnd = QStringLiteral("*TxtEnd*");  // CmTxE
    qint64 textLimit = 0;                   // CmcRTxtLm; 0 none
    bool modemAnswers = false;              // kind "MdmJ", no header detection
    // Characters one transfer may hold; past it the transfer is finished
    // with what fits.
    qint64 ceiling = qint64(64) << 20;
};

class Receiver {
public:
    explicit Receiver(ReceiveRules rules = {}) : rules_(std::move(rules)) {}
    void setRules(const ReceiveRules& rules) { rules_ = rules; }
    const ReceiveRules& rules() const { return rules_; }

    // One poll with the bytes read (possibly none).
    void poll(const QByteArray& bytes);
    // A stop or a deadline: the rest is processed and the transfer ends
    // with what has come ("EOF がない" when 0x1A did not come).
    void finish(const QByteArray& rest);
    // Empties the transfer for the next one. What came after the end of the
    // finished transfer is kept and begins the next one.
    void restart();
    // Forgets everything, the kept rest too.
    void clear();

    // True when a poll has something to do even without new bytes: a short
    // first piece waits to be judged, or the rest of an earlier transfer.
    bool hasPending() const { return kind_ == Kind::Pending || !carry_.isEmpty(); }

    Kind kind() const { return kind_; }
    Stage stage() const { return stage_; }
    void setStage(Stage s) { stage_ = s; }
    const QString& header() const { return header_; }  // CmcDtRcvStChr
    const QString& text() const { return text_; }      // the body (CmcRcvTxt)
    const QString& trailer() const { return trailer_; } // CmcDtInfrRcv, from its first "|"
    bool sawEof() const { return sawEof_; }
    bool hitCeiling() const { return hitCeiling_; }
    // Characters received in this transfer (the header included).
    qint64 received() const { return received_; }
    // The text the last poll decoded (for the picture box).
    const QString& fresh() const { return fresh_; }
    // Messages since the last call (what the link prints).
    QStringList takeNotes() {
        QStringList n;
        n.swap(notes_);
        return n;
    }

private:
    void take(const QString& fresh);
    void judge();
    void checkBinary(qsizetype searchFrom);
    void checkText(qsizetype searchFrom);
    void complete(qsizetype cut, qsizetype restFrom);
    void nothing();
    void note(const QString& text) { notes_ << text; }

    ReceiveRules rules_;
    Cp932Stream stream_;
    Kind kind_ = Kind::None;
    Stage stage_ = Stage::Waiting;
    QString header_, text_, trailer_, fresh_, carry_;
    QStringList notes_;
    qint64 received_ = 0;
    bool sawEof_ = false;
    bool hitCeiling_ = false;
};

}  // namespace zevra::comm
