// The data-recording setting MDtRc: eight comma-separated fields that shape
// how the dump "P*" records memories.
#pragma once

#include <QString>

namespace zevra {
class Interp;

struct DataRecordFormat {
    QString labelMode = "MN";  // "0", "N", "MN", "MN="
    QString valueFormat = "0"; // "0", "D", "T", "C", "CC", "DC", "DCC", "TC", "TCC"
    int lineWidth = 80;        // 10..1000
    int columnWidth = 0;       // 0: the dump kind's default ("D")
    QString alignment = "RS";  // "LZ", "LS", "RS"
    QString join = "L";        // "L", "+", "*", "#", "+L", "*L", "#L"
    int headLength = 0;        // at most the line width
    QString destination = "Z"; // "0", "Z", "P", "M", "M+", "T", "T+", "F", "MF", "TF"

    bool commaFormat() const;   // C, CC, DC, DCC, TC, TCC
    bool doubleComma() const;   // CC, DCC, TCC: a "," after the label too
    bool degreeFormat() const;  // D, DC, DCC
    bool timeFormat() const;    // T, TC, TCC
};

struct DataRecordParse {
    bool ok = false;
    DataRecordFormat format;
    QString message;  // the error text when not ok
    int field = 0;    // 1-based number of the failing field
};

// Parses a setting text; fails with "MDtRc コンマ(,) がない n" or
// "MDtRc の設定が正しくない n".
DataRecordParse parseMDtRc(const QString& text);

// Parses in.set.MDtRc; on failure records the program error and returns
// false.
bool MDtRcTr(Interp& in, DataRecordFormat& out);

}  // namespace zevra
