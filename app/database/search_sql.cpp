/*
 * Builds a SELECT over one table from the text of the search box; nothing is run here. Both
 * searches walk the text from left to right and stop at the first error with a message instead of
 * a statement. The character search gathers its terms first and then writes them out once per
 * searched field. The field search writes each group as soon as it has been read, with readValue
 * finding where a condition ends.
 */
#include "database/search_sql.h"

#include "common/readers.h"
#include "database/field_types.h"
#include "database/jet_sql.h"
#include "database/messages.h"

namespace zevra::db {

namespace {

SearchSql failed(const QString& message, const QString& source, bool statusOnly = false) {
    SearchSql r;
    r.message = message;
    r.source = source;
    r.statusOnly = statusOnly;
    return r;
}

struct Term {
    QString text;
    bool negated = false;
    QChar before;  // the AND or OR symbol in front of it; null for the first
};

// Writes no brackets around AND or OR runs, so SQL's own precedence holds: a;b|c with the default
// symbols matches (a AND b) OR c. The term text is the LIKE pattern, with no wildcards added
// around it.
QString chain(const std::vector<Term>& terms, const QString& field, QChar andSymbol) {
    QString sql;
    for (const Term& t : terms) {
        if (!t.before.isNull()) sql += t.before == andSymbol ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        sql += QStringLiteral("(") + (t.negated ? QStringLiteral(" NOT ") : QString()) + quoteName(field) +
               QStringLiteral(" LIKE '") + quoteText(t.text) + QStringLiteral("'") + QStringLiteral(")");
    }
    return sql;
}

// A value of the field search: from `pos0` up to the AND or OR symbol or
// "]" outside quotes. Quoted parts are read to their closing quote.
struct ValueRead {
    QString value;
    QChar end;  // the symbol that ended it; null at the end of the text
    qsizetype next = 0;
    QString error;
};

// The value goes into the SQL as written, quotes included, so it must not end the text around it:
// brackets have to balance, and a separator or comment opener outside quotes is refused. On
// success `end` is the closing symbol and `next` the index after it.
ValueRead readValue(const QString& s, qsizetype pos0, const SearchInput& in) {
    ValueRead r;
    qsizetype i = pos0;
    while (i < s.size() && s[i] == ' ') ++i;
    int depth = 0;
    bool inQuote = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (inQuote) {
            r.value += c;
            if (c == '\'') {
                // A doubled quote is an escaped one: both are kept and the quoted part goes on, as
                // in 'it''s'.
                if (i + 1 < s.size() && s[i + 1] == '\'') r.value += s[++i];
                else inQuote = false;
            }
            continue;
        }
        // Tested before the refusals below, so the default AND symbol ';' ends the value; ';' is
        // an error only when neither joining symbol is set to it.
        if (c == in.andSymbol || c == in.orSymbol || c == ']') {
            r.end = c;
            r.next = i + 1;
            break;
        }
        if (c == '\'') inQuote = true;
        if (c == ';' || (c == '-' && i + 1 < s.size() && s[i + 1] == '-') ||
            (c == '/' && i + 1 < s.size() && s[i + 1] == '*')) {
            r.error = kRefusedInValue + s.mid(i, c == ';' ? 1 : 2);
            return r;
        }
        if (c == '(') ++depth;
        // The depth may not fall below zero even for a moment: "1) OR (1" balances in count but
        // would close a bracket opened around the condition.
        if (c == ')' && --depth < 0) {
            r.error = kParenInValue;
            return r;
        }
        r.value += c;
    }
    // An open quote swallows the closing bracket as well, so it is reported first.
    if (inQuote) r.error = kQuoteMissing;
    else if (r.end.isNull()) r.error = kBracketMissing;
    else if (depth != 0) r.error = kParenInValue;
    return r;
}

}  // namespace

