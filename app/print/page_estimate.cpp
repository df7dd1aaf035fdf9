/*
 * Estimates from paper, margins and font size how many lines and columns fit on a page and how
 * many pages a text takes, without breaking it into lines. In PprSzTr each figure builds on the
 * ones before it, and the first failed check returns what is filled in so far with a message and
 * PprSzErSw set. columnsOf is the width rule that the page builder uses as well.
 */
#include "print/page_estimate.h"
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "print/print_messages.h"

namespace zevra::print {

namespace {
double roundTo(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return roundHalfEven(v * f) / f;
}
}  // namespace

int columnsOf(QChar c) {
    const char16_t u = c.unicode();
    // Half-width katakana lie in the upper range and take one column like the characters below
    // 0xA0.
    return u < 0xA0 || (u >= 0xFF60 && u <= 0xFF9F) ? 1 : 2;
}

double estimatedLineHeight(double s) { return 50 * (s / 100) * (s / 100) + 0.35 * s; }
double estimatedCharWidth(double s) { return 0.18 * estimatedLineHeight(s) + 4 * std::sqrt(s / 100); }

Estimate PprSzTr(const EstimateInput& in) {
    Estimate e;
    const PrintSettings& s = in.set;
    const bool portrait = s.PrDrc != 2;
    e.PprSzY = portrait ? in.TPSz1 : in.TPSz2;
    e.PprSzX = portrait ? in.TPSz2 : in.TPSz1;
    auto fail = [&e](const QString& text) {
        e.LMssgPr = text;
        e.PprSzErSw = true;
        return e;
    };
    if (in.PrPgNm1 < 1) return fail(QStringLiteral("1") + kAtLeast);
    if (in.PrPgNm2 >= 0 && in.PrPgNm2 < in.PrPgNm1) return fail(kLastBeforeFirst);
    if (e.PprSzX == 0 || e.PprSzY == 0) return fail(kPaperSize);
    e.PrStDY = s.PrUSp + s.PrUDf;
    e.PrStDX = s.PrLSp + s.PrLDf;
    e.PrntXEx = e.PprSzX - e.PrStDX - s.PrRSp;
    e.PrntYEx = e.PprSzY - e.PrStDY - s.PrDSp;
    if (e.PrntXEx <= 0 || e.PrntYEx <= 0) return fail(kMarginSetting);
    if (e.PrntYEx - s.PrSDf - s.PrEDf < 0) return fail(kNoPrintArea);

    const double pt = in.fontSize;
    e.FntHght = estimatedLineHeight(pt);
    e.FntWdth = estimatedCharWidth(pt);
    // Rounding to 3 decimals before the ceiling keeps tiny floating-point excess from adding a
    // line: 50.0001 gives 50, then 52 with the two extra.
    e.PageLineN = std::max(1, static_cast<int>(std::ceil(roundTo((e.PrntYEx - s.PrSDf - s.PrEDf) / e.FntHght, 3))) + 2);
    e.LineChrN = static_cast<int>(std::floor(roundTo(e.PrntXEx / e.FntWdth, 2))) - 5;
    // Kept even: 88.4 characters give 88 - 5 = 83, then 82, and 82 / 2 - 2 = 39 for each of two
    // columns.
    if (e.LineChrN % 2 != 0) e.LineChrN -= 1;
    e.LineChrN2Dv = e.LineChrN / 2 - 2;

    // Printed lines: every line ended by a carriage return takes its length
    // in two-byte units over the line's columns, at least one; the last one 1.
    const QStringList lines = in.text.split(QChar('\r'));
    e.sourceLines = static_cast<int>(lines.size());
    e.TxtHght = 1;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const double bytes = 2.0 * static_cast<double>(lines[i].size());
        // 100 characters count as 200 bytes, which over 82 columns take 3 lines.
        const int n = e.LineChrN > 0 ? static_cast<int>(std::ceil(bytes / e.LineChrN)) : 1;
        e.TxtHght += std::max(1, n);
    }
    const int pagesAll = (e.TxtHght + e.PageLineN - 1) / e.PageLineN;
    e.pages = pagesAll;
    if (s.PrnDv == 2) {
        const double d = (s.PrSDf + s.PrEDf) / e.FntHght;
        // 3 single-column pages of 60 lines with d = 0 give 3 * 62 / 122 = 1.52, so 2 pages.
        e.pages = static_cast<int>(std::ceil(pagesAll * (e.PageLineN + d + 2) / (2 * e.PageLineN + d + 2)));
    }
    e.LblPgA = "全ページ数 ≒ " + QString::number(e.pages) + " [P]　  " + QString::number(e.sourceLines) +
               " 行　( " + QString::number(e.TxtHght) + " )";
    if (e.pages < in.PrPgNm1) return fail(kPagesBeforeFirst);
    // An empty text gets its message without the error flag.
    if (in.text.isEmpty()) {
        e.LMssgPr = kEmptyText;
        return e;
    }
    e.LMssgPr = "１ページ = " + QString::number(e.PageLineN) + " 行     １行 = " + QString::number(e.LineChrN) +
                " 文字(半角文字)　　　　" + in.textFileName;
    return e;
}

}  // namespace zevra::print
