/*
 * Reads a settings text of nine fields into a DatabaseSettings and turns those settings into the
 * short texts of a status line. A static table says what kind of value each field holds and, for
 * choices and symbols, which members it sets. DBSetTr walks that table with one scan position, so
 * the order of the rows is the order of the fields in the text. Values go straight into the
 * caller's object, and later symbols are compared with those stored by earlier fields.
 */
#include "database/db_settings.h"

#include <vector>

#include "database/messages.h"

namespace zevra::db {

namespace {

// One field of DBSet: a choice among texts stored as numbers, the column
// width, or a symbol with its start value.
struct ChoiceValue {
    const char* text;
    int value;
};
// The kind decides which pointers a row must fill: Choice uses choice and values, Symbol uses
// symbol and symbolStart, and Width needs none because DBSetTr writes GrdColWdth itself.
struct DBSetField {
    int number;
    enum Kind { Choice, Width, Symbol } kind;
    int DatabaseSettings::*choice = nullptr;
    std::vector<ChoiceValue> values{};
    QChar DatabaseSettings::*symbol = nullptr;
    QChar DatabaseSettings::*symbolStart = nullptr;
};

const std::vector<DBSetField>& fields() {
    using S = DatabaseSettings;
    static const std::vector<DBSetField> table = {
        {1, DBSetField::Choice, &S::DtBsChng, {{"0", 0}, {"1", 1}}},
        {2, DBSetField::Choice, &S::provider, {{"0", 0}, {"1", 1}}},
        {3, DBSetField::Choice, &S::UseCrsr, {{"C", 3}, {"S", 2}}},
        {4, DBSetField::Choice, &S::CpyLnFdSw, {{"0", 0}, {"L", 1}, {"CSV", 2}}},
        {5, DBSetField::Choice, &S::MsgBxCpyGrdSw, {{"0", 0}, {"1", 1}}},
        {6, DBSetField::Width},
        {7, DBSetField::Symbol, nullptr, {}, &S::SrchDvAnd, &S::SrchDvAndI},
        {8, DBSetField::Symbol, nullptr, {}, &S::SrchDvOr, &S::SrchDvOrI},
        {9, DBSetField::Symbol, nullptr, {}, &S::SrchDvNot, &S::SrchDvNotI},
    };
    return table;
}

DBSetResult failure(int field, const QString& text) { return {false, field, text}; }

}  // namespace

QString DatabaseSettings::PrvdrNameShw() const { return dsnFiles() ? QStringLiteral("ODBC") : QStringLiteral("MSJ"); }
QString DatabaseSettings::DtBsChngShw() const { return dataChange() ? QStringLiteral("変更") : QString(); }
QString DatabaseSettings::DSNFlUsShw() const { return dsnFiles() ? QStringLiteral("DSN") : QString(); }
QString DatabaseSettings::UseCrsrShw() const { return UseCrsr == 3 ? QStringLiteral("Client") : QStringLiteral("Server"); }
QString DatabaseSettings::CpyLnFdShw() const {
    switch (CpyLnFdSw) {
        case 1: return QStringLiteral("改行");
        case 2: return QStringLiteral("CSV");
        default: return QString();
    }
}
QString DatabaseSettings::MsgBxCpyGrdShw() const { return MsgBxCpyGrdSw == 1 ? QStringLiteral("確認") : QString(); }

// Empty parts keep their separators, so the default settings show four blanks between "変更" and
// "Client", where the DSN text is missing.
QString DatabaseSettings::LMssg2Cptn() const {
    const QString two = QStringLiteral("  "), three = QStringLiteral("   ");
    return PrvdrNameShw() + two + DtBsChngShw() + two + DSNFlUsShw() + two + UseCrsrShw() + two + CpyLnFdShw() +
           two + MsgBxCpyGrdShw() + three + SrchDvAnd + three + SrchDvOr + three + SrchDvNot;
}

// For example, "0,0,S,CSV,1,800,;,|,~" gives read-only data, cursor location 2, copy mode 2 and
// width 800.
DBSetResult DBSetTr(const QString& text, DatabaseSettings& s) {
    const int len = static_cast<int>(text.size());
    int pos = 0;  // 0-based scan position
    for (const DBSetField& f : fields()) {
        while (pos < len && text[pos] == QChar(' ')) ++pos;
        const int start = pos;
        QString value;
        // Fields 1 to 8 need a closing comma; field 9 ends at a blank, a carriage return or the
        // end of the text.
        if (f.number < 9) {
            const int comma = static_cast<int>(text.indexOf(QChar(','), start));
            if (comma < 0) return failure(f.number, kDBSetNoComma + QString::number(f.number));
            // Blanks before the comma stay in the value: "1 ," matches no choice, while the width
            // is trimmed and a symbol takes just the first character.
            value = text.mid(start, comma - start);
            pos = comma + 1;
        } else {
            int end = start;
            while (end < len && text[end] != QChar(' ') && text[end] != QChar('\r')) ++end;
            value = text.mid(start, end - start);
        }
        const QString bad = kDBSetBad + QString::number(f.number);
        switch (f.kind) {
            case DBSetField::Choice: {
                bool found = false;
                for (const ChoiceValue& v : f.values)
                    if (value == QLatin1String(v.text)) {
                        s.*f.choice = v.value;
                        found = true;
                    }
                if (!found) return failure(f.number, bad);
                break;
            }
            case DBSetField::Width: {
                bool ok = false;
                const double w = value.trimmed().toDouble(&ok);
                // The range is tested before the fraction is cut off, so 99.9 becomes 99 but
                // 10000.5 is refused.
                if (!ok || w < 1 || w > 10000) return failure(f.number, bad);
                s.GrdColWdth = static_cast<int>(w);
                break;
            }
            case DBSetField::Symbol:
                if (value.isEmpty()) return failure(f.number, bad);
                s.*f.symbol = value[0];
                s.*f.symbolStart = value[0];
                break;
        }
        // This waits for field 8 because at field 7 SrchDvOr still holds the previous setting, and
        // a text that swaps the two symbols would be refused.
        if (f.number == 8 && s.SrchDvOr == s.SrchDvAnd) return failure(8, kAndOrSame);
        if (f.number == 9) {
            // Only field 9 can contain a comma; in fields 7 and 8 it ends the value, which is then
            // empty and fails.
            if (s.SrchDvNot == QChar(',')) return failure(9, kNotIsComma);
            if (s.SrchDvNot == s.SrchDvAnd) return failure(9, kAndNotSame);
            if (s.SrchDvNot == s.SrchDvOr) return failure(9, kOrNotSame);
        }
    }
    return {};
}

}  // namespace zevra::db
