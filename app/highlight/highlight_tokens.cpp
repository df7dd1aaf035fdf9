// The reader follows the host interpreter's dispatch: the first table
// (literals, labels, flow, memories, operators), the function letters with
// the letters they take after them, then the second table (graph, string,
// output, timer, control, setting commands). It never fails: where the
// interpreter would report an error, the reader colours what it has taken
// and goes on with the next character.
#include "highlight/highlight_tokens.h"

#include <algorithm>

namespace zevra {

namespace {

// Appends a span, joined to the last one when it continues it in the same kind.
void appendSpan(std::vector<Span>& out, int from, int to, TokenKind kind) {
    if (to <= from) return;
    if (!out.empty()) {
        Span& last = out.back();
        if (last.kind == kind && last.start0 + last.length == from) {
            last.length = to - last.start0;
            return;
        }
    }
    out.push_back({from, to - from, kind});
}

bool isDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }
bool isMemoryLetter(QChar c) { return c == QChar('N') || c == QChar('M') || c == QChar('X'); }
bool isHexDigit(QChar c) { return isDigit(c) || (c >= QChar('A') && c <= QChar('F')); }
bool isOneOf(QChar c, const char* set) {
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p)) return true;
    return false;
}

// The settings whose value is a text ("#TxFDr;…", "#CmSet[…]", "#MDtRcJ5").
bool isTextSettingKey(QStringView key) {
    static const char* const keys[] = {"TxFDr", "PrgDr", "DtFDr", "DtBDr", "TmpDr", "SndKy", "TFnNm",
                                       "PFnNm", "CmSet", "CmCnt", "CmTxE", "CmHOf", "ATMCM", "ATMDM",
                                       "MDtRc", "DBSet", "CrsMv", "CmcBT", "ExctF"};
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

class LineReader {
public:
    LineReader(QStringView line, std::vector<Span>* out, int offset) : s_(line), n_(static_cast<int>(line.size())), out_(out), offset_(offset) {}

    Carry run(Carry from);

private:
    QChar at(int i) const { return i >= 0 && i < n_ ? s_[i] : QChar(0); }
    void mark(int from, int to, TokenKind kind);

    // The end of a decimal number that starts at `i` (a digit, sign or
    // point): digits, points (not in integer mode) and an exponent "E"
    // with digits or a sign and digits. An "E" with anything else after it
    // is the end command and not part of the number.
    int decimalEnd(int i, bool integer) const;
    int skipSpaces(int i) const {
        while (at(i) == QChar(' ')) ++i;
        return i;
    }
    bool startsNumber(int i) const {
        const QChar c = at(i);
        return isDigit(c) || c == QChar('+') || c == QChar('-') || c == QChar('.');
    }
    // Memory letter, optional indirect letter and digits, from `i`.
    int addressEnd(int i) const;
    // The operand region of a string command: up to a space or the line
    // end, commas between the operands, an "N" marking an indirect one.
    void operands(int i);
    int tokenEnd(int i, const char* terminators) const;

    Carry command();
    Carry stringCommand();
    Carry recordCommand();
    Carry outputCommand();
    Carry settingCommand();
    Carry settingValue();
    void timerCommand();
    // The text from `from` to the "]" found from `search` on, and the "+"
    // after it; without a "]" the text runs on into the next line.
    Carry bracketText(int from, int search);

    QStringView s_;
    int n_;
    int p_ = 0;
    std::vector<Span>* out_;
    int offset_;
};

void LineReader::mark(int from, int to, TokenKind kind) {
    if (out_) appendSpan(*out_, from + offset_, to + offset_, kind);
}

int LineReader::decimalEnd(int i, bool integer) const {
    ++i;
    for (;;) {
        const QChar c = at(i);
        if (isDigit(c)) {
            ++i;
        } else if (c == QChar('.')) {
            if (integer) return i;
            ++i;
        } else if (c == QChar('E')) {
            const QChar e = at(i + 1);
            if (isDigit(e))
                i += 2;
            else if ((e == QChar('+') || e == QChar('-')) && isDigit(at(i + 2)))
                i += 3;
            else
                return i;
        } else {
            return i;
        }
    }
}

int LineReader::addressEnd(int i) const {
    if (!isMemoryLetter(at(i))) return i;
    ++i;
    if (isMemoryLetter(at(i))) ++i;
    if (isDigit(at(i))) i = decimalEnd(i, true);
    return i;
}

int LineReader::tokenEnd(int i, const char* terminators) const {
    while (i < n_ && !isOneOf(at(i), terminators)) ++i;
    return i;
}

void LineReader::operands(int i) {
    const int end = tokenEnd(i, " ");
    while (i < end) {
        const int piece = std::min(tokenEnd(i, ","), end);
        mark(i, piece, at(i) == QChar('N') ? TokenKind::Memory : TokenKind::Number);
        i = piece + 1;  // past the comma
    }
    p_ = end;
}

Carry LineReader::bracketText(int from, int search) {
    const qsizetype close = s_.indexOf(QChar(']'), search);
    if (close < 0) {
        mark(from, n_, TokenKind::Text);
        p_ = n_;
        return Carry::BracketText;
    }
    mark(from, static_cast<int>(close) + 1, TokenKind::Text);
    p_ = static_cast<int>(close) + 1;
    // "+": the text is appended to the memory instead of replacing it.
    if (at(p_) == QChar('+')) {
        mark(p_, p_ + 1, TokenKind::Command);
        ++p_;
    }
    return Carry::Code;
}

Carry LineReader::run(Carry from) {
    switch (from) {
        case Carry::Comment: mark(0, n_, TokenKind::Comment); return Carry::Comment;
        case Carry::LineText: mark(0, n_, TokenKind::Text); return Carry::LineText;
        case Carry::AfterEnd: mark(0, n_, TokenKind::AfterEnd); return Carry::AfterEnd;
        case Carry::BracketText:
            if (bracketText(0, 0) == Carry::BracketText) return Carry::BracketText;
            break;
        case Carry::SettingValue: {
            const Carry c = settingValue();
            if (c != Carry::Code) return c;
            break;
        }
        case Carry::Code: break;
    }
    while (p_ < n_) {
        if (at(p_) == QChar(' ')) {
            ++p_;
            continue;
        }
        const Carry c = command();
        if (c != Carry::Code) return c;
    }
    return Carry::Code;
}

Carry LineReader::command() {
    const int p = p_;
    const QChar c = at(p);
    const QChar next = at(p + 1);
    switch (c.unicode()) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            p_ = decimalEnd(p, false);
            mark(p, p_, TokenKind::Number);
            return Carry::Code;
        case '.':
        case '-':
            if (isDigit(next)) {
                p_ = decimalEnd(p, false);
                mark(p, p_, TokenKind::Number);
            } else {
                p_ = p + 1;
            }
            return Carry::Code;
        case ':': {
            // ":L" and digits; any other character after ":" is passed over with it.
            int end = p + 1;
            if (next == QChar('L')) {
                end = p + 2;
                while (isDigit(at(end))) ++end;
            } else if (p + 1 < n_) {
                end = p + 2;
            }
            mark(p, end, TokenKind::Label);
            p_ = end;
            return Carry::Code;
        }
        case 'G':
        case 'C': {
            int end = p + 1;
            if (isDigit(next)) {
                end = decimalEnd(p + 1, false);
            } else if (isMemoryLetter(next)) {
                end = p + 2;
                if (isDigit(at(end))) end = decimalEnd(end, false);
            }
            mark(p, end, TokenKind::Jump);
            p_ = end;
            return Carry::Code;
        }
        case 'R':
            mark(p, p + 1, TokenKind::Jump);
            p_ = p + 1;
            return Carry::Code;
        case 'L':
        case 'z':
        case 'Z': {
            int end = p + 1;
            if (c != QChar('Z')) {
                const int address = addressEnd(end);
                if (address == end) {  // no counter or reference memory
                    mark(p, end, TokenKind::Jump);
                    p_ = end;
                    return Carry::Code;
                }
                end = address;
            }
            if (c == QChar('L')) {
                if (isOneOf(at(end), "ID*")) ++end;
            } else if (isOneOf(at(end), "=<>")) {
                ++end;
                if (at(end) == QChar('=')) ++end;
            }
            const QChar exit = at(end);
            if (exit == QChar('_') || (exit >= QChar('1') && exit <= QChar('9'))) ++end;
            mark(p, end, TokenKind::Jump);
            p_ = end;
            return Carry::Code;
        }
        case 'N': case 'n': case 'M': case 'm': case 'X': case 'x': {
            int end = p + 1;
            if (isOneOf(at(end), "idIDC")) ++end;
            if (isMemoryLetter(at(end))) ++end;
            if (isDigit(at(end))) end = decimalEnd(end, true);
            mark(p, end, TokenKind::Memory);
            p_ = end;
            return Carry::Code;
        }
        // Function letters and the letters they take after them.
        case 'Q':
        case 'q':
            p_ = p + (p + 1 < n_ ? 2 : 1);  // the next character is always taken
            return Carry::Code;
        case '^': {
            p_ = p + 1;
            if (isDigit(next) || next == QChar('+') || next == QChar('-')) {
                p_ = decimalEnd(p + 1, false);
                mark(p + 1, p_, TokenKind::Number);
            } else if (isMemoryLetter(next)) {
                const int index = skipSpaces(p + 2);
                p_ = startsNumber(index) ? decimalEnd(index, false) : p + 2;
                mark(p + 1, p_, TokenKind::Memory);
            }
            return Carry::Code;
        }
        case '>': p_ = p + (isOneOf(next, "ABCX>") ? 2 : 1); return Carry::Code;
        case 'a':
            p_ = p + 1;
            if (isOneOf(next, "tsc")) {
                p_ = p + 2;
                if (at(p_) == QChar('d')) ++p_;
            }
            return Carry::Code;
        case 's': case 'c': p_ = p + (next == QChar('d') ? 2 : 1); return Carry::Code;
        case 't': p_ = p + (next == QChar('d') || next == QChar('g') ? 2 : 1); return Carry::Code;
        case 'l': p_ = p + (isOneOf(next, "eab") ? 2 : 1); return Carry::Code;
        case 'B': p_ = p + (next == QChar('f') ? 2 : 1); return Carry::Code;
        case 'F': p_ = p + (next == QChar('q') || next == QChar('f') ? 2 : 1); return Carry::Code;
        // The second table.
        case 'h':
            if (isOneOf(next, "sct")) {
                p_ = p + 2;
                if (at(p_) == QChar('d')) ++p_;
            } else if (next == QChar('a')) {
                p_ = p + 2;
                if (isOneOf(at(p_), "sct")) ++p_;
                if (at(p_) == QChar('d')) ++p_;
            } else if (isHexDigit(next)) {
                p_ = p + 1;
                while (isHexDigit(at(p_))) ++p_;
                mark(p, p_, TokenKind::Number);
            } else {
                p_ = p + 1;
            }
            return Carry::Code;
        case 'b':
            p_ = p + 1;
            while (at(p_) == QChar('0') || at(p_) == QChar('1')) ++p_;
            mark(p, p_, TokenKind::Number);
            return Carry::Code;
        case 'g': {
            int end = std::min(p + 2, n_);
            if (next == QChar('R') || next == QChar('L'))
                end = std::min(p + 3, n_);
            else if ((next == QChar('S') || next == QChar('s')) && at(p + 2) == QChar('L'))
                end = p + 3;
            mark(p, end, TokenKind::Command);
            p_ = end;
            return Carry::Code;
        }
        case 'J': return stringCommand();
        case 'j': return recordCommand();
        case 'P': return outputCommand();
        case 'T':
            timerCommand();
            return Carry::Code;
        case 'U': {
            mark(p, p + 1, TokenKind::Command);
            p_ = p + 1;
            int first = skipSpaces(p + 1);
            if (!startsNumber(first)) return Carry::Code;
            int end = decimalEnd(first, false);
            mark(first, end, TokenKind::Number);
            if (end >= n_) {
                p_ = end;
                return Carry::Code;
            }
            mark(end, end + 1, TokenKind::Command);  // the kind of the memories
            const int last = skipSpaces(end + 1);
            p_ = end + 1;
            if (startsNumber(last)) {
                p_ = decimalEnd(last, false);
                mark(last, p_, TokenKind::Number);
            }
            return Carry::Code;
        }
        case '%': {
            if (next == QChar('G')) {  // "%G": the "%" does nothing, "G" jumps
                mark(p, p + 1, TokenKind::Jump);
                p_ = p + 1;
                return Carry::Code;
            }
            // The control code's name runs to a space, a comma or the line end.
            p_ = std::max(tokenEnd(p + 1, " ,"), p + 1);
            mark(p, p_, TokenKind::Command);
            return Carry::Code;
        }
        case '#': return settingCommand();
        case '@': {
            int end = std::min(p + 2, n_);
            if (isOneOf(next, "AUbhdt") && (at(p + 2) == QChar('\'') || at(p + 2) == QChar('"'))) end = p + 3;
            mark(p, end, TokenKind::Command);
            p_ = end;
            return Carry::Code;
        }
        case '$':
            p_ = std::min(p + 2, n_);
            mark(p, p_, TokenKind::Command);
            return Carry::Code;
        case ';':
            mark(p, n_, TokenKind::Comment);
            p_ = n_;
            return Carry::Comment;
        case 'E':
            mark(p, p + 1, TokenKind::EndMark);
            p_ = p + 1;
            return Carry::Code;
        case ',':
        case '`':
        case '"':
        case '\'':
            mark(p, p + 1, TokenKind::Command);
            p_ = p + 1;
            return Carry::Code;
        default:
            p_ = p + 1;
            return Carry::Code;
    }
}

