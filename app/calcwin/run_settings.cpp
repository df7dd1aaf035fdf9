/*
 * Keeps the menu's choices as constant tables and ties each group to the int member of
 * ProgramSettings it sets. runSettings hands out a view of the outer table, whose spans in turn
 * point into the choice arrays, so callers may keep the views but own nothing.
 */
#include "calcwin/run_settings.h"

#include <array>

namespace zevra {

namespace {
const std::array<RunSettingChoice, 2> kStartPosition{{
    {"PgCrsrStOFF", QStringLiteral("テキストの最前 (&0)"), 0, QStringLiteral("テキストの最前 からスタート")},
    {"PgCrsrStON", QStringLiteral("カーソル位置 (&1)"), 1, QStringLiteral("カーソル位置 からスタート")},
}};
const std::array<RunSettingChoice, 2> kHaltCaret{{
    {"HltCrsrNCntrl", QStringLiteral("制御しない (&0)"), 0, QStringLiteral("制御しない      ( HltCr = 0 )")},
    {"HltCrsrHltPt", QStringLiteral("HLT位置 (&1)"), 1, QStringLiteral("HLT位置         ( HltCr = 1 )")},
}};
const std::array<RunSettingChoice, 3> kEndCaret{{
    {"EndCrsrNCntrl", QStringLiteral("制御しない (&0)"), 0, QStringLiteral("制御しない   　  ( EndCr = 0 )")},
    {"EndCrsrStPt", QStringLiteral("スタート位置 (&1)"), 1, QStringLiteral("スタート位置     ( EndCr = 1 )")},
    {"EndCrsrEndPt", QStringLiteral("終了位置 (&2)"), 2, QStringLiteral("終了位置     ( EndCr = 2 )")},
}};
const std::array<RunSettingChoice, 2> kResultToClipboard{{
    {"KroClpBRcN", QStringLiteral("記録しない (&0)"), 0, QStringLiteral("計算結果をクリップボードに記録しない")},
    {"KroClpBRc", QStringLiteral("記録する (&1)"), 1, QStringLiteral("計算結果をクリップボードに記録する")},
}};

// Each row holds a pointer to member, so one loop over the rows can serve every setting. The
// choices member is a span without a copy, so the arrays above must keep static storage.
const std::array<RunSetting, 4> kRunSettings{{
    {QStringLiteral("スタート位置 (&S)  Ctrl+S"), &ProgramSettings::PgStP, kStartPosition},
    {QStringLiteral("HLT時のカーソル位置 (&H)"), &ProgramSettings::HltCr, kHaltCaret},
    {QStringLiteral("終了時のカーソル位置 (&E)"), &ProgramSettings::EndCr, kEndCaret},
    {QStringLiteral("計算結果を クリップボード に (&R)"), &ProgramSettings::KroRc, kResultToClipboard},
}};
}  // namespace

std::span<const RunSetting> runSettings() { return kRunSettings; }

// Only 1 gives the mark; every other value counts as the start of the text.
QString startPositionMark(int PgStP) { return PgStP == 1 ? QStringLiteral("CrsSt") : QString(); }

}  // namespace zevra
