// The size check and the estimate of lines, columns and pages (PprSzTr) as
// a function of plain values: what the window's boxes hold in, what the
// labels show out.
#pragma once

#include <QString>

#include "print/print_settings.h"

namespace zevra::print {

struct EstimateInput {
    PrintSettings set;
    double TPSz1 = 297, TPSz2 = 210;  // the size boxes: portrait height, width (mm)
    int PrPgNm1 = 1;                  // first page to print
    int PrPgNm2 = -1;                 // last page, -1 for "E"
    double fontSize = 12;             // points
    QString text;                     // the collected text (line ends CR)
    QString textFileName;             // shown after the estimate
};

struct Estimate {
    double PprSzX = 0, PprSzY = 0;  // paper width and height as printed
    double PrStDX = 0, PrStDY = 0;  // top-left corner of the printable area
    double PrntXEx = 0, PrntYEx = 0;
    double FntHght = 0, FntWdth = 0;
    int PageLineN = 1, LineChrN = 0, LineChrN2Dv = 0;
    int sourceLines = 0, TxtHght = 0, pages = 0;
    QString LblPgA;   // empty when the check failed before the estimate
    QString LMssgPr;
    bool PprSzErSw = false;
};

// The estimated line height and half-width character width of a font of
// `points` (mm).
double estimatedLineHeight(double points);
double estimatedCharWidth(double points);

Estimate PprSzTr(const EstimateInput& in);

// The columns a character takes on a line: 1 below U+00A0 and for the
// half-width katakana U+FF60..U+FF9F, else 2.
int columnsOf(QChar c);

}  // namespace zevra::print