// "J" and a sub-command; "JCb"; "JJ" with its mode, "Ju" with mode and
// target; then the operands of the forms that take them.
Carry LineReader::stringCommand() {
    const int p = p_;
    const QChar sub = at(p + 1);
    int end = std::min(p + 2, n_);
    if (sub == QChar('C') && at(end) == QChar('b')) ++end;
    if (sub == QChar('J')) end = std::min(end + 1, n_);
    if (sub == QChar('u')) end = std::min(end + 2, n_);
    mark(p, end, TokenKind::Command);
    p_ = end;
    if (isOneOf(sub, "EeFfPpRrSMN#&Ju")) operands(end);
    return Carry::Code;
}

// "j" and a sub-command: the literal texts, the one-letter texts (with an
// optional "+" to append), and the forms with operands.
Carry LineReader::recordCommand() {
    const int p = p_;
    const QChar sub = at(p + 1);
    if (sub == QChar(';')) {
        mark(p, p + 1, TokenKind::Command);
        mark(p + 1, n_, TokenKind::Text);
        p_ = n_;
        return Carry::LineText;
    }
    if (sub == QChar('[')) {
        mark(p, p + 1, TokenKind::Command);
        return bracketText(p + 1, p + 2);
    }
    int end = std::min(p + 2, n_);
    if (isOneOf(sub, "]LRSTDC")) {
        if ((sub == QChar('R') && at(end) == QChar('L')) || (sub == QChar('S') && isOneOf(at(end), "Jc")) ||
            (sub == QChar('C') && at(end) == QChar('b')))
            ++end;
        if (at(end) == QChar('+')) ++end;
        mark(p, end, TokenKind::Command);
        p_ = end;
        return Carry::Code;
    }
    mark(p, end, TokenKind::Command);
    p_ = end;
    if (isOneOf(sub, "=+MNbdhtAaUuBWKHJjO#&")) operands(end);
    return Carry::Code;
}

