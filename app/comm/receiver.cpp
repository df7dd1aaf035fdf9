/*
 * Cuts a stream of received bytes into transfers, poll by poll. Bytes pass through Cp932Stream
 * into characters, take() adds them to the current text, judge() looks for a header, and
 * checkBinary() or checkText() looks for the end. What follows an end waits in carry_ and opens
 * the next poll. After Complete or Nothing, restart() must come before that poll, or the new
 * characters join the old transfer.
 */
#include "comm/receiver.h"

#include "common/cp932.h"
#include "comm/messages.h"

namespace zevra::comm {

namespace {
// 0xA0 to 0xDF is left out: the half-width katakana there are single bytes in CP932.
bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

QString Cp932Stream::decode(const QByteArray& bytes) {
    // The walk must start at a character boundary, because a second byte can itself look like a
    // lead byte. A lead byte at the very end is held for the next call: 0x82 now and 0xA0 later
    // decode together as one character.
    QByteArray all = held_ + bytes;
    held_.clear();
    qsizetype i = 0;
    const qsizetype n = all.size();
    while (i < n) {
        if (isLeadByte(static_cast<unsigned char>(all[i]))) {
            if (i + 1 >= n) break;
            i += 2;
        } else {
            ++i;
        }
    }
    held_ = all.mid(i);
    all.truncate(i);
    return fromCp932(all);
}

QString Cp932Stream::flush() {
    const QString rest = fromCp932(held_);
    held_.clear();
    return rest;
}

void Receiver::poll(const QByteArray& bytes) {
    QString fresh = carry_;
    carry_.clear();
    fresh += stream_.decode(bytes);
    fresh_.clear();
    // A quiet poll still goes on when the kind is Pending, so a text too short for a header is
    // judged on the next poll even if nothing more arrived.
    if (fresh.isEmpty() && kind_ != Kind::Pending) return;
    stage_ = Stage::Reading;
    take(fresh);
    if (stage_ != Stage::Complete && stage_ != Stage::Nothing) stage_ = Stage::Waiting;
}

void Receiver::finish(const QByteArray& rest) {
    QString fresh = carry_;
    carry_.clear();
    fresh += stream_.decode(rest) + stream_.flush();
    if (stage_ == Stage::Waiting || stage_ == Stage::Reading) {
        if (!fresh.isEmpty() || kind_ == Kind::Pending) take(fresh);
        // A short text may have become Pending just now; no further poll will settle it, so it is
        // judged at once.
        if (kind_ == Kind::Pending) judge();
    }
    // Without an end character checkBinary never split off the trailer, so it is done here on what
    // did arrive.
    if ((isBinaryKind(kind_) || kind_ == Kind::TF) && trailer_.isEmpty()) {
        const qsizetype mark = text_.indexOf(kTrailerMark);
        if (mark >= 0) {
            const qsizetype bar = text_.indexOf(QChar('|'), mark + kTrailerMark.size());
            if (bar >= 0) trailer_ = text_.mid(bar);
            text_.truncate(mark);
        }
    }
    if (!sawEof_ && kind_ != Kind::None) note(kNoEof);
    if (stage_ != Stage::Nothing && stage_ != Stage::Complete) stage_ = Stage::StopRequested;
}

// Keeps carry_, the held byte and the notes, so a transfer that began behind the last one is not
// lost; clear() drops these too.
void Receiver::restart() {
    kind_ = Kind::None;
    stage_ = Stage::Waiting;
    header_.clear();
    text_.clear();
    trailer_.clear();
    fresh_.clear();
    received_ = 0;
    sawEof_ = false;
    hitCeiling_ = false;
}

void Receiver::clear() {
    restart();
    carry_.clear();
    stream_.reset();
    notes_.clear();
}

void Receiver::take(const QString& fresh) {
    fresh_ = fresh;
    received_ += fresh.size();
    if (kind_ == Kind::None) {
        text_ = fresh;
        if (rules_.modemAnswers) {
            kind_ = Kind::ModemAnswer;
            checkText(0);
        } else if (text_.size() <= 9) {
            kind_ = Kind::Pending;  // too short to judge a header yet
            return;
        } else {
            judge();
        }
    } else if (kind_ == Kind::Pending) {
        text_ += fresh;
        judge();
    } else {
        // Only the new part needs scanning for the end character, so its start is remembered
        // before appending.
        const qsizetype from = text_.size();
        text_ += fresh;
        if (isTextKind(kind_)) checkText(from);
        else checkBinary(from);
    }
    // Runs after the end checks, so a transfer that has just ended is not cut by the ceiling. A
    // text of exactly the ceiling's length continues.
    if (stage_ != Stage::Complete && stage_ != Stage::Nothing && rules_.ceiling > 0 && text_.size() > rules_.ceiling) {
        text_.truncate(rules_.ceiling);
        hitCeiling_ = true;
        note(kCeilingReached);
        stage_ = Stage::Complete;
    }
}

void Receiver::judge() {
    // The search stops at the first end character, so the header of a following transfer is not
    // taken for this one's.
    const qsizetype eof = text_.indexOf(QChar(kEof));
    const auto found = findHeader(eof < 0 ? text_ : text_.left(eof));
    if (!found) {
        kind_ = Kind::Text;
        checkText(0);
        return;
    }
    kind_ = found->kind;
    header_ = found->header;
    text_ = text_.mid(found->bodyStart);
    if (kind_ == Kind::TM) checkText(0);
    else checkBinary(0);
}

void Receiver::checkBinary(qsizetype from) {
    const qsizetype eof = text_.indexOf(QChar(kEof), from);
    if (eof < 0) return;  // the end has not come yet
    sawEof_ = true;
    if (eof == 0) {
        note(kNoData);
        carry_ = text_.mid(1);
        text_.clear();
        nothing();
        return;
    }
    QString body = text_.left(eof);
    const QString rest = text_.mid(eof + 1);
    const qsizetype mark = body.indexOf(kTrailerMark);
    if (mark >= 0) {
        const qsizetype bar = body.indexOf(QChar('|'), mark + kTrailerMark.size());
        trailer_ = bar >= 0 ? body.mid(bar) : QString();
        body.truncate(mark);
    } else {
        note(kNoTrailer);
        // Text of kind TF is kept without its trailer; any other kind here ends as Nothing, though
        // the body stays in text_.
        if (kind_ != Kind::TF) {
            text_ = body;
            carry_ = rest;
            nothing();
            return;
        }
    }
    text_ = body;
    carry_ = rest;
    stage_ = Stage::Complete;
}

void Receiver::checkText(qsizetype from) {
    const qsizetype eof = text_.indexOf(QChar(kEof), from);
    if (eof == 0) {
        sawEof_ = true;
        note(kNoData);
        carry_ = text_.mid(1);
        text_.clear();
        nothing();
        return;
    }
    qsizetype cut = -1, restFrom = -1;
    if (eof > 0) {
        sawEof_ = true;
        cut = eof;
        restFrom = eof + 1;
    }
    const QString& marker = rules_.textEnd;
    if (rules_.textEndDetect && !marker.isEmpty()) {
        // A marker split between two polls is found too.
        const qsizetype m = text_.indexOf(marker, std::max<qsizetype>(0, from - marker.size() + 1));
        // The earlier end wins. An end character directly behind the marker belongs to the same
        // transfer; left in carry_, it would look like an empty one.
        if (m >= 0 && (cut < 0 || m < cut)) {
            cut = m;
            restFrom = m + marker.size();
            if (restFrom < text_.size() && text_[restFrom] == QChar(kEof)) {
                sawEof_ = true;
                ++restFrom;
            }
        }
    }
    const qsizetype length = cut < 0 ? text_.size() : cut;
    // With a limit of 100 and an end character at 120, the text is cut at 100 but restFrom stays
    // 121: characters 100 to 119 are dropped and the next transfer survives.
    if (rules_.textLimit > 0 && length >= rules_.textLimit) {
        if (cut < 0) restFrom = -1;  // the rest of an over-long text is not a transfer of its own
        cut = rules_.textLimit;
    }
    if (cut >= 0) complete(cut, restFrom);
}

void Receiver::complete(qsizetype cut, qsizetype restFrom) {
    // The remainder must be copied before truncate() discards it.
    carry_ = restFrom >= 0 ? text_.mid(restFrom) : QString();
    text_.truncate(cut);
    stage_ = Stage::Complete;
}

void Receiver::nothing() { stage_ = Stage::Nothing; }

}  // namespace zevra::comm
