/*
 * Turns Jet SQL into SQL for the engine underneath, and also quotes names and texts for Jet and
 * matches Jet LIKE patterns. translateJet() drives the translation: lex() cuts the text into
 * tokens with the quotes already taken off, a check over the tokens refuses a second statement,
 * and Translator::run() writes the tokens out in the new form, calling itself for the arguments of
 * IIF. Errors travel as message texts, where an empty text means success, and the first one ends
 * the work. The LIKE matcher near the end stands apart from that path: it compiles a pattern into
 * items and walks them over the value.
 */
#include "database/jet_sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <vector>

#include "database/messages.h"

namespace zevra::db {

namespace {

// Blanks and comments are tokens too, so the output keeps the spacing of the input. Text covers
// both kinds of quotes, while Name covers brackets and backquotes.
enum class Tok { Space, Word, Number, Text, Name, Date, Punct, Comment, Semicolon };

struct Token {
    Tok kind;
    QString text;  // Text/Name/Date: the content without quotes; others as written
};

// Everything from 0x80 up counts, so Japanese names and both halves of a surrogate pair stay
// inside one word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$' || c.unicode() >= 0x80; }

// When `error` is set, `tokens` holds only what came before the bad spot and must not be used.
struct Lexed {
    std::vector<Token> tokens;
    QString error;
};

// Reads a quoted run starting after the opening quote at `i`; `close`
// doubled inside stands for itself. Returns the index after the closing
// quote, or -1 when the text ends first.
qsizetype readQuoted(const QString& s, qsizetype i, QChar close, QString* out) {
    const qsizetype n = s.size();
    for (; i < n; ++i) {
        // The doubled quote has to be tested before the end of the run. For 'it''s' the call
        // starts at index 1, appends it's and returns 7, one past the last quote.
        if (s[i] == close) {
            if (i + 1 < n && s[i + 1] == close) {
                *out += close;
                ++i;
                continue;
            }
            return i + 1;
        }
        *out += s[i];
    }
    // `out` then holds the rest of the input; each caller in lex() drops it and reports an error.
    return -1;
}

// The order of the branches matters: quotes, dates and comments come before the single signs, and
// digits before words, since isWordChar() accepts digits as well. Each branch moves `i` forward by
// at least one, so the loop ends.
Lexed lex(const QString& s) {
    Lexed r;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace()) ++j;
            r.tokens.push_back({Tok::Space, s.mid(i, j - i)});
            i = j;
        } else if (c == '\'' || c == '"') {
            QString text;
            const qsizetype j = readQuoted(s, i + 1, c, &text);
            if (j < 0) {
                r.error = kQuoteMissing;
                return r;
            }
            r.tokens.push_back({Tok::Text, text});
            i = j;
        } else if (c == '[') {
            QString name;
            const qsizetype j = readQuoted(s, i + 1, QChar(']'), &name);
            if (j < 0) {
                r.error = kBracketMissing;
                return r;
            }
            r.tokens.push_back({Tok::Name, name});
            i = j;
        } else if (c == '`') {
            QString name;
            const qsizetype j = readQuoted(s, i + 1, QChar('`'), &name);
            if (j < 0) {
                r.error = QStringLiteral("` がない");
                return r;
            }
            r.tokens.push_back({Tok::Name, name});
            i = j;
        } else if (c == '#') {
            const qsizetype j = s.indexOf(QChar('#'), i + 1);
            if (j < 0) {
                r.error = kJetDate;
                return r;
            }
            r.tokens.push_back({Tok::Date, s.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            qsizetype j = i;
            while (j < n && s[j] != '\n' && s[j] != '\r') ++j;
            r.tokens.push_back({Tok::Comment, s.mid(i, j - i)});
            i = j;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
            // A block comment that is never closed runs to the end of the text and is no error.
            const qsizetype end = j < 0 ? n : j + 2;
            r.tokens.push_back({Tok::Comment, s.mid(i, end - i)});
            i = end;
        } else if (c == ';') {
            r.tokens.push_back({Tok::Semicolon, QStringLiteral(";")});
            ++i;
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == '.')) ++j;
            // The exponent is taken only when a digit follows it, after an optional sign. "1.5e3"
            // is one number, but "2em" gives the number 2 and the word em, because `j` stays on
            // the "e".
            if (j < n && (s[j] == 'e' || s[j] == 'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit()) ++k;
                    j = k;
                }
            }
            r.tokens.push_back({Tok::Number, s.mid(i, j - i)});
            i = j;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j])) ++j;
            r.tokens.push_back({Tok::Word, s.mid(i, j - i)});
            i = j;
        } else {
            static const char* const pairs[] = {"<=", ">=", "<>", "!=", "==", "||"};
            QString p(c);
            // At the last character mid() returns one character, which equals none of the pairs,
            // so the sign stays single.
            for (const char* two : pairs)
                if (s.mid(i, 2) == QLatin1String(two)) p = QLatin1String(two);
            r.tokens.push_back({Tok::Punct, p});
            i += p.size();
        }
    }
    return r;
}