// "P" and the row (a number, or "M"/"N" and an index), then ";" and the
// text to the line end, "J" and a string memory number, or "*" and the
// kind of a memory dump. "PJ" prints a J memory at the graph position.
Carry LineReader::outputCommand() {
    const int p = p_;
    mark(p, p + 1, TokenKind::Command);
    int i = p + 1;
    const QChar c = at(i);
    if (isDigit(c)) {
        p_ = decimalEnd(i, false);
        mark(i, p_, TokenKind::Number);
    } else if ((c == QChar('M') || c == QChar('N')) && isDigit(at(i + 1))) {
        p_ = decimalEnd(i + 1, false);
        mark(i, p_, TokenKind::Memory);
    } else if (c == QChar('J')) {
        mark(i, i + 1, TokenKind::Command);
        p_ = i + 1;
        return Carry::Code;
    } else {
        p_ = i;
        return Carry::Code;
    }
    i = p_;
    const QChar then = at(i);
    if (then == QChar(';')) {
        mark(i, n_, TokenKind::Text);
        p_ = n_;
        return Carry::LineText;
    }
    if (then == QChar('J')) {
        mark(i, i + 1, TokenKind::Command);
        p_ = i + 1;
        const int n = skipSpaces(i + 1);
        if (startsNumber(n)) {
            p_ = decimalEnd(n, false);
            mark(n, p_, TokenKind::Number);
        }
    } else if (then == QChar('*')) {
        p_ = std::min(i + 2, n_);
        mark(i, p_, TokenKind::Command);
    }
    return Carry::Code;
}

