// What a chosen data file is and how it is reached: its kind from its own
// name, the reader its first bytes call for, and the connection (provider,
// driver, DSN file, connection string) the window's rules build for it.
#pragma once

#include <QByteArray>
#include <QString>

#include "database/db_settings.h"

namespace zevra::db {

// DBFlTyp: the file kinds of the classifier plus the two kinds of DBF file.
inline constexpr int kDBase = 105, kFoxPro = 106;

// FlKndTr on the file's own name: dots in folder names do not count.
int databaseKind(const QString& path);
// The table a one-table data file holds (dBase, Paradox): its own name
// without the extension.
QString tableNameOfFile(const QString& path);

enum class Reader {
    None,     // not a data file this window handles
    SQLite,   // the file itself, read-write unless data change is off
    Jet,      // Jet MDB through libmdb into a private copy
    Excel,    // .xls through libfreexl
    DBase,    // .dbf through libshp (and our decoder for FoxPro types)
    Paradox,  // .db through pxlib
    Text,     // TXT/CSV through our own reader
    Odbc,     // the DSN file's driver through unixODBC
};

// The reader for a file of kind `DBFlTyp` whose first bytes are `head`.
// An SQLite file is read as SQLite whatever its name says; an empty MDB
// file is a new SQLite database.
Reader chooseReader(int DBFlTyp, const QByteArray& head);
QByteArray fileHead(const QString& path);  // up to the first 32 bytes

struct ConnectionPlan {
    bool ok = false;
    QString error;         // "処理できないファイル" when !ok
    QString PrvdrName;     // "Microsoft.Jet.OLEDB.4.0" or "MSDASQL"
    QString PrvdrNameShw;  // "MSJ" or "ODBC"
    QString DrvrName;      // the driver name of the kind; empty for MDB
    QString dsnName;       // "Accss.DSN", "Txt.DSN", ...
    QString dsnPath;       // the DSN file used; empty without DSN files
    QString CnnctnSet;     // the connection string
    bool ownTable = false; // a text file is its one table
};

// PrvdrTblTr + CnnctnStrngTr: `DtBDr` is the database folder.
ConnectionPlan planConnection(int DBFlTyp, const QString& DtSrcName, const QString& DtBDr,
                              const DatabaseSettings& settings);

}  // namespace zevra::db
