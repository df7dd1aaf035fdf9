// The printer's paper-size numbers: our own table of names and portrait
// sizes (the numbers a driver uses do not match any toolkit's ids), and the
// two rings of sizes the window steps through.
#pragma once

#include <QString>

#include "print/print_settings.h"

namespace zevra::print {

struct PaperSize {
    QString name;
    double width = 0, height = 0;  // portrait, mm; 0 x 0 for sizes without a fixed size
    bool known = true;             // false for a number the table lacks ("不明")
};

// PaperSz: the paper of driver number `number`; the user-defined and custom
// sizes come from `s`, an unknown number gives "不明" at the user-defined size.
PaperSize PaperSz(int number, const PrintSettings& s);

// The text of LDrvrSzNm: name + " (" + number + ")".
QString paperLabel(int number, const PrintSettings& s);

// The standard ring A4, A5, A6, B4, B5 and the special ring (user-defined,
// postcards, envelopes, custom); an unlisted number goes to the ring's start.
int nextStandardPaper(int number, bool forward);
int nextSpecialPaper(int number, bool forward);

// The first number of the table with this portrait size (within 1 mm), or
// 256 (user-defined) when none has it.
int paperNumberOfSize(double width, double height);

inline constexpr int kStartPaper = 9;  // A4

}  // namespace zevra::print
