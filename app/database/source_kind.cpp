/*
 * Sorts a data file by its own name, then settles two separate matters: chooseReader weighs that
 * kind against the first bytes of the file to pick a reader, while planConnection only builds the
 * provider, driver and connection strings. Neither opens the file; fileHead does, and its result
 * is what chooseReader takes as `head`.
 */
#include "database/source_kind.h"

#include <QFile>

#include "common/filekind.h"
#include "database/messages.h"

namespace zevra::db {

int databaseKind(const QString& path) { return FlKndTr(FlPthSpl(path).name); }

QString tableNameOfFile(const QString& path) {
    QString name = FlPthSpl(path).name;
    const qsizetype dot = name.lastIndexOf('.');
    // Cuts at the last dot only, so a.b.db gives a.b; a name that begins with its only dot, as
    // .db, stays whole.
    if (dot > 0) name.truncate(dot);
    return name;
}

QByteArray fileHead(const QString& path) {
    QFile f(path);
    // An empty result stands for a file that cannot be opened as well as for an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(32);
}

Reader chooseReader(int DBFlTyp, const QByteArray& head) {
    // The length is given because the signature's 16th byte is zero, where a plain C string would
    // end.
    const bool sqlite = head.startsWith(QByteArray("SQLite format 3\0", 16));
    switch (DBFlTyp) {
        case filekind::kMdb:
            if (sqlite || head.isEmpty()) return Reader::SQLite;
            // The Jet and ACE names stand from the fifth byte on, 15 characters each.
            if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB") return Reader::Jet;
            return Reader::None;
        case filekind::kXls: return sqlite ? Reader::SQLite : Reader::Excel;
        case filekind::kDb: return sqlite ? Reader::SQLite : Reader::Paradox;
        case kDBase:
        case kFoxPro: return sqlite ? Reader::SQLite : Reader::DBase;
        case filekind::kTxt:
        case filekind::kCsv: return Reader::Text;
        default: return Reader::None;
    }
}

ConnectionPlan planConnection(int DBFlTyp, const QString& DtSrcName, const QString& DtBDr,
                              const DatabaseSettings& settings) {
    ConnectionPlan p;
    struct KindRow {
        int kind;
        const char* driver;
        const char* dsn;
    };
    static const KindRow rows[] = {
        {filekind::kTxt, "Microsoft Text Driver (*.txt; *.csv)", "Txt.DSN"},
        {filekind::kMdb, "", "Accss.DSN"},
        {filekind::kCsv, "Microsoft Text Driver (*.txt; *.csv)", "Txt.DSN"},
        {filekind::kXls, "Microsoft Excel Driver (*.xls)", "Excl.DSN"},
        {filekind::kDb, "Microsoft Paradox Driver (*.db )", "Prdx.DSN"},
        {kDBase, "Microsoft dBase Driver (*.dbf)", "dBs.DSN"},
        {kFoxPro, "Microsoft FoxPro VFP Driver (*.dbf)", "FxPr.DSN"},
    };
    const bool dsn = settings.dsnFiles();
    // Jet is used directly only for MDB without DSN files; with them MDB goes through MSDASQL like
    // the rest.
    const bool jet = DBFlTyp == filekind::kMdb && !dsn;
    p.PrvdrName = jet ? QStringLiteral("Microsoft.Jet.OLEDB.4.0") : QStringLiteral("MSDASQL");
    p.PrvdrNameShw = jet ? QStringLiteral("MSJ") : QStringLiteral("ODBC");
    const KindRow* row = nullptr;
    for (const KindRow& r : rows)
        if (r.kind == DBFlTyp) row = &r;
    // A kind without a row is refused, though the provider names are already set by then.
    if (!row) {
        p.error = kCannotHandle;
        return p;
    }
    p.DrvrName = QLatin1String(row->driver);
    p.dsnName = QLatin1String(row->dsn);
    if (dsn) {
        QString folder = DtBDr;
        if (!folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
        p.dsnPath = folder + p.dsnName;
        p.CnnctnSet = QStringLiteral("Provider=") + p.PrvdrName + QStringLiteral(";FileDSN=") + p.dsnPath +
                      QStringLiteral(";DATABASE=") + DtSrcName;
    } else if (jet) {
        p.CnnctnSet = QStringLiteral("Provider=") + p.PrvdrName + QStringLiteral(";Data Source=") + DtSrcName;
    } else {
        // For an .xls file this gives Provider=MSDASQL;DRIVER={Microsoft Excel Driver
        // (*.xls)};DATABASE= followed by DtSrcName.
        p.CnnctnSet = QStringLiteral("Provider=") + p.PrvdrName + QStringLiteral(";DRIVER={") + p.DrvrName +
                      QStringLiteral("};DATABASE=") + DtSrcName;
    }
    p.ownTable = !jet && (DBFlTyp == filekind::kTxt || DBFlTyp == filekind::kIni || DBFlTyp == filekind::kCsv);
    p.ok = true;
    return p;
}

}  // namespace zevra::db
