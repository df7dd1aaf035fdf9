// The captions of the single-step view and the result history.
#pragma once

#include <QString>

namespace zevra {

// Being inline, each caption is one object shared by all sources that include this header.
inline const QString kStepCaption = QStringLiteral("1ステップ実行 [VB]");
inline const QString kStepToCaretCaption = QStringLiteral("カーソル位置まで実行 [VB]");
inline const QString kStepViewCaption = QStringLiteral("ステップ表示");
inline const QString kStepViewTitle = QStringLiteral("ステップ表示");
// The example follows the syntax parseWatchList() accepts, so keep the two in step.
inline const QString kStepMemoryListName = QStringLiteral("表示するメモリ (例 M0 N1 X2 J3)");
inline const QString kStepValuesName = QStringLiteral("レジスタとメモリの値");
inline const QString kStepNameColumn = QStringLiteral("名前");
inline const QString kStepValueColumn = QStringLiteral("値");
// Ends in a colon and a blank so that text can follow directly.
inline const QString kStepRejected = QStringLiteral("メモリ名でない: ");
inline const QString kHistoryCaption = QStringLiteral("実行結果の履歴");
// The 100 in this title repeats RunHistory::kCapacity by hand; change both together.
inline const QString kHistoryTitle = QStringLiteral("実行結果の履歴 (最新100回)");
inline const QString kHistoryListName = QStringLiteral("実行の一覧");
inline const QString kHistoryTextName = QStringLiteral("実行結果");
inline const QString kHistoryCopy = QStringLiteral("コピー");

}  // namespace zevra
