// The serial link's own texts, each once.
#pragma once

#include <QString>

namespace zevra::comm {

inline const QString kSetDescription = QStringLiteral("CmSet の記述が正しくない");
// Ends in a blank because parseCmSet appends the number of the field at fault.
inline const QString kSetValue = QStringLiteral("CmSet の設定が正しくない ");
inline const QString kCntDescription = QStringLiteral("CmCnt の記述が正しくない");
inline const QString kCntValue = QStringLiteral("CmCnt の設定が正しくない ");
// Appended to the name of the separator that was not found.
inline const QString kMissing = QStringLiteral("がない");
inline const QString kChunkTooLarge = QStringLiteral("分けて送信する文字数が送信バッファーより多い");

// Noted by Receiver when the end character comes first, with no data before it.
inline const QString kNoData = QStringLiteral("受信データがない");
// For kind TF this is only a note and the text still completes; other kinds handled by checkBinary
// end as Nothing.
inline const QString kNoTrailer = QStringLiteral("Z|*| がない");
inline const QString kNoEof = QStringLiteral("EOF がない");
// Past the ceiling a transfer is finished with what fits.
inline const QString kCeilingReached = QStringLiteral("受信データが上限を超えたため受信を終了");

inline const QString kFewDigits = QStringLiteral("数字が少ない");
inline const QString kManyDigits = QStringLiteral("数字が多すぎる");
// Starts with a blank because the missing digit is put in front.
inline const QString kDigitMissing = QStringLiteral(" がない");

inline const QString kDecodeDataError = QStringLiteral("Zで終了 (データにエラーあり)");
inline const QString kDecodeBadChar = QStringLiteral("エラーデータ ");
inline const QString kDecodeOdd = QStringLiteral("E(データにエラーあり)");
inline const QString kDecodeRanOut = QStringLiteral("データの最後で終了");

}  // namespace zevra::comm
