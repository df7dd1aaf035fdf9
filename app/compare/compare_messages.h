// The texts of the interpreter comparison.
#pragma once

#include <QString>

namespace zevra {

inline const QString kCompareTitle = QStringLiteral("VB と DLL の比較");
inline const QString kCompareAgree = QStringLiteral("X, Y, LX, メモリ, 印字はすべて一致");
inline const QString kCompareFirst = QStringLiteral("最初の相違: ");
// differenceName puts the line number, counted from 1, in place of %1.
inline const QString kComparePrintedLine = QStringLiteral("印字 %1行目");
inline const QString kCompareDataLine = QStringLiteral("データ %1行目");
inline const QString kCompareReport = QStringLiteral("エラー報告");
inline const QString kCompareEnded = QStringLiteral("終了");
// Shown for a side that has no entry at the index, or no error report. It goes out without quotes,
// while real text lines are quoted, so the two stay distinguishable.
inline const QString kCompareNone = QStringLiteral("(なし)");
inline const QString kCompareTimedOut = QStringLiteral("時間切れ");
inline const QString kCompareDone = QStringLiteral("正常終了");
inline const QString kCompareRunning = QStringLiteral("比較のため VB と DLL で実行中");

}  // namespace zevra
