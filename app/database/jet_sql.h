// The one translator from the Jet forms of SQL that the window generates and
// users type into the SQL of the engine underneath, working on tokens so
// that nothing inside a quoted text or a quoted name is ever rewritten.
//
//   [name]            -> "name"            (names quoted everywhere)
//   "text"            -> 'text'            (Jet reads double quotes as text)
//   #1/31/2024#       -> '2024-01-31'      (dates as ISO text)
//   a & b             -> a || b
//   IIF(c, a, b)      -> (CASE WHEN c THEN a ELSE b END)
//   SELECT TOP n ...  -> SELECT ... LIMIT n
//   DISTINCTROW       -> DISTINCT
// LIKE keeps the Jet wildcards on SQLite, where the connection registers
// jetLike() as like(); for other engines a literal pattern is rewritten
// into LIKE or SIMILAR TO.
#pragma once

#include <QString>

namespace zevra::db {

enum class Dialect { SQLite, Standard };

struct Translation {
    bool ok = false;
    QString sql;
    QString error;  // a text for the status line when !ok
};

// `generated`: the statement was built from search input; a ";", "--" or
// "/*" outside quotes is refused. Otherwise one trailing ";" is allowed and
// comments are dropped, but a second statement is refused.
Translation translateJet(const QString& jet, Dialect dialect, bool generated);

// Quoting for the Jet forms: a name in brackets ("]" doubled), a text for
// between single quotes (quotes doubled).
QString quoteName(const QString& name);
QString quoteText(const QString& text);

// The Jet LIKE: "*" any run, "?" one character, "#" one digit, "[abc]",
// "[a-z]" and "[!abc]" one character of (not of) the list; case-insensitive.
// `escape` (when not null) makes the next pattern character literal.
bool jetLike(const QString& pattern, const QString& value, QChar escape = QChar());

// True when the statement is a query: it contains SELECT and none of ALTER,
// CREATE, DROP (in any case, anywhere).
bool isQueryText(const QString& sql);

}  // namespace zevra::db