bool isWord(const Token& t, const char* word) {
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// A Jet date literal as ISO text: month/day/year (as Jet reads slashes with
// the year last), year/month/day, or year-month-day, with an optional time.
bool isoDate(const QString& jet, QString* out) {
    // Date and time are both optional, so a time alone is accepted. Groups 1 to 3 hold month, day
    // and year, groups 4 to 6 year, month and day, and 7 to 10 the time.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:(\d{1,2})/(\d{1,2})/(\d{4})|(\d{4})[/-](\d{1,2})[/-](\d{1,2}))?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(jet);
    // Blank content would match the pattern, as both of its parts are optional, hence the second
    // test.
    if (!m.hasMatch() || jet.trimmed().isEmpty()) return false;
    QString result;
    if (!m.captured(3).isEmpty() || !m.captured(4).isEmpty()) {
        const bool mdy = !m.captured(3).isEmpty();
        const int y = (mdy ? m.captured(3) : m.captured(4)).toInt();
        const int mo = (mdy ? m.captured(1) : m.captured(5)).toInt();
        const int d = (mdy ? m.captured(2) : m.captured(6)).toInt();
        const QDate date(y, mo, d);
        // QDate checks the calendar. 31/1/2024 is read as month 31 and refused; day and month are
        // never swapped to make it fit.
        if (!date.isValid()) return false;
        result = date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (!m.captured(7).isEmpty()) {
        int h = m.captured(7).toInt();
        const QString ampm = m.captured(10).toUpper();
        // 12 PM stays 12 and 12 AM becomes 0. So "1/31/2024 1:05 PM" gives hour 13 and the result
        // "2024-01-31 13:05:00"; the absent seconds are an empty capture, which toInt() turns into
        // 0.
        if (ampm == "PM" && h < 12) h += 12;
        if (ampm == "AM" && h == 12) h = 0;
        const QTime time(h, m.captured(8).toInt(), m.captured(9).toInt());
        if (!time.isValid()) return false;
        const QString t = time.toString(QStringLiteral("HH:mm:ss"));
        result = result.isEmpty() ? t : result + ' ' + t;
    }
    *out = result;
    return true;
}

// The token text has lost its quotes, so inner quotes are doubled again here; otherwise a quote in
// the content would end the literal early.
QString sqlText(const QString& text) {
    QString t = text;
    t.replace(QChar('\''), QStringLiteral("''"));
    return '\'' + t + '\'';
}

QString sqlName(const QString& name) {
    QString t = name;
    t.replace(QChar('"'), QStringLiteral("\"\""));
    return '"' + t + '"';
}

// A Jet pattern for engines with the standard wildcards: LIKE with "%" and
// "_" when it only uses "*" and "?", else SIMILAR TO.
QString standardPattern(const QString& jet, bool* similar) {
    *similar = jet.contains(QChar('#')) || jet.contains(QChar('['));
    // Which form applies is settled before the loop because it decides what must be escaped: "("
    // is plain in LIKE but special in SIMILAR TO. "50%*" becomes "50\%%", and "#5[!x]" becomes
    // "[0-9]5[^x]".
    QString out;
    const QString likeSpecial = QStringLiteral("%_\\");
    const QString similarSpecial = QStringLiteral("%_\\|+(){}.^$");
    for (qsizetype i = 0; i < jet.size(); ++i) {
        const QChar c = jet[i];
        if (c == '*') out += '%';
        else if (c == '?') out += '_';
        else if (*similar && c == '#') out += QStringLiteral("[0-9]");
        else if (*similar && c == '[') {
            const qsizetype close = jet.indexOf(QChar(']'), i + 1);
            if (close < 0) {
                // Without a closing bracket the "[" stands for itself, and the characters after it
                // are read as usual.
                out += QStringLiteral("\\[");
                continue;
            }
            QString set = jet.mid(i + 1, close - i - 1);
            if (set.startsWith('!')) set[0] = '^';
            out += '[' + set + ']';
            i = close;
        } else if ((*similar ? similarSpecial : likeSpecial).contains(c) || (*similar && c == ']')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// One object serves one statement. The nested calls of run() share `error_` and `skipSpaceAfter_`,
// whereas the pending limits and the depth belong to each call.
class Translator {
public:
    Translator(std::vector<Token> tokens, Dialect dialect) : t_(std::move(tokens)), dialect_(dialect) {}

    // Translates tokens [from, to).
    QString run(size_t from, size_t to) {
        QString out;
        // LIMIT values pending per parenthesis depth of this range.
        std::vector<std::pair<int, QString>> limits;
        int depth = 0;
        bool afterSelect = false;
        // An error set in a nested run() also ends this loop through ok(); the partial text
        // returned is thrown away by translateJet().
        for (size_t i = from; i < to && ok(); ++i) {
            const Token& tk = t_[i];
            switch (tk.kind) {
                // The blank after a removed "TOP n" is dropped once, or two blanks would be left
                // behind SELECT. The `continue` here and for comments leaves `afterSelect` as it
                // was, so TOP is still recognised after blanks.
                case Tok::Space:
                    if (skipSpaceAfter_) skipSpaceAfter_ = false;
                    else out += tk.text;
                    continue;
                case Tok::Comment: out += ' '; continue;
                // Dropping it loses nothing, since translateJet() has made sure that no further
                // statement follows.
                case Tok::Semicolon: continue;
                case Tok::Text: out += sqlText(tk.text); break;
                case Tok::Name: {
                    // Other engines compare only texts with LIKE: a name
                    // before LIKE is read as text, as Jet reads it.
                    const size_t n = nextSolid(i + 1, to);
                    if (dialect_ == Dialect::Standard && n < to && isWord(t_[n], "LIKE"))
                        out += QStringLiteral("CAST(") + sqlName(tk.text) + QStringLiteral(" AS VARCHAR)");
                    else
                        out += sqlName(tk.text);
                    break;
                }
                case Tok::Number: out += tk.text; break;
                case Tok::Date: {
                    QString iso;
                    if (!isoDate(tk.text, &iso)) {
                        error_ = kJetDate;
                        return out;
                    }
                    out += sqlText(iso);
                    break;
                }
                case Tok::Punct:
                    if (tk.text == "(") {
                        ++depth;
                        out += tk.text;
                    } else if (tk.text == ")") {
                        // The limit belongs inside the subquery, so it is written before the
                        // bracket and while `depth` still counts it: "(SELECT TOP 1 x FROM t)"
                        // becomes "(SELECT x FROM t LIMIT 1)".
                        closeLimits(limits, depth, out);
                        --depth;
                        out += tk.text;
                    } else if (tk.text == "&") {
                        out += QStringLiteral("||");
                    } else {
                        out += tk.text;
                    }
                    break;
                case Tok::Word:
                    if (isWord(tk, "DISTINCTROW")) {
                        out += QStringLiteral("DISTINCT");
                        // Skipping the end of the loop keeps `afterSelect` true from the SELECT
                        // before it.
                        continue;  // TOP may follow
                    }
                    // Only directly after SELECT, DISTINCT or ALL is this the row limit; elsewhere
                    // TOP passes through as an ordinary word, such as a column name.
                    if (isWord(tk, "TOP") && afterSelect) {
                        const size_t n = nextSolid(i + 1, to);
                        if (n >= to || t_[n].kind != Tok::Number) {
                            error_ = kJetUnsupported + QStringLiteral("TOP");
                            return out;
                        }
                        const size_t p = nextSolid(n + 1, to);
                        if (p < to && isWord(t_[p], "PERCENT")) {
                            error_ = kJetUnsupported + QStringLiteral("TOP PERCENT");
                            return out;
                        }
                        // The number moves from the front to the end: "SELECT TOP 5 * FROM t"
                        // stores 5 for depth 0, skips both tokens and ends as "SELECT * FROM t
                        // LIMIT 5".
                        limits.push_back({depth, t_[n].text});
                        i = n;
                        skipSpaceAfter_ = true;
                        continue;
                    }
                    if (isWord(tk, "IIF")) {
                        const size_t open = nextSolid(i + 1, to);
                        // Without a bracket after it, IIF is an ordinary word and is copied.
                        if (open < to && t_[open].kind == Tok::Punct && t_[open].text == "(") {
                            const size_t close = matching(open, to);
                            if (close >= to) {
                                error_ = kJetUnsupported + QStringLiteral("IIF");
                                return out;
                            }
                            const std::vector<std::pair<size_t, size_t>> args = splitArgs(open + 1, close);
                            if (args.size() != 3) {
                                error_ = kJetUnsupported + QStringLiteral("IIF");
                                return out;
                            }
                            // Each argument goes through run() itself, so a nested IIF, a date or
                            // a quoted name inside is translated too. trimmed() removes the blanks
                            // around the commas.
                            out += QStringLiteral("(CASE WHEN ") + run(args[0].first, args[0].second).trimmed() +
                                   QStringLiteral(" THEN ") + run(args[1].first, args[1].second).trimmed() +
                                   QStringLiteral(" ELSE ") + run(args[2].first, args[2].second).trimmed() +
                                   QStringLiteral(" END)");
                            i = close;
                            break;
                        }
                    }
                    if (dialect_ == Dialect::Standard && isWord(tk, "LIKE")) {
                        const size_t p = nextSolid(i + 1, to);
                        // Only a literal pattern can be rewritten here; a column or an expression
                        // after LIKE is copied. A NOT in front is already in `out`, so NOT LIKE
                        // may become NOT SIMILAR TO.
                        if (p < to && t_[p].kind == Tok::Text) {
                            bool similar = false;
                            const QString pattern = standardPattern(t_[p].text, &similar);
                            out += similar ? QStringLiteral("SIMILAR TO ") : QStringLiteral("LIKE ");
                            out += sqlText(pattern);
                            out += QStringLiteral(" ESCAPE '\\'");
                            i = p;
                            break;
                        }
                    }
                    out += tk.text;
                    break;
            }
            if (skipSpaceAfter_) skipSpaceAfter_ = false;
            afterSelect = isWord(tk, "SELECT") || isWord(tk, "DISTINCT") || isWord(tk, "ALL");
        }
        while (!limits.empty()) closeLimits(limits, limits.back().first, out);
        return out;
    }

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    // Returns `to` when nothing solid is left, so callers compare with `to` before they index.
    size_t nextSolid(size_t i, size_t to) const {
        while (i < to && (t_[i].kind == Tok::Space || t_[i].kind == Tok::Comment)) ++i;
        return i;
    }
    // Returns `to` when the bracket is not closed. Brackets within quoted texts do not count, as
    // those are Text tokens.
    size_t matching(size_t open, size_t to) const {
        int d = 0;
        for (size_t i = open; i < to; ++i) {
            if (t_[i].kind != Tok::Punct) continue;
            if (t_[i].text == "(") ++d;
            if (t_[i].text == ")" && --d == 0) return i;
        }
        return to;
    }
    // Splits at commas outside inner brackets: "a, F(b, c), d" gives three ranges. There is always
    // at least one range, even for an empty list.
    std::vector<std::pair<size_t, size_t>> splitArgs(size_t from, size_t to) const {
        std::vector<std::pair<size_t, size_t>> args;
        int d = 0;
        size_t start = from;
        for (size_t i = from; i < to; ++i) {
            if (t_[i].kind != Tok::Punct) continue;
            if (t_[i].text == "(") ++d;
            else if (t_[i].text == ")") --d;
            else if (t_[i].text == "," && d == 0) {
                args.push_back({start, i});
                start = i + 1;
            }
        }
        args.push_back({start, to});
        return args;
    }
    // Writes only limits of the given depth, newest first, and so relies on the list being in
    // order of opening.
    static void closeLimits(std::vector<std::pair<int, QString>>& limits, int depth, QString& out) {
        while (!limits.empty() && limits.back().first == depth) {
            while (out.endsWith(' ')) out.chop(1);
            out += QStringLiteral(" LIMIT ") + limits.back().second;
            limits.pop_back();
        }
    }

    std::vector<Token> t_;
    Dialect dialect_;
    QString error_;
    bool skipSpaceAfter_ = false;
};

}  // namespace

// Inverse of what lex() does with a bracketed name: a]b becomes [a]]b], which is read back as a]b.
QString quoteName(const QString& name) {
    QString t = name;
    t.replace(QChar(']'), QStringLiteral("]]"));
    return '[' + t + ']';
}

QString quoteText(const QString& text) {
    QString t = text;
    t.replace(QChar('\''), QStringLiteral("''"));
    return t;
}

Translation translateJet(const QString& jet, Dialect dialect, bool generated) {
    Translation r;
    Lexed lexed = lex(jet);
    if (!lexed.error.isEmpty()) {
        r.error = lexed.error;
        return r;
    }
    // One statement: a ";" may only end the text.
    bool seenSemicolon = false;
    // With `generated`, quoted signs still pass because they sit inside Text or Name tokens.
    // Otherwise blanks, comments and more semicolons may follow the first ";", but anything else
    // is a second statement.
    for (const Token& t : lexed.tokens) {
        if (generated && (t.kind == Tok::Semicolon || t.kind == Tok::Comment)) {
            r.error = kRefusedInValue + t.text.left(2);
            return r;
        }
        if (t.kind == Tok::Semicolon) seenSemicolon = true;
        else if (seenSemicolon && t.kind != Tok::Space && t.kind != Tok::Comment) {
            r.error = kNotOneStatement;
            return r;
        }
    }
    // The count is taken before the tokens are moved into the translator, because afterwards the
    // vector here can no longer be relied on.
    const size_t count = lexed.tokens.size();
    Translator tr(std::move(lexed.tokens), dialect);
    r.sql = tr.run(0, count).trimmed();
    if (!tr.ok()) {
        r.error = tr.error();
        r.sql.clear();
        return r;
    }
    // `ok` means that the translation went through, not that the engine will accept the SQL. Blank
    // input also ends here, with an empty `sql`.
    r.ok = true;
    return r;
}

namespace {

// `ch` matters for Literal only, `negate` and `ranges` for Set only. Both ends of a range belong
// to it.
struct PatternItem {
    enum Kind { Literal, One, Digit, Set, Star } kind;
    QChar ch;
    bool negate = false;
    std::vector<std::pair<QChar, QChar>> ranges = {};
};

// Pattern and value must both go through this, or upper and lower case would differ. It maps one
// character to one, so lengths stay the same.
QChar fold(QChar c) { return c.toCaseFolded(); }

std::vector<PatternItem> compilePattern(const QString& p, QChar escape) {
    std::vector<PatternItem> items;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // Tested first, so that it can take the meaning from any wildcard. An escape as the last
        // character has nothing to protect and is read as a normal character.
        if (!escape.isNull() && c == escape && i + 1 < p.size()) {
            items.push_back({PatternItem::Literal, fold(p[++i])});
        } else if (c == '*') {
            // Stars in a row match the same as one, so they are merged.
            if (items.empty() || items.back().kind != PatternItem::Star) items.push_back({PatternItem::Star, c});
        } else if (c == '?') {
            items.push_back({PatternItem::One, c});
        } else if (c == '#') {
            items.push_back({PatternItem::Digit, c});
        } else if (c == '[') {
            // The list runs to the next "]"; a "]" right after "[" or "[!"
            // belongs to the list. Without a closing "]" the "[" is literal.
            qsizetype j = i + 1;
            PatternItem set{PatternItem::Set, c};
            if (j < p.size() && p[j] == '!') {
                set.negate = true;
                ++j;
            }
            const qsizetype first = j;
            while (j < p.size() && (p[j] != ']' || j == first)) ++j;
            if (j >= p.size()) {
                items.push_back({PatternItem::Literal, fold(c)});
                continue;
            }
            for (qsizetype k = first; k < j; ++k) {
                // A hyphen makes a range only with a character on both sides within the list.
                // "[a-cx-]" gives the range a to c, then x and the hyphen as single characters.
                if (k + 2 < j && p[k + 1] == '-') {
                    set.ranges.push_back({fold(p[k]), fold(p[k + 2])});
                    k += 2;
                } else {
                    set.ranges.push_back({fold(p[k]), fold(p[k])});
                }
            }
            items.push_back(set);
            i = j;
        } else {
            items.push_back({PatternItem::Literal, fold(c)});
        }
    }
    return items;
}

// Expects `v` already folded by fold(). Star gives false because jetLike() handles it before
// calling.
bool matchOne(const PatternItem& item, QChar v) {
    switch (item.kind) {
        case PatternItem::Literal: return item.ch == v;
        case PatternItem::One: return true;
        case PatternItem::Digit: return v >= '0' && v <= '9';
        case PatternItem::Set: {
            bool in = false;
            for (const auto& [lo, hi] : item.ranges) in = in || (v >= lo && v <= hi);
            return in != item.negate;
        }
        case PatternItem::Star: return false;
    }
    return false;
}

}  // namespace

bool jetLike(const QString& pattern, const QString& value, QChar escape) {
    const std::vector<PatternItem> items = compilePattern(pattern, escape);
    QString v;
    v.reserve(value.size());
    for (QChar c : value) v += fold(c);
    // Each item but the star takes exactly one character, so the usual
    // backtracking to the last star is enough.
    size_t pi = 0, vi = 0, starItem = SIZE_MAX, starValue = 0;
    const size_t np = items.size(), nv = static_cast<size_t>(v.size());
    while (vi < nv) {
        if (pi < np && items[pi].kind == PatternItem::Star) {
            // The star first takes nothing, and the place is remembered. With "a*bc" and "abbc",
            // "c" fails on the second "b"; the star then takes one character more and the match
            // goes through.
            starItem = pi++;
            starValue = vi;
        } else if (pi < np && matchOne(items[pi], v[vi])) {
            ++pi;
            ++vi;
        } else if (starItem != SIZE_MAX) {
            pi = starItem + 1;
            vi = ++starValue;
        } else {
            return false;
        }
    }
    while (pi < np && items[pi].kind == PatternItem::Star) ++pi;
    // Once the value is used up, only stars may be left in the pattern. An empty pattern therefore
    // matches only an empty value.
    return pi == np;
}

// Searches the raw text without lex(), so parts of words and quoted texts count: a SELECT that
// names a column Created gives false, since CREATE is found in it.
bool isQueryText(const QString& sql) {
    const auto has = [&](const char* w) { return sql.contains(QLatin1String(w), Qt::CaseInsensitive); };
    return has("SELECT") && !has("ALTER") && !has("CREATE") && !has("DROP");
}

}  // namespace zevra::db
