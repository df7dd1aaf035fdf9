// The database window's settings: the DBSet text of the configuration file
// read field by field into plain values, and the status texts they show.
#pragma once

#include <QChar>
#include <QString>

namespace zevra::db {

enum class Provider { Embedded = 0, OdbcDsn = 1 };
enum class CopyProcessing { None = 0, LineEnds = 1, Csv = 2 };

struct DatabaseSettings {
    int DtBsChng = 1;       // 1: data may be changed (LckTyp "3"); 0: read-only ("1")
    int provider = 0;       // Provider: 0 the files themselves, 1 ODBC through file DSNs
    int UseCrsr = 3;        // cursor location: 3 client, 2 server
    int CpyLnFdSw = 0;      // CopyProcessing of copies from the grid
    int MsgBxCpyGrdSw = 1;  // 1: confirm copies into the grid
    int GrdColWdth = 500;   // default grid column width, 1..10000
    QChar SrchDvAnd = ';', SrchDvOr = '|', SrchDvNot = '~';
    QChar SrchDvAndI = ';', SrchDvOrI = '|', SrchDvNotI = '~';

    bool dataChange() const { return DtBsChng == 1; }
    bool dsnFiles() const { return provider == 1; }
    QString LckTyp() const { return dataChange() ? QStringLiteral("3") : QStringLiteral("1"); }
    QString CrsrTyp() const { return UseCrsr == 3 ? QStringLiteral("3") : QStringLiteral("1"); }
    QString PrvdrNameShw() const;  // "MSJ" or "ODBC"
    QString DtBsChngShw() const;   // "変更" or empty
    QString DSNFlUsShw() const;    // "DSN" or empty
    QString UseCrsrShw() const;    // "Client" or "Server"
    QString CpyLnFdShw() const;    // empty, "改行" or "CSV"
    QString MsgBxCpyGrdShw() const;  // empty or "確認"
    // The settings line LMssg2Cptn of the status lines.
    QString LMssg2Cptn() const;
};

struct DBSetResult {
    bool ok = true;
    int field = 0;    // 1..9: the field that failed
    QString message;  // the text for the error path
};

// DBSetTr: applies the fields of `text` in order; every field before a
// failing one stays applied.
DBSetResult DBSetTr(const QString& text, DatabaseSettings& s);

}  // namespace zevra::db
