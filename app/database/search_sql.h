// The two search languages of the search box turned into Jet SQL on the
// current table: the character search (terms joined by the AND and OR
// symbols, each a LIKE pattern) and the field search (groups of conditions
// on numbered fields). Plain text in, SQL text or a message out.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace zevra::db {

struct SearchField {
    QString name;
    int type = 0;  // type number (field_types.h)
};

struct SearchInput {
    QString text;
    QString table;
    std::vector<SearchField> fields;  // in field order
    QString field;                    // the field box: a field name or "*"
    QChar andSymbol = ';', orSymbol = '|', notSymbol = '~';
};

struct SearchSql {
    bool ok = false;
    QString sql;
    QString message;   // when !ok
    QString source;    // the procedure the message is reported under
    bool statusOnly = false;  // the message only goes to the status line
    QStringList notes;        // empty-term notes for Lbl4
};

inline constexpr int kMaxTerms = 15;

// SrcSetChr: the character search.
SearchSql SrcSetChr(const SearchInput& in);
// SrcSetFld: the field search.
SearchSql SrcSetFld(const SearchInput& in);

}  // namespace zevra::db