// "#" and the five characters of the key; a text setting's value follows
// after blanks and line ends.
Carry LineReader::settingCommand() {
    const int p = p_;
    const int end = std::min(p + 6, n_);
    mark(p, end, TokenKind::Command);
    p_ = end;
    if (end - p == 6 && isTextSettingKey(s_.mid(p + 1, 5))) return settingValue();
    return Carry::Code;
}

Carry LineReader::settingValue() {
    const int form = skipSpaces(p_);
    if (form >= n_) {
        p_ = n_;
        return Carry::SettingValue;
    }
    p_ = form;
    const QChar c = at(form);
    if (c == QChar(';')) {
        mark(form, n_, TokenKind::Text);
        p_ = n_;
        return Carry::LineText;
    }
    if (c == QChar('[')) {
        // Inside the line only: a line end before "]" is an error here.
        const qsizetype close = s_.indexOf(QChar(']'), form + 1);
        p_ = close < 0 ? n_ : static_cast<int>(close) + 1;
        mark(form, p_, TokenKind::Text);
    } else if (c == QChar('J')) {
        mark(form, form + 1, TokenKind::Command);
        p_ = form + 1;
        const int n = skipSpaces(form + 1);
        if (startsNumber(n)) {
            p_ = decimalEnd(n, false);
            mark(n, p_, TokenKind::Number);
        }
    }
    return Carry::Code;
}

