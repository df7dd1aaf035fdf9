// The texts of the program colours and the error mark.
#pragma once

#include <QString>

namespace zevra {

inline const QString kHighlightCaption = QStringLiteral("プログラムの色分け表示 (&K)");
inline const QString kErrorJumpCaption = QStringLiteral("エラー位置へ移動 (&J)");
inline const QString kHighlightOn = QStringLiteral("プログラムの色分け表示  ON");
inline const QString kHighlightOff = QStringLiteral("プログラムの色分け表示  OFF");
inline const QString kNoErrorMark = QStringLiteral("エラー位置がない");
inline const QString kErrorMarkAt = QStringLiteral("エラー位置  ErPt=");
inline const QString kBadHighlightColour = QStringLiteral("KRO.INI  [Highlight]  ");

}  // namespace zevra
