// Texts that more than one command, window or interpreter shows, each
// defined once. A text shown in one place only stays where it is shown.
#pragma once

#include <QString>

namespace zevra {

// Holds message texts as inline constants, so the source files that include it share one QString
// object per text. The texts are fixed and have no placeholders; a caller with a variable part has
// to add it to a copy.
inline const QString kNoJumpTarget = QStringLiteral("ジャンプ先( :L_ )がない");
inline const QString kNoCallTarget = QStringLiteral("コール先( :L_ )がない");
// The 100 is only part of the text; changing it here changes no limit.
inline const QString kCallDepth = QStringLiteral("Callは 100重 まで");
inline const QString kNoReturnTarget = QStringLiteral("Return先がない");
inline const QString kNotANumber = QStringLiteral("数字でない");
inline const QString kPastTextEnd = QStringLiteral("U  テキストの最後を超えている");
inline const QString kInvalidWhileRunning = QStringLiteral("プログラム処理中は無効");
// MmryINI shows this after clearing; X stands for both of its stores there.
inline const QString kMemoriesCleared = QStringLiteral("メモリ( N, M, X, J )を消去");
inline const QString kBracketDepth = QStringLiteral("カッコは 50重 まで");
inline const QString kNoOpeningBracket = QStringLiteral("[ or (  がない");
// MenuCommand's rule comments quote this text and the next, so keep them in step.
inline const QString kNeedEnd = QStringLiteral("プログラムの終了が必要");
inline const QString kNeedEndOrHalt = QStringLiteral("プログラム終了かコード一時停止が必要");
inline const QString kTmpDrReset = QStringLiteral("TmpDr のパスが正しくないので規定値に変更");
inline const QString kNoEditor = QStringLiteral("エディターのパスがない");
inline const QString kFifteenDigits = QStringLiteral("15桁まで");
inline const QString kLowerTxtEx = QStringLiteral("  (TxtEx を少なくする)");
inline const QString kEmergencyStop = QStringLiteral("zevrawqの処理中止");
inline const QString kEditorNotFound = QStringLiteral("エディターが見つからない");
inline const QString kFileNotFound = QStringLiteral("ファイルが見つからない");
inline const QString kFolderNotFound = QStringLiteral("ディレクトリーが見つからない");
inline const QString kNoFileName = QStringLiteral("ファイル名がない");

}  // namespace zevra