SearchSql SrcSetChr(const SearchInput& in) {
    SearchSql r;
    const QString& s = in.text;
    const int len = static_cast<int>(s.size());
    std::vector<Term> terms;
    int pos1 = 1;
    QChar before;
    while (static_cast<int>(terms.size()) < kMaxTerms) {
        Term t;
        t.before = before;
        if (pos1 <= len && s[pos1 - 1] == in.notSymbol) {
            t.negated = true;
            ++pos1;
        }
        // Reads up to the next AND or OR symbol; the returned one-based pos1 is on that symbol, or
        // past the text at its end. In "a;~b" the first read stops at 2, ';' becomes `before` of
        // the next term, '~' at 3 negates it and b is read from 4.
        const TokenRead tr = ChrTr2(s, pos1, 0, true, in.andSymbol, in.orSymbol, LineEndMode::N, EndMode::N);
        if (!tr.ok) return failed(tr.error, QStringLiteral("CmChrTr2"));
        if (!tr.note.isEmpty()) r.notes << tr.note;
        t.text = tr.token;
        terms.push_back(t);
        if (tr.pos1 > len) break;
        before = s[tr.pos1 - 1];
        pos1 = tr.pos1 + 1;
    }
    const QString head = QStringLiteral("SELECT * FROM ") + quoteName(in.table) + QStringLiteral(" WHERE (");
    if (in.field != QLatin1String("*")) {
        for (const SearchField& f : in.fields)
            if (f.name == in.field && isBinaryType(f.type))
                return failed(kSearchBinary, QStringLiteral("SrcSetChr"), true);
        r.sql = head + chain(terms, in.field, in.andSymbol) + QStringLiteral(")");
    } else {
        // The whole chain is tested on one field at a time. Joining with ") OR (" closes and
        // reopens the bracket of `head`: x on fields A and B gives ((A LIKE 'x')) OR ((B LIKE
        // 'x')).
        QStringList chains;
        for (const SearchField& f : in.fields)
            if (!isBinaryType(f.type)) chains << chain(terms, f.name, in.andSymbol);
        if (chains.isEmpty()) return failed(kOnlyBinary, QStringLiteral("SrcSetChr"), true);
        r.sql = head + chains.join(QStringLiteral(") OR (")) + QStringLiteral(")");
    }
    r.ok = true;
    return r;
}

