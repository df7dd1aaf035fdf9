/*
 * Translates a driver's paper number into a name and size, finds the number for a given size, and
 * steps from one number to the next. Lookups scan one constant table from the top, so the first
 * row wins where several share a size. Stepping uses two separate rings, and each number in them
 * has a row in the table, so a step cannot land on an unknown paper. Nothing is kept between
 * calls: sizes that depend on the user come from the settings passed in.
 */
#include "print/paper_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace zevra::print {

namespace {

// The name is kept as UTF-8 bytes so that the table can be constexpr; PaperSz makes the QString.
struct PaperRow {
    int number;
    const char* name;
    double width, height;
};

// Sizes without a fixed size are 0 x 0; 256 and 291..293 take the settings.
constexpr PaperRow kPapers[] = {
    {1, "ＵＳレター", 216, 279},
    {2, " スモールレター", 216, 279},
    {3, "タブロイド", 279, 432},
    {4, "レジャー", 432, 279},
    {5, "リーガル", 216, 356},
    {6, "ステートメント", 140, 216},
    {7, "エグゼクティブ", 191, 267},
    {8, "Ａ３", 297, 420},
    {9, "Ａ４", 210, 297},
    {10, "Ａ４", 210, 297},
    {11, "Ａ５", 148, 210},
    {61, "Ａ５", 148, 210},
    {12, "Ｂ４ (JIS)", 250, 354},
    {13, "Ｂ５ (JIS)", 182, 257},
    {14, "フォリオ", 216, 330},
    {15, "クォート", 215, 275},
    {16, "10 x 14 インチ", 254, 356},
    {17, "11 x 17 インチ", 279, 432},
    {18, "ノート", 216, 279},
    {19, "封筒 #9", 98, 225},
    {20, "封筒 #10", 105, 241},
    {21, "封筒 #11", 114, 264},
    {22, "封筒 #12", 114, 279},
    {23, "封筒 #14", 127, 292},
    {24, "C サイズ シート", 0, 0},
    {25, "D サイズ シート", 0, 0},
    {26, "E サイズ シート", 0, 0},
    {27, "封筒 DL", 110, 220},
    {28, "封筒 C5", 162, 229},
    {29, "封筒 C3", 324, 458},
    {30, "封筒 C4", 229, 324},
    {31, "封筒 C6", 114, 162},
    {32, "封筒 C65", 114, 229},
    {33, "封筒 B4", 250, 353},
    {34, "Ｂ５ (ISO)", 176, 250},
    {35, "封筒 B6", 176, 125},
    {36, "封筒", 110, 230},
    {37, "封筒 Monarch", 98, 191},
    {38, "封筒", 92, 165},
    {39, "US Standard Fanfold", 378, 279},
    {40, "ドイツ Standard Fanfold", 216, 305},
    {41, "ドイツ Legal Fanfold", 216, 330},
    {42, "Ｂ４ (ISO)", 250, 353},
    {43, "はがき", 100, 148},
    {263, "はがき", 100, 148},
    {69, "往復はがき", 200, 148},
    {264, "往復はがき", 200, 148},
    {70, "Ａ６", 105, 148},
    {260, "Ａ６", 105, 148},
    {73, "長形３号封筒", 120, 235},
    {272, "長形３号封筒", 120, 235},
    {74, "長形４号封筒", 90, 205},
    {273, "長形４号封筒", 90, 205},
    {256, "ユーザー定義サイズ", 0, 0},
    {257, "Ａ２", 420, 594},
    {259, "Ｂ３", 364, 514},
    {269, "フォトカード", 102, 152},
    {274, "洋長形１号封筒", 120, 176},
    {275, "洋長形２号封筒", 114, 162},
    {276, "洋長形３号封筒", 98, 148},
    {277, "洋長形４号封筒", 0, 0},
    {281, "Ｌ判", 89, 127},
    {284, "２Ｌ判", 127, 178},
    {291, "カスタムサイズ", 0, 0},
    {292, "カスタムサイズ", 0, 0},
    {293, "カスタムサイズ", 0, 0},
};

// The order here is the stepping order. Some sizes appear under two numbers (11 and 61 are both
// 148 x 210), so a step can change the number and leave the size as it was.
constexpr std::array kStandardRing = {9, 11, 61, 70, 260, 12, 42, 13, 34};
constexpr std::array kSpecialRing = {256, 43, 263, 69, 264, 73, 272, 74, 273, 291};

// N comes from the array, so a ring can grow without other changes here.
template <size_t N>
int stepRing(const std::array<int, N>& ring, int number, bool forward) {
    const auto it = std::find(ring.begin(), ring.end(), number);
    // Either direction gives the first entry here, so stepping on from a special paper into the
    // standard ring starts at 9.
    if (it == ring.end()) return ring.front();
    const size_t i = static_cast<size_t>(it - ring.begin());
    // Adding N before taking 1 away keeps the unsigned index from wrapping below zero. In the
    // standard ring of 9, back from index 0 is (0 + 9 - 1) % 9 = 8, number 34; forward from there
    // is 9 % 9 = 0, number 9.
    return ring[forward ? (i + 1) % N : (i + N - 1) % N];
}

}  // namespace

PaperSize PaperSz(int number, const PrintSettings& s) {
    for (const PaperRow& row : kPapers) {
        if (row.number != number) continue;
        PaperSize p{QString::fromUtf8(row.name), row.width, row.height, true};
        if (number == 256) {
            p.width = s.PrSUW;
            p.height = s.PrSUH;
        } else if (number >= 291 && number <= 293) {
            p.width = s.PrSCW;
            p.height = s.PrSCH;
        }
        return p;
    }
    // The name alone does not tell a caller that the lookup failed; known = false does.
    return PaperSize{QStringLiteral("不明"), s.PrSUW, s.PrSUH, false};
}

QString paperLabel(int number, const PrintSettings& s) {
    return PaperSz(number, s).name + " (" + QString::number(number) + ")";
}

// Row order decides between equal sizes: 210 x 297 gives 9, not 10. The arguments must be portrait
// as in the table: 297 x 210 matches no row and gives 256. The width test passes over the 0 x 0
// rows, which a size near zero would otherwise match.
int paperNumberOfSize(double width, double height) {
    for (const PaperRow& row : kPapers)
        if (row.width > 0 && std::abs(row.width - width) <= 1 && std::abs(row.height - height) <= 1) return row.number;
    return 256;
}

int nextStandardPaper(int number, bool forward) { return stepRing(kStandardRing, number, forward); }
int nextSpecialPaper(int number, bool forward) { return stepRing(kSpecialRing, number, forward); }

}  // namespace zevra::print
