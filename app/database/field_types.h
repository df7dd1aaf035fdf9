// Field type numbers (the numbering the window's listings and rules use:
// 3 long integer, 5 double, 202 text, 205 long binary, ...), their texts,
// and how a declared column type of the engine maps onto them.
#pragma once

#include <QString>

namespace zevra::db {

namespace fieldtype {
inline constexpr int kEmpty = 0, kSmallInt = 2, kInteger = 3, kSingle = 4, kDouble = 5, kCurrency = 6,
                     kDate = 7, kBoolean = 11, kDecimal = 14, kTinyInt = 16, kUnsignedTinyInt = 17,
                     kBigInt = 20, kGuid = 72, kBinary = 128, kChar = 130, kNumeric = 131,
                     kVarChar = 202, kLongText = 203, kVarBinary = 204, kLongBinary = 205;
}

inline bool isBinaryType(int type) { return type == 128 || type == 204 || type == 205; }
inline bool isLongTextType(int type) { return type == 201 || type == 203; }
inline bool isNumberType(int type) {
    return type == 2 || type == 3 || type == 4 || type == 5 || (type >= 16 && type <= 21);
}

// FldTypTr: the text of a type number in the field list.
QString FldTypTr(int type);

struct ColumnType {
    int type = 0;
    qint64 definedSize = 0;
};

// The type number and defined size for a declared column type of SQLite
// (or of the private copies, which declare the source's types in these
// words): "INTEGER" 3, "VARCHAR(50)" 202/50, "LONGTEXT" 203, "BLOB" 205, ...
ColumnType columnTypeFor(const QString& declared);

// For a result column without a declared type: the type of the first value.
ColumnType columnTypeForValue(int sqliteStorageClass);

}  // namespace zevra::db