// "T", the optional weekly or dated time ("W" weekday hour:minute, "D"
// month/day hour:minute) and the action: "*" or "%" and a control code.
void LineReader::timerCommand() {
    const int p = p_;
    mark(p, p + 1, TokenKind::Command);
    int i = skipSpaces(p + 1);
    if (isOneOf(at(i), "WwDd")) {
        mark(i, i + 1, TokenKind::Command);
        ++i;
        while (i < n_ && at(i) != QChar('*') && at(i) != QChar('%')) {
            if (isDigit(at(i))) {
                const int end = decimalEnd(i, true);
                mark(i, end, TokenKind::Number);
                i = end;
            } else {
                ++i;
            }
        }
    }
    if (at(i) == QChar('*')) {
        mark(i, i + 1, TokenKind::Command);
        p_ = i + 1;
    } else if (at(i) == QChar('%')) {
        const int end = std::max(tokenEnd(i + 1, " ,"), i + 1);
        mark(i, end, at(i + 1) == QChar('G') ? TokenKind::Jump : TokenKind::Command);
        p_ = end;
    } else {
        p_ = std::max(p + 1, i);
    }
}

}  // namespace

Carry atLineEnd(Carry c) {
    return c == Carry::Comment || c == Carry::LineText ? Carry::Code : c;
}

Carry tokenizeLine(QStringView line, Carry from, std::vector<Span>* out, int offset) {
    const int size = static_cast<int>(line.size());
    if (from == Carry::AfterEnd) {
        if (out) appendSpan(*out, offset, offset + size, TokenKind::AfterEnd);
        return Carry::AfterEnd;
    }
    // The program is cut before the first ":E" wherever it stands, in a
    // comment or a text too.
    const qsizetype cut = line.indexOf(QStringLiteral(":E"), 0, Qt::CaseInsensitive);
    const QStringView program = cut < 0 ? line : line.left(cut);
    const Carry carry = LineReader(program, out, offset).run(from);
    if (cut < 0) return carry;
    if (out) {
        const int at = offset + static_cast<int>(cut);
        appendSpan(*out, at, at + 2, TokenKind::EndMark);
        appendSpan(*out, at + 2, offset + size, TokenKind::AfterEnd);
    }
    return Carry::AfterEnd;
}

namespace {
template <typename EachLine>
Carry eachLine(QStringView text, Carry from, EachLine&& each) {
    Carry carry = from;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (;;) {
        const qsizetype lf = text.indexOf(QChar('\n'), start);
        const qsizetype end = lf < 0 ? size : lf;
        QStringView line = text.mid(start, end - start);
        if (line.endsWith(QChar('\r'))) line.chop(1);
        carry = each(line, carry, static_cast<int>(start));
        if (lf < 0) return carry;
        carry = atLineEnd(carry);
        start = lf + 1;
    }
}
}  // namespace

TokenRun tokenize(QStringView text, Carry from) {
    TokenRun r;
    r.carry = eachLine(text, from, [&](QStringView line, Carry c, int offset) {
        return tokenizeLine(line, c, &r.spans, offset);
    });
    return r;
}

Carry carryAfter(QStringView text, Carry from) {
    // Past the first ":E" nothing runs, whatever comes before it.
    if (from == Carry::AfterEnd || text.contains(QStringLiteral(":E"), Qt::CaseInsensitive)) return Carry::AfterEnd;
    return eachLine(text, from, [](QStringView line, Carry c, int) { return tokenizeLine(line, c, nullptr); });
}

}  // namespace zevra
