/*
 * Gives the display text of a field type number and works out such a number, with its size, for a
 * column. FldTypTr is a plain lookup, while columnTypeFor searches the declared type for known
 * words and takes the first match, so the order of its tests is part of the rule.
 * columnTypeForValue serves result columns that have no declaration and goes by the storage class
 * of a value. Each function depends on its argument alone.
 */
#include "database/field_types.h"

#include <QRegularExpression>

namespace zevra::db {

// A number without an entry comes back as its digits, so the result is not empty for an unknown
// type: 999 gives "999".
QString FldTypTr(int type) {
    switch (type) {
        case 0: return QStringLiteral("Empty型  値は指定されていない");
        case 2: return QStringLiteral("SHORT型 (SmallInt型) 2バイト符号付き整数");
        case 3: return QStringLiteral("LONG型 (Int型) 4バイトの符号付き整数");
        case 4: return QStringLiteral("SINGLE型 (Float(24)型) 単精度実数");
        case 5: return QStringLiteral("DOUBLE型 (Float型) 倍精度実数");
        case 6: return QStringLiteral("CURRENCY型 (Money型) 通貨型");
        case 7: return QStringLiteral("DATETIME型 (Datetime型) 日付");
        case 8: return QStringLiteral("BSTR型  Null終了の Unicode文字列");
        case 9: return QStringLiteral("IDispatch型  OLEオブジェクトの IDispatchインターフェイスへのポインタ");
        case 10: return QStringLiteral("Error型  32ビットエラーコード");
        case 11: return QStringLiteral("BIT型 (Bit型) 論理型");
        case 12: return QStringLiteral("Variant型");
        case 13: return QStringLiteral("IUnknown型  OLEオブジェクトの IUnknownインターフェイスへのポインタ");
        case 14: return QStringLiteral("Decimal型");
        case 16: return QStringLiteral("BYTE型 (TinyInt型) 1バイト符号付き整数");
        case 17: return QStringLiteral("UnsignedTinyInt型  1バイト符号なし整数");
        case 18: return QStringLiteral("UnsignedSmallInt型  2バイト符号なし整数");
        case 19: return QStringLiteral("UnsignedInt型  4バイト符号なし整数");
        case 20: return QStringLiteral("BigInt型  8バイトの符号付き整数");
        case 21: return QStringLiteral("UnsignedBigInt型  8バイト符号なし整数");
        case 72: return QStringLiteral("GUID型  固有のグローバル識別子");
        case 128: return QStringLiteral("Binary型  固定バイナリ");
        case 129: return QStringLiteral("Char(n)型  固定文字列");
        case 130: return QStringLiteral("Char(n)型  Null終了の Unicode固定文字列");
        case 131: return QStringLiteral("Numeric型");
        case 132: return QStringLiteral("UserDefined型  ユーザー定義の変数");
        case 133: return QStringLiteral("DBDate型 (yyyymmdd)");
        case 134: return QStringLiteral("DBTime型 (hhmmss)");
        case 135: return QStringLiteral("DBTimeStamp型 (yyyymmddhhmmss および 10億分の1)");
        case 200: return QStringLiteral("VarChar(n)型 (Text(n)型)  可変文字列");
        case 201: return QStringLiteral("LONGTEXT型 (Text型)  長文字列");
        case 202: return QStringLiteral("VarChar(n)型 (Text(n)型)  Null終了の Unicode可変文字列");
        case 203: return QStringLiteral("LONGTEXT型 (Text型)  Null終了の Unicode長文字列");
        case 204: return QStringLiteral("VarBinary(n)型  可変バイナリ");
        case 205: return QStringLiteral("LONGBINARY型 (Image型)  長可変バイナリ");
        default: return QString::number(type);
    }
}

// Works on the trimmed upper-case text, and the first matching line decides. "varchar(50)" passes
// every test down to CHAR and returns 202 with size 50. Before moving or adding a test, check
// which later words contain the new one.
ColumnType columnTypeFor(const QString& declared) {
    using namespace fieldtype;
    const QString d = declared.trimmed().toUpper();
    // Captures the first number in brackets and skips a scale, so "(10,2)" gives 10. Without
    // brackets the size is 0, which the lines below take as "no length given".
    static const QRegularExpression sized(QStringLiteral(R"(\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))"));
    const auto m = sized.match(d);
    const qint64 size = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    const auto has = [&](const char* w) { return d.contains(QLatin1String(w)); };
    const auto starts = [&](const char* w) { return d.startsWith(QLatin1String(w)); };
    if (d.isEmpty()) return {kEmpty, 0};
    // The integer names with a size of their own come before the general INT test further down,
    // which would otherwise take "BIGINT" and "SMALLINT" as 4-byte integers.
    if (has("BIGINT") || has("INT8") || has("LONGLONG")) return {kBigInt, 8};
    if (has("SMALLINT") || has("INT2") || starts("SHORT")) return {kSmallInt, 2};
    if (has("TINYINT") || starts("BYTE") || has("INT1")) return {kUnsignedTinyInt, 1};
    if (has("BOOL") || starts("BIT") || has("YESNO") || has("LOGICAL")) return {kBoolean, 2};
    // A bare "LONG" is an integer, but "LONGTEXT" and "LONGBINARY" begin the same way and have to
    // pass on to their own lines.
    if (has("INT") || (starts("LONG") && !has("TEXT") && !has("BINARY")) || has("COUNTER") || has("AUTOINCREMENT"))
        return {kInteger, 4};
    if (has("MONEY") || has("CURRENCY")) return {kCurrency, 8};
    // Also takes "DATETIME" and "TIMESTAMP", which contain these words.
    if (has("DATE") || has("TIME")) return {kDate, 8};
    // Has to stand before the next line, whose REAL and FLOA would turn "REAL4" and "FLOAT4" into
    // doubles.
    if (has("SINGLE") || has("FLOAT4") || has("REAL4")) return {kSingle, 4};
    if (has("REAL") || has("FLOA") || has("DOUB")) return {kDouble, 8};
    if (has("DECIMAL") || has("NUMERIC")) return {kNumeric, 19};
    if (has("GUID") || has("UNIQUEIDENTIFIER") || has("UUID")) return {kGuid, 16};
    if (has("VARBINARY")) return {kVarBinary, size ? size : 510};
    // With a length this is fixed binary; without one it is treated as long binary with the
    // largest size.
    if (starts("BINARY")) return {size ? kBinary : kLongBinary, size ? size : 1073741823};
    if (has("BLOB") || has("IMAGE") || has("LONGBINARY") || has("OLE")) return {kLongBinary, 1073741823};
    if (has("LONGTEXT") || has("MEMO") || has("NOTE") || has("CLOB")) return {kLongText, 536870910};
    // The VAR test lets "CHARACTER VARYING(20)" through to the next line, where it becomes 202
    // with size 20. A plain "CHAR" has length 1.
    if ((starts("CHAR") || starts("NCHAR") || starts("CHARACTER")) && !has("VAR")) return {kChar, size ? size : 1};
    // The length decides between the two text types: "TEXT(30)" is 202 with size 30, "TEXT" alone
    // is long text, 203.
    if (has("CHAR") || has("TEXT") || has("STRING")) {
        if (size > 0) return {kVarChar, size};
        return {kLongText, 536870910};
    }
    // Words that match nothing count as numeric, in line with SQLite's own affinity rule for
    // unknown type names.
    return {kNumeric, 19};
}

// The size is a fixed one for the class, not the length of the value. NULL has no case of its own
// and gives kEmpty.
ColumnType columnTypeForValue(int sqliteStorageClass) {
    using namespace fieldtype;
    switch (sqliteStorageClass) {
        case 1: return {kInteger, 4};      // SQLITE_INTEGER
        case 2: return {kDouble, 8};       // SQLITE_FLOAT
        case 3: return {kVarChar, 255};    // SQLITE_TEXT
        case 4: return {kLongBinary, 1073741823};  // SQLITE_BLOB
        default: return {kEmpty, 0};
    }
}

}  // namespace zevra::db
