// The memory dump "P*" and the recording of its items.
#include "interp/dump.h"

#include <cmath>
#include <cstring>

#include "common/numfmt.h"
#include "common/rounding.h"
#include "interp/destinations.h"
#include "interp/interp.h"
#include "interp/output.h"
#include "interp/timefmt.h"

namespace zevra {

namespace {
const QString kCRLF = QStringLiteral("\r\n");
const QString kOutOfRange = QStringLiteral("  範囲外");
const char* const kProc = "PrntMDt";

// Integer and Double items go through numberAt and can be formatted as time or degrees. The other
// kinds are ready-made texts from textAt, to which those formats do not apply.
enum class ValueKind { Integer, Double, Hex20, Hex2, Hex4, Text };

struct DumpKind {
    int limit;         // highest index
    // With offset 1 the count may cover index 0 as well: limit 1000 allows 1001 items from index
    // 0. With offset 0 the count stops at the limit itself.
    int offset;        // the count may reach limit + offset
    int defaultWidth;  // 0: the line width
    int prntPtX;
    ValueKind value;
    ErrKind errorKind;  // report kind of the range errors; ErMsg: the text names the kind
};

// Fills the limits and layout for a dump letter, or returns false for an unknown one. A new letter
// also needs a case in numberAt or textAt, depending on its ValueKind, or its items come out as 0
// or empty.
bool kindOf(QChar kind, const Interp& in, DumpKind& out) {
    const int textBytes = in.run.PgLen + kro::kBytePadding;
    switch (kind.unicode()) {
        case 'M': out = {kro::kMaxMArray, 1, 20, 1, ValueKind::Integer, ErrKind::ErMsg}; return true;
        case 'N': out = {kro::kMaxN, 1, 40, 2, ValueKind::Double, ErrKind::NEr}; return true;
        case 'x': out = {kro::kMaxX, 1, 40, 2, ValueKind::Double, ErrKind::XEr}; return true;
        case 'X': out = {kro::kMaxX, 1, 40, 2, ValueKind::Hex20, ErrKind::ErMsg}; return true;
        case 'F': out = {kro::kDllRegSlots - 1, 1, 40, 2, ValueKind::Hex20, ErrKind::ErMsg}; return true;
        case 'J': out = {22000, 1, 0, 4, ValueKind::Text, ErrKind::JEr}; return true;
        case 'A': out = {1000, 1, 0, 4, ValueKind::Text, ErrKind::ErMsg}; return true;
        case 'L': out = {kro::kMaxLabel, 1, 20, 1, ValueKind::Integer, ErrKind::LEr}; return true;
        case 'l': out = {kro::kMaxLabel, 1, 20, 1, ValueKind::Integer, ErrKind::LEr}; return true;
        case 'C': case 'c': out = {kro::kMaxCallDepth, 1, 20, 1, ValueKind::Integer, ErrKind::ErMsg}; return true;
        case 'D': case 'E': case 'I': out = {200, 1, 20, 1, ValueKind::Integer, ErrKind::ErMsg}; return true;
        case 'T': case 'G': out = {textBytes, 0, 10, 1, ValueKind::Hex2, ErrKind::ErMsg}; return true;
        case 't': out = {in.run.PgLen, 0, 10, 1, ValueKind::Hex4, ErrKind::ErMsg}; return true;
        default: return false;
    }
}

// The integer blocks are shown up to the limits of the dump table, which
// reach past the blocks' own sizes (DllCtl, DllEr, LReg): cells beyond a
// block read as 0.
template <typename Array>
double cell(const Array& a, int i) {
    return i >= 0 && static_cast<size_t>(i) < a.size() ? static_cast<double>(a[static_cast<size_t>(i)]) : 0.0;
}

// Slot i of an array of 10-byte values packed back to back, most significant
// byte first.
template <typename Array>
QString extendedHex(const Array& a, int slot) {
    const size_t bytes = a.size() * sizeof(a[0]);
    // Slots are found by byte offset, whatever the element type of the array: slot 2 starts at
    // byte 20. A slot that does not fit completely inside the array is shown as zeros.
    const size_t at = static_cast<size_t>(slot) * kro::kExtendedBytes;
    uint8_t v[kro::kExtendedBytes] = {};
    if (at + kro::kExtendedBytes <= bytes) std::memcpy(v, reinterpret_cast<const uint8_t*>(a.data()) + at, sizeof v);
    QString t;
    // The bytes are stored lowest first, so they are printed from the last to the first.
    for (int k = kro::kExtendedBytes - 1; k >= 0; --k) t += QString::asprintf("%02X", v[k]);
    return t;
}

QString byteHex(const std::vector<uint8_t>& bytes, int i) {
    const unsigned v = i >= 0 && static_cast<size_t>(i) < bytes.size() ? bytes[static_cast<size_t>(i)] : 0u;
    return QString::asprintf("%02X", v);
}

double numberAt(const Interp& in, QChar kind, int i) {
    const Blocks& b = in.b;
    switch (kind.unicode()) {
        case 'M': return cell(b.MMem, i);
        case 'N': return cell(b.NMem, i);
        case 'x': return cell(b.XMem, i);
        case 'L': {
            // A nonzero table entry is shown one higher, so 41 appears as 42, while 0 stays 0 and
            // remains distinguishable from a real entry.
            const double v = cell(b.DllLblTbl, i);
            return v != 0 ? v + 1 : 0;
        }
        case 'l': return cell(in.run.LblTbl, i);
        case 'C': return cell(b.DllRtnStk, i);
        case 'c': return cell(in.run.RtnStk, i);
        case 'D': return cell(b.DllCtl, i);
        case 'E': return cell(b.DllEr, i);
        case 'I': return cell(b.LReg, i);
        default: return 0;
    }
}

QString textAt(const Interp& in, QChar kind, int i) {
    // An index past the end of the list gives an empty text, because the dump limits are fixed and
    // do not follow the size of the list.
    const auto entry = [i](const std::vector<QString>& v) {
        return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : QString();
    };
    switch (kind.unicode()) {
        case 'X': return extendedHex(in.b.DllXMem, i);
        case 'F': return extendedHex(in.b.DllReg, i);
        case 'J': return entry(in.b.JMem);
        case 'A': return entry(in.set.ExctF);
        case 'T': return byteHex(in.b.PgByt, i);
        case 'G': return byteHex(in.b.GrfByt, i);
        case 't': return QString::asprintf("%04X", static_cast<unsigned>(in.at(i).unicode()));
        default: return QString();
    }
}

// Padding widths are computed by subtraction and can be negative when a value is wider than its
// column; those give no padding.
QString spaces(int n) { return n > 0 ? QString(n, QChar(' ')) : QString(); }

// "X P count *S": a part of the program text into the picture box.
void programTextPart(Interp& in, double first, double count) {
    // Written as negated comparisons so that a NaN, for which each comparison is false, is refused
    // too.
    if (!(first >= 1) || !(count >= 1)) {
        in.fail(QStringLiteral("_P*S  範囲外"), ErrKind::ErMsg, kProc);
        return;
    }
    if (count > in.run.PgLen) {
        in.fail(QStringLiteral("P_*S  範囲外"), ErrKind::ErMsg, kProc);
        return;
    }
    PrntC(in);
    // A start beyond the program prints nothing but is no error. The start counts from 1, hence
    // the minus 1, and mid() stops at the end of the text by itself.
    if (first <= in.run.PgLen)
        in.host.picture().print(in.run.PgTxt.mid(static_cast<int>(first) - 1, static_cast<int>(count)));
    in.run.PrntPtX = 4;
}

// Sends the finished KroDt to the chosen destination. The combined forms "MF" and "TF" first fill
// the memory or the box and then also save the file.
void deliver(Interp& in, const QString& dest) {
    RunState& r = in.run;
    if (dest == "P") {
        PictureBox& pic = in.host.picture();
        pic.clear();
        pic.print(r.KroDt);
    } else if (dest == "M" || dest == "MF") {
        DtM1RcTr(in);
    } else if (dest == "M+") {
        DtM1AddTr(in);
    } else if (dest == "T" || dest == "TF") {
        DTxtBoxRcTr(in);
    } else if (dest == "T+") {
        DTxtBoxAddTr(in);
    }
    if (dest == "F" || dest == "MF" || dest == "TF") {
        r.dataToFile = 0;
        // A recorded fault ends the delivery here, so the visibility of the data box is not
        // touched.
        if (!DtFlRcTr(in)) return;
    } else {
        r.dataToFile = dest == "0" || dest == "Z" ? 0 : 1;
    }
    if (dest == "0" || dest == "Z" || dest == "P" || dest == "M" || dest == "MF") in.host.setDataVisible(false);
}
}  // namespace

// Works directly on the caller's KroDt. The start position marks where this dump's own data
// begins, so that finish() can rework it without touching earlier data.
DataRecorder::DataRecorder(const DataRecordFormat& format, int columnWidth, QString& kroDt)
    : f_(format), width_(columnWidth), kroDt_(kroDt), start_(kroDt.size()) {}

void DataRecorder::add(const QString& kind, int index, QString value, bool movableSign) {
    // In comma format the first item replaces all earlier data by the "F1" marker line. The start
    // is then taken again behind the marker, which keeps finish() from joining or cutting it.
    if (first_) {
        first_ = false;
        if (f_.commaFormat()) kroDt_ = QStringLiteral("F1") + kCRLF;
        start_ = kroDt_.size();
    }
    const QString idx = QString::number(index);
    QString label;
    if (f_.labelMode == "N") {
        // The index is right-aligned in five columns, so 42 gets three spaces in front.
        label = spaces(5 - static_cast<int>(idx.size())) + idx;
        if (!f_.doubleComma() && f_.alignment != "LS") label += ' ';
    } else if (f_.labelMode == "MN") {
        label = (kind + idx + " ").rightJustified(6);
    } else if (f_.labelMode == "MN=") {
        label = (kind + idx + " = ").rightJustified(8);
    }
    if (f_.doubleComma()) label += ',';

    // What is left of the column after label and value. With width 20, the label "   M7 " and the
    // value "123", p is 11; the usual 10 spaces then make an item of 19, leaving one column for
    // the separator.
    int p = width_ - static_cast<int>(label.size() + value.size());
    if (f_.degreeFormat()) p -= 3;  // the three marks are wide characters
    QString item;
    const bool zeroFill = f_.alignment == "LZ" && !f_.degreeFormat() && f_.valueFormat != "TC" &&
                          f_.valueFormat != "TCC";
    if (zeroFill) {
        // The sign moves in front of the zeros: "-12" in a column of 8 without a label becomes
        // "-0000012". Label and value together keep their length, so p stays valid.
        if (movableSign && value.startsWith('-')) {
            label += '-';
            value.remove(0, 1);
        }
        // Zero fill uses the full column, so joined lines give up one zero to make room for the
        // separator added below.
        if (f_.join == "L") --p;
        item = label + (p > 0 ? QString(p, QChar('0')) : QString()) + value;
    } else if (f_.alignment == "RS") {
        item = label + spaces(p - 1) + value;
    } else {
        // Here the padding goes before the label and keeps it next to its value, while "RS" puts
        // the padding between the two.
        item = spaces(p - 1) + label + value;
    }

    if (f_.join != "L") {
        kroDt_ += item;
        return;
    }
    line_ += item;
    line_ += f_.commaFormat() ? ',' : ' ';
    // Flushes as soon as another full column would not fit. With line width 80 and columns of 20,
    // three items leave exactly enough room, and the fourth ends the line.
    if (f_.lineWidth < line_.size() + width_) flushLine();
}

void DataRecorder::flushLine() {
    // The last comma of a line becomes a space, so the line keeps its length but does not end in
    // an empty field.
    if (line_.endsWith(',')) line_[line_.size() - 1] = ' ';
    kroDt_ += line_ + kCRLF;
    line_.clear();
}

// Pieces of line width each ended by a line end; the last piece, at most
// line width + 2 (+ slack) long, stays whole.
QString DataRecorder::cut(const QString& text, int slack) const {
    QString out;
    qsizetype from = 0;
    // With line width 80 and no slack, 82 characters stay on one line, while 83 become 80 and 3.
    // The line width must be above 0, or the loop would not advance.
    while (text.size() - from - slack > f_.lineWidth + 2) {
        out += text.mid(from, f_.lineWidth) + kCRLF;
        from += f_.lineWidth;
    }
    return out + text.mid(from) + kCRLF;
}

void DataRecorder::finish() {
    // Items of this mode were already written line by line; only a partly filled last line is
    // still waiting.
    if (f_.join == "L") {
        if (!line_.isEmpty()) flushLine();
        return;
    }
    // Only what this dump recorded is joined and cut; data of earlier dumps
    // of the run stays as it was recorded.
    if (first_) start_ = kroDt_.size();
    QString part = kroDt_.mid(start_);
    kroDt_.truncate(start_);
    const QString& j = f_.join;
    // The leading zeros are dropped for every join but "+" and "+L", so the digits start with the
    // first one that is not 0. If there are only zeros, nothing but the line end remains.
    if (j != "+" && j != "+L") {
        qsizetype zeros = 0;
        while (zeros < part.size() && part[zeros] == QChar('0')) ++zeros;
        part.remove(0, zeros);
    }
    if (j == "+" || j == "*") {
        kroDt_ += part + kCRLF;
    } else if (j == "+L" || j == "*L") {
        kroDt_ += cut(part, 0);
    } else if (f_.headLength == 0) {
        kroDt_ += cut(part, 0);
    } else {
        // The head gets a line of its own: with head length 1, "314159" becomes "3" and "14159".
        // It is counted after the zeros were removed. The slack lets the last piece of the rest be
        // longer by the head length.
        kroDt_ += part.left(f_.headLength) + kCRLF;
        const QString rest = part.mid(f_.headLength);
        kroDt_ += j == "#" ? rest + kCRLF : cut(rest, f_.headLength);
    }
}

// Runs one dump: reads the format and the kind letter, checks the range, prints and records item
// by item, then delivers the result. X holds the first index and countIn the number of items. PgPt
// is moved along the command as its parts are read.
void PrntMDt(Interp& in, double countIn) {
    RunState& r = in.run;
    ++r.PgPt;  // on the "*"
    // The clock is read before any dump work, so the time added to the record does not include the
    // printing.
    r.TKro_PgEnd = in.nowMs();
    r.DfTmKro = (r.TKro_PgEnd - r.TKro_PgSt) / 1000;
    DataRecordFormat f;
    if (!MDtRcTr(in, f)) return;
    if (in.pastEnd(r.PgPt + 1)) {
        in.fail(QStringLiteral("P_ _ _"), ErrKind::ErMsg, kProc);
        return;
    }
    ++r.PgPt;
    const QChar kind = in.at(r.PgPt);
    // Indices are whole numbers; fractions round as the language's integer
    // conversion does (halves to even).
    const double first = roundHalfEven(in.b.X());
    const double count = roundHalfEven(countIn);
    // This kind is handled before the table lookup because it prints a stretch of text and has no
    // items to record; the record format read above has no effect on it.
    if (kind == 'S') {
        programTextPart(in, first, count);
        return;
    }
    DumpKind k{};
    if (!kindOf(kind, in, k)) {
        in.fail(QStringLiteral("P_ _ _"), ErrKind::ErMsg, kProc);
        return;
    }
    r.PrntPtX = k.prntPtX;
    int width = f.columnWidth;
    // A width given in the format wins. Otherwise the kind's default applies, or the line width
    // when that is 0, and time and degree formats override both with 40.
    if (width == 0) {
        width = k.defaultWidth == 0 ? f.lineWidth : k.defaultWidth;
        if (f.timeFormat() || f.degreeFormat()) {
            width = 40;
            r.PrntPtX = 2;
        }
    }

    // Kinds with an error kind of their own pass the text on unchanged; for the others the dump
    // letter and the out-of-range note are added.
    const auto rangeFail = [&](const QString& text) {
        if (k.errorKind != ErrKind::ErMsg)
            in.fail(text, k.errorKind, kProc);
        else
            in.fail(text + kind + kOutOfRange, ErrKind::ErMsg, kProc);
    };
    if (first < 0) {
        in.fail("X P*" + QString(kind) + QStringLiteral("  0 ≦ X"), ErrKind::ErMsg, kProc);
        return;
    }
    if (!(count >= 1)) {
        in.fail("PX*" + QString(kind) + QStringLiteral("  1 ≦ X"), ErrKind::ErMsg, kProc);
        return;
    }
    if (kind == 't' && first < 1) {
        in.fail(QStringLiteral("_P*t  範囲外"), ErrKind::ErMsg, kProc);
        return;
    }
    // The first index is checked before the count, so a wrong start is reported as such and not as
    // a wrong count.
    if (!(first <= k.limit)) {
        rangeFail(QStringLiteral("_P *"));
        return;
    }
    // The last index, first + count - 1, must not pass the limit. For kind J, with limit 22000,
    // 22001 items are accepted from index 0 but refused from index 1.
    if (count > k.limit + k.offset || first + count > k.limit + 1) {
        rangeFail(QStringLiteral("P_*"));
        return;
    }

    const bool record = f.destination != "0";
    const QString shownKind = kind == 'l' ? QStringLiteral("L") : QString(kind);
    const bool movableSign = kind == 'M' || kind == 'N' || kind == 'X' || kind == 'x';
    const bool numeric = k.value == ValueKind::Integer || k.value == ValueKind::Double;
    DataRecorder recorder(f, width, r.KroDt);
    PictureBox& pic = in.host.picture();
    // The conversion to int relies on the range checks above. The end is inclusive: first 3 and
    // count 2 give the indices 3 and 4.
    const int from = static_cast<int>(first), to = static_cast<int>(first + count) - 1;
    for (int i = from; i <= to; ++i) {
        // Events can change PgON, so it is tested again for each item. A stop returns without
        // finish() or delivery, and items still waiting in an unfinished line are not added to
        // KroDt.
        in.host.letEventsRun();
        if (r.PgON == 0 || r.PgON == 3) return;  // stopped from outside
        PrntC(in);
        QString text;
        if (numeric) {
            const double v = numberAt(in, kind, i);
            if (f.degreeFormat())
                text = PrntMDg(in, v);
            else if (f.timeFormat())
                text = PrntMTm(in, v);
            else
                text = fmtG(v);
        } else {
            text = textAt(in, kind, i);
        }
        const QString idx = QString::number(i);
        if (f.labelMode == "0")
            pic.print(" " + text);
        else if (f.labelMode == "N")
            pic.print(" " + idx + " " + text);
        else if (f.labelMode == "MN")
            pic.print(" " + shownKind + idx + " " + text);
        else
            pic.print(" " + shownKind + idx + "=" + text);
        // The recorder gets the bare text and builds its own label, so the picture box layout has
        // no influence on the record.
        if (record) recorder.add(shownKind, i, text, movableSign);
    }
    if (record) {
        recorder.finish();
        // Added after finish(), so the time line is neither joined to the data nor cut to the line
        // width.
        r.KroDt += fmtG(r.DfTmKro) + "[Sec]" + kCRLF;
    }
    deliver(in, f.destination);
    if (in.failed()) return;
    r.PrntPtX = 4;
}

}  // namespace zevra
