// File DSNs: the [ODBC] section of a DSN file read and updated by us (the
// driver manager does not read file DSNs itself), and the connection string
// built from it. Values that would split into further attributes are
// refused, never passed on.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace zevra::db {

using DsnKeys = std::vector<std::pair<QString, QString>>;

// The keys of the [ODBC] section in file order; empty when the file or the
// section is missing.
DsnKeys readDsnFile(const QString& path);

// Sets `keys` in the [ODBC] section (adding the section or keys when
// missing), keeps every other line, and replaces the file through a new
// file renamed over it. False with `error` set when it cannot be written.
bool writeDsnKeys(const QString& path, const DsnKeys& keys, QString* error);

struct OdbcString {
    bool ok = false;
    QString text;   // for QODBC
    QString error;
};

// The connection string of a DSN's keys; ";DATABASE=" + `database` is
// added only when the DSN names no database itself.
OdbcString odbcConnectionString(const DsnKeys& keys, const QString& database);

}  // namespace zevra::db