// Each group is a field number with bracketed conditions. "1[>=5]" on a first field F ends as
// WHERE ( (( F >= 5 )) ): the head opens two brackets, a group connector closes and reopens the
// inner one, and the last step closes both.
SearchSql SrcSetFld(const SearchInput& in) {
    const QString& s = in.text;
    const int len = static_cast<int>(s.size());
    const QString src = QStringLiteral("SrcSetFld");
    QString sql = QStringLiteral("SELECT * FROM ") + quoteName(in.table) + QStringLiteral(" WHERE ( (");
    int pos1 = 1;
    for (int g = 0; g < kMaxTerms; ++g) {
        while (pos1 <= len && s[pos1 - 1] == ' ') ++pos1;
        bool negated = false;
        QString number;
        if (pos1 <= len && s[pos1 - 1] == in.notSymbol) {
            // The NOT symbol in front of the group.
            negated = true;
            const TokenRead n = ChrTr1(s, pos1 + 1, 0, true, QChar('['), LineEndMode::N, EndMode::ED);
            if (!n.ok) return failed(n.error, QStringLiteral("CmChrTr1"));
            number = n.token;
            pos1 = n.pos1;
        } else {
            const TokenRead n = ChrTr2(s, pos1, 0, true, in.notSymbol, QChar('['), LineEndMode::N, EndMode::ED);
            if (!n.ok) return failed(n.error, QStringLiteral("CmChrTr2"));
            number = n.token;
            pos1 = n.pos1;
            if (s[pos1 - 1] == in.notSymbol) {
                // The number stands between the NOT symbol and "[", or
                // before the NOT symbol ("3~[...]").
                negated = true;
                const TokenRead m = ChrTr1(s, pos1 + 1, 0, true, QChar('['), LineEndMode::N, EndMode::E);
                if (!m.ok) return failed(m.error, QStringLiteral("CmChrTr1"));
                if (!m.token.trimmed().isEmpty()) number = m.token;
                pos1 = m.pos1;
            }
        }
        const NumberRead nr = CmNTr(number);
        if (!nr.ok) return failed(kFieldNoMissing, src);
        if (nr.pos1 <= number.size() && !number.mid(nr.pos1 - 1).trimmed().isEmpty())
            return failed(kFieldNoMissing, src);
        const double fieldNo = nr.value;
        // Field numbers count from 1 and the index below subtracts 1: 3 picks fields[2], while 0
        // and 1.5 are refused.
        if (fieldNo != static_cast<int>(fieldNo) || fieldNo < 1 || fieldNo > static_cast<double>(in.fields.size()))
            return failed(kFieldNoBad, src);
        const QString field = quoteName(in.fields[static_cast<size_t>(fieldNo) - 1].name);
        // Conditions, from after "[".
        qsizetype i = pos1;  // 0-based index after "["
        QString group;
        bool closed = false;
        for (int c = 0; c < kMaxTerms && !closed; ++c) {
            while (i < len && s[i] == ' ') ++i;
            bool notCond = false;
            if (i < len && s[i] == in.notSymbol) {
                notCond = true;
                ++i;
                while (i < len && s[i] == ' ') ++i;
            }
            if (i >= len) return failed(kBracketMissing, src);
            QString op;
            const QChar o = s[i];
            const QChar o2 = i + 1 < len ? s[i + 1] : QChar();
            if (o == '=') op = QStringLiteral("=");
            else if (o == '>') op = o2 == '=' ? QStringLiteral(">=") : QStringLiteral(">");
            else if (o == '<') op = o2 == '=' ? QStringLiteral("<=") : o2 == '>' ? QStringLiteral("<>") : QStringLiteral("<");
            else if (o == 'B') op = QStringLiteral("BETWEEN");
            else if (o == 'I') op = QStringLiteral("IN (");
            else if (o == 'N') op = QStringLiteral("NOT IN (");
            else if (o == '\'') op = QStringLiteral("LIKE");
            else return failed(kOperatorMissing, src);
            const qsizetype valueStart = o == '\'' ? i : i + (op.size() == 2 ? 2 : 1);
            const ValueRead v = readValue(s, valueStart, in);
            if (!v.error.isEmpty()) return failed(v.error, src);
            QString cond;
            if (op == "IN (" || op == "NOT IN (") cond = field + ' ' + op + v.value + ')';
            else cond = field + ' ' + op + ' ' + v.value;
            // This NOT covers one condition, the group's NOT all of them: ~1[>2;<5] gives NOT (( F
            // > 2 ) AND ( F < 5 )).
            if (notCond) cond = QStringLiteral("NOT ") + cond;
            group += QStringLiteral("( ") + cond + QStringLiteral(" )");
            if (v.end == ']') closed = true;
            else group += v.end == in.andSymbol ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            i = v.next;
        }
        if (!closed) return failed(kBracketMissing, src);
        sql += negated ? QStringLiteral(" NOT (") + group + QStringLiteral(")") : group;
        // The group connector.
        while (i < len && s[i] == ' ') ++i;
        if (i >= len) break;
        if (s[i] == in.andSymbol) sql += QStringLiteral(") AND (");
        else if (s[i] == in.orSymbol) sql += QStringLiteral(") OR (");
        else return failed(kGroupsNotJoined, src);
        // i is the zero-based place of the connector: one step to pass it, one for the one-based
        // count. In "1[=2];2[=3]" it is 5, so reading goes on at 7, the field number 2.
        pos1 = static_cast<int>(i) + 2;
        // A connector after the last allowed group would leave an opened bracket empty.
        if (g == kMaxTerms - 1) return failed(kGroupsNotJoined, src);
    }
    SearchSql r;
    r.ok = true;
    r.sql = sql + QStringLiteral(") )");
    return r;
}

}  // namespace zevra::db
