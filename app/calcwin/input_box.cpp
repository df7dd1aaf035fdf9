/*
 * Keeps a constant table of the input box's modes and turns a typed entry into a number. A command
 * looks its mode up by name and takes width, place, prompt and hint from the entry it gets; the
 * entry read later goes through a separate numeric conversion that knows nothing of the mode. The
 * ranges in the texts are therefore only information for the user: limits are applied elsewhere,
 * as limitShare does for 0.05 to 0.95.
 */
#include "calcwin/input_box.h"

#include <array>
#include <cmath>

#include "common/readers.h"

namespace zevra {

namespace {
// Both adjust modes share this prompt; its range has to agree with limitAdjust, which clamps to
// -15..15.
const QString kAdjustPrompt = QStringLiteral("-15 <= Text+Pichr Size Ajast  <= 15  ( OFF -->  EscKey )");
// Ends the prompts of the four share modes that have a maximised or standard layout; SzRtSml has
// its own shorter ending.
const QString kShareTail =
    QStringLiteral(" (OFF⇒Escキー)  Ctrl+Shift + メッセージ欄(中左)左クリック-->TxtPctrサイズ 調整");

// The two strings above must stay defined before this table, because objects of one file are
// initialised in order and the entries copy them. At the 15 twips per pixel of layout.cpp, a width
// of 585 is 39 pixels. Keep the array size equal to the number of rows: a spare element would have
// a null name.
const std::array<InputMode, 28> kModes{{
    {"CrMvJ", 1550, InputPlace::BelowPictureTop, QStringLiteral("カーソル移動[字数]  ⇒  1～X, Enterキー"),
     QStringLiteral("カーソル移動[字数]  ⇒  1～X, Enterキー")},
    {"CrMvG", 1150, InputPlace::BelowPictureTop, QStringLiteral("カーソル移動[行数]  ⇒  1～X, Enterキー"),
     QStringLiteral("カーソル移動[行数]  ⇒  1～X, Enterキー")},
    {"CrMvP", 850, InputPlace::BelowPictureTop, QStringLiteral("カーソル移動[ページ]  ⇒  1～X, Enterキー"),
     QStringLiteral("カーソル移動[ページ]  ⇒  1～X, Enterキー")},
    {"CrsrPtRc", 585, InputPlace::AboveLbl1,
     QStringLiteral("カーソル位置記録(M0～9) ( = Alt+0～9 )     字数移動 Ctrl+0～9  モード切替 Alt+C"), QString()},
    {"SzSmall", 585, InputPlace::AboveLbl1, QStringLiteral("0.2≦縮小サイズ≦0.99　( OFF ⇒  Escキー )"),
     QStringLiteral("0.2≦SmlSz≦0.99")},
    {"SzScrMd", 585, InputPlace::AboveLbl1, QStringLiteral("0.2≦標準サイズ≦5.99　( OFF ⇒  Escキー )"),
     QStringLiteral("0.2≦ScrMd≦5.99")},
    {"SzXYRt", 585, InputPlace::AboveLbl1, QStringLiteral("0.25≦縦横比率≦5   ( OFF ⇒  Escキー )"),
     QStringLiteral("0.25≦WndXY≦5")},
    {"SzRtSml", 585, InputPlace::AboveLbl1, QStringLiteral("0.05≦縮小サイズ比率≦0.95　( OFF ⇒  Escキー )"),
     QStringLiteral("0.05≦TPSzS≦0.95")},
    {"SzRtStn", 585, InputPlace::AboveLbl1, QStringLiteral("0.05≦標準サイズ比率≦0.95") + kShareTail,
     QStringLiteral("0.05≦TPSz0≦0.95")},
    {"SzRtLrg", 585, InputPlace::AboveLbl1, QStringLiteral("0.05≦最大サイズ比率≦0.95") + kShareTail,
     QStringLiteral("0.05≦TPSzL≦0.95")},
    {"SzRtPctr", 585, InputPlace::AboveLbl1, QStringLiteral("0.05≦ピクチャー最大サイズ比率≦0.95") + kShareTail,
     QStringLiteral("0.05≦TPSzP≦0.95")},
    {"SzRtTxt", 585, InputPlace::AboveLbl1, QStringLiteral("0.05≦テキスト最大サイズ比率≦0.95") + kShareTail,
     QStringLiteral("0.05≦TPSzT≦0.95")},
    {"SzVrTPAj", 585, InputPlace::AboveLbl1, kAdjustPrompt, QStringLiteral("-15 <= TPVSA <= 15")},
    {"SzMxTPAj", 585, InputPlace::AboveLbl1, kAdjustPrompt, QStringLiteral("-15 <= TPMSA <= 15")},
    {"CRLFPt", 1150, InputPlace::BelowPictureTop, QStringLiteral("一定文字数毎に改行  ⇒  1～X, Enterキー"),
     QStringLiteral("一定文字数毎に改行  ⇒  1～X, Enterキー")},
    {"CVSFldMv", 1410, InputPlace::AboveLbl1, QStringLiteral("元の列順 , 先の列順　Enterキー ( OFF ⇒ Escキー )"),
     QStringLiteral("CVSファイルの列移動[ 元 , 先 ]")},
    {"FPthLst", 0, InputPlace::BelowPictureTop, QStringLiteral("ファイルのパス　Enterキー"), QString()},
    {"BnryQ", 750, InputPlace::AboveLbl1, QString(), QString()},
    {"MTxtShw", 585, InputPlace::BelowPictureTop,
     QStringLiteral("TxtM データを TxtBox に表示　( OFF ⇒  Escキー )"), QString()},
    {"MDTxtShw", 585, InputPlace::AboveLbl1,
     QStringLiteral("TxtM データを DtTxtBox に表示　( OFF ⇒  Escキー )"), QString()},
    // The picture window's modes.
    {"AddPctrX", 585, InputPlace::AboveLbl1, QStringLiteral("縮小拡大   ( OFF ⇒  Escキー )"),
     QStringLiteral("縮小拡大  0.01 ～ 10[倍]")},
    {"AddPctrShwEx", 4000, InputPlace::AboveLbl1, QStringLiteral("ピクチャー領域削除[左,下,上,右] ( OFF ⇒  Escキー )"),
     QStringLiteral("ピクチャー領域削除[左,下,上,右] ( OFF ⇒  Escキー )")},
    {"AddPctrMvDf", 585, InputPlace::AboveLbl1, QStringLiteral("ピクチャー移動量   ( OFF ⇒  Escキー )"),
     QStringLiteral("ピクチャー移動量  1 ～ 100 [Pixel]")},
    {"PntrMvDf", 585, InputPlace::AboveLbl1, QStringLiteral("ポインタ移動量   ( OFF ⇒  Escキー )"),
     QStringLiteral("ポインタ移動量  1 ～ 200 [Pixel]")},
    {"PctrLn", 750, InputPlace::AboveLbl1, QStringLiteral("描画線サイズ[XY軸 , グラフ] ( OFF ⇒  Escキー )"),
     QStringLiteral("描画線サイズ[XY軸 , グラフ]  1～1000[Pixel]")},
    {"BnryMShw", 585, InputPlace::AboveLbl1, QString(), QString()},
    {"MPctrShw", 585, InputPlace::AboveLbl1,
     QStringLiteral("BnryM データを PctrBx に表示　( OFF ⇒  Escキー )"), QString()},
    {"MAddPctrShw", 585, InputPlace::AboveLbl1,
     QStringLiteral("BnryM データを AddPctrBx に表示　( OFF ⇒  Escキー )"), QString()},
}};
}  // namespace

// The scan is case-sensitive and the first match wins, so names must be unique. The pointer leads
// into the constant table; the caller must not delete it.
const InputMode* inputMode(const QString& name) {
    for (const InputMode& m : kModes)
        if (name == QLatin1String(m.name)) return &m;
    // Unknown names end here, so test the result before using it.
    return nullptr;
}

// Dropping the sign makes "-12.5" give 12.5. The adjust modes accept negative values, so their
// entries need a reading that keeps the sign.
double inputValue(const QString& entry) { return std::fabs(leadingNumber(entry)); }

}  // namespace zevra
