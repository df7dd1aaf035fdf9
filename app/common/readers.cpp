/*
 * Reads tokens and numbers out of a text by 1-based positions. ChrTr1 to ChrTr3 hand their
 * terminators to readToken, while ChrTrL looks for the line end itself; both ways cut the token in
 * finishToken. After a success pos1 stands on the terminator or just behind the number, so reading
 * can go on from there. CmNTr and leadingNumber both convert through decimalValue, but CmNTr
 * reports bad input with its position, where leadingNumber gives 0.
 */
#include "common/readers.h"

#include <cmath>
#include <initializer_list>

#include "common/chars.h"
#include "common/decimal.h"

namespace zevra {

namespace {


QString namesOf(std::initializer_list<QChar> terms) {
    QString joined;
    for (QChar t : terms) {
        if (!joined.isEmpty()) joined += QStringLiteral(" or ");
        joined += terminatorName(t);
    }
    return joined;
}

// Takes the token from `start` up to the terminator at `pos`; an empty token
// is a note in the end modes N and E and an error in the others.
TokenRead finishToken(TokenRead r, const QString& text, int start, int pos, EndMode end,
                      const QString& terminators) {
    const int len = static_cast<int>(text.size());
    // The position stays on the terminator, and the next read passes it with skip: in "12,abc" the
    // token "12" leaves pos1 at 3, and a read from 3 with skip 1 begins at the "a".
    r.pos1 = pos;
    // A start beyond the text, as after a terminator in last place, gives an empty token.
    r.token = start <= len ? text.mid(start - 1, pos - start) : QString();
    if (r.token.isEmpty()) {
        const QString message = terminators + QStringLiteral("の前に文字がない");
        if (end == EndMode::N || end == EndMode::E) {
            r.note = message;
        } else {
            r.error = message;
            return r;
        }
    }
    r.ok = true;
    return r;
}

// The end mode settles two separate questions: ED and E demand a terminator before the text ends,
// while N and E accept an empty token with a note.
TokenRead readToken(const QString& text, int pos1, int skip, bool skipSpaces,
                    std::initializer_list<QChar> terms, LineEndMode lineEnd, EndMode end,
                    const QString& proc) {
    const int len = static_cast<int>(text.size());
    TokenRead r;
    r.proc = proc;
    int pos = pos1 + skip;
    if (skipSpaces)
        while (pos >= 1 && pos <= len && text[pos - 1] == QChar(' ')) ++pos;
    const int start = pos;
    const auto missing = [&](int at) {
        r.ok = false;
        r.error = namesOf(terms) + QStringLiteral("がない");
        // The search through "abc" gives up at position 4, which is reported as 3, the last
        // character.
        r.pos1 = at < 1 ? 1 : (at > len ? len : at);
        return r;
    };
    for (;;) {
        if (pos > len || pos < 1) {
            if (end == EndMode::ED || end == EndMode::E) return missing(pos);
            // The end of the text serves as the terminator, one place past the last character, so
            // the token takes everything that is left.
            pos = len + 1;
            break;
        }
        const QChar c = text[pos - 1];
        bool isTerm = false;
        for (QChar t : terms) isTerm = isTerm || c == t;
        if (isTerm) break;
        // Terminators are tested first, so a carriage return that is itself a terminator ends the
        // token even in mode Er. Outside Sr and Er it is an ordinary character of the token.
        if (c == QChar('\r')) {
            if (lineEnd == LineEndMode::Sr) break;
            if (lineEnd == LineEndMode::Er) return missing(pos);
        }
        ++pos;
    }
    return finishToken(r, text, start, pos, end, namesOf(terms));
}

}  // namespace

QString terminatorName(QChar term) {
    // Blanks and tabs could not be seen in a message, so they are spelled out.
    switch (term.unicode()) {
        case ' ': return QStringLiteral("空白");
        case 0x3000: return QStringLiteral("空白(日本字)");
        case '\t': return QStringLiteral("タブ");
        case '&': return QStringLiteral("＆");
        default: return QString(term);
    }
}

TokenRead ChrTr1(const QString& text, int pos1, int skip, bool skipSpaces, QChar term,
                 LineEndMode lineEnd, EndMode end) {
    return readToken(text, pos1, skip, skipSpaces, {term}, lineEnd, end, QStringLiteral("ChrTr1"));
}

TokenRead ChrTr2(const QString& text, int pos1, int skip, bool skipSpaces, QChar term1,
                 QChar term2, LineEndMode lineEnd, EndMode end) {
    return readToken(text, pos1, skip, skipSpaces, {term1, term2}, lineEnd, end,
                     QStringLiteral("ChrTr1"));
}

TokenRead ChrTr3(const QString& text, int pos1, int skip, bool skipSpaces, QChar term1,
                 QChar term2, QChar term3, LineEndMode lineEnd, EndMode end) {
    return readToken(text, pos1, skip, skipSpaces, {term1, term2, term3}, lineEnd, end,
                     QStringLiteral("ChrTr3"));
}

TokenRead ChrTrL(const QString& text, int pos1, int skip, EndMode end) {
    const int len = static_cast<int>(text.size());
    TokenRead r;
    r.proc = QStringLiteral("ChrTrL");
    int pos = pos1 + skip;
    if (pos < 1) pos = 1;
    const int start = pos;
    for (;;) {
        if (pos > len) {
            if (end == EndMode::ED || end == EndMode::E) {
                r.error = kNoLineEnd;
                r.pos1 = len < 1 ? 1 : len;
                return r;
            }
            break;
        }
        // Only the pair ends a line; a lone carriage return or line feed stays in the token. pos1
        // is left on the carriage return, so the next line is reached with skip 2.
        if (text[pos - 1] == QChar('\r') && pos < len && text[pos] == QChar('\n')) break;
        ++pos;
    }
    return finishToken(r, text, start, pos, end, QStringLiteral("改行"));
}

NumberRead CmNTr(const QString& text, int pos1) {
    const int len = static_cast<int>(text.size());
    NumberRead r;
    int pos = pos1 < 1 ? 1 : pos1;
    while (pos <= len && text[pos - 1] == QChar(' ')) ++pos;
    r.pos1 = pos;
    if (pos > len) {
        r.error = QStringLiteral("文字がない");
        return r;
    }
    const QChar first = text[pos - 1];
    if (!isDigit(first) && first != '+' && first != '-' && first != '.') {
        r.error = QStringLiteral("数字でない [") + first + "]";
        return r;
    }
    const int start = pos++;
    bool anyDigit = isDigit(first);
    // Further points are taken too: "1.2.3" is consumed whole and leaves pos1 at 6, while
    // decimalValue stops at the second point and gives 1.2.
    while (pos <= len && (isDigit(text[pos - 1]) || text[pos - 1] == '.')) {
        anyDigit = anyDigit || isDigit(text[pos - 1]);
        ++pos;
    }
    if (!anyDigit) {
        r.pos1 = pos;
        r.error = QStringLiteral("+ - .");
        return r;
    }
    // Only an upper-case E begins an exponent here: "2e3" reads as 2 and leaves pos1 on the "e".
    if (pos <= len && text[pos - 1] == 'E') {
        // This is the character after the E; when the E comes last, the zero leads to the error
        // branch below.
        const QChar n = pos < len ? text[pos] : QChar(0);
        if (isDigit(n)) {
            pos += 1;
        } else if (n == '+' || n == '-') {
            // Index pos + 1 is the character after the sign: in "1E+5" pos is 2, the 5 has index
            // 3, and pos1 ends at 5.
            if (!(pos + 1 < len && isDigit(text[pos + 1]))) {
                r.pos1 = pos;
                r.error = QStringLiteral("E+_,  E-_");
                return r;
            }
            pos += 2;
        } else {
            r.pos1 = pos;
            r.error = QStringLiteral("E_,  E_");
            return r;
        }
        while (pos <= len && isDigit(text[pos - 1])) ++pos;
    }
    r.pos1 = pos;
    r.value = decimalValue(text.mid(start - 1, pos - start));
    r.ok = true;
    return r;
}

// Takes the number at the front, after white space, and ignores what follows it: " -2.5kg" gives
// -2.5.
double leadingNumber(const QString& text) {
    const int len = static_cast<int>(text.size());
    int i = 0;
    while (i < len && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    const int start = i;
    if (i < len && (text[i] == '+' || text[i] == '-')) ++i;
    bool anyDigit = false;
    while (i < len && isDigit(text[i])) {
        anyDigit = true;
        ++i;
    }
    if (i < len && text[i] == '.') {
        ++i;
        while (i < len && isDigit(text[i])) {
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return 0;
    // The exponent joins the number only once a digit is found in it, so "3E+" is 3 and "1.5e3x"
    // is 1500.
    int end = i;
    if (i < len && (text[i] == 'E' || text[i] == 'e')) {
        int j = i + 1;
        if (j < len && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < len && isDigit(text[j])) {
            while (j < len && isDigit(text[j])) ++j;
            end = j;
        }
    }
    QString number = text.mid(start, end - start);
    const qsizetype e = number.indexOf('e');
    if (e >= 0) number[e] = 'E';
    if (number.endsWith('.')) number.chop(1);
    return decimalValue(number);
}

}  // namespace zevra
