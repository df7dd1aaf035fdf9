// The texts of searching, replacing and the text tools.
#pragma once

#include <QString>

namespace zevra {

// Areas and case rules as the status labels show them.
inline const QString kAreaWhole = QStringLiteral("全領域");
// areaCaption returns these alone, and areaSpan puts them before the range in its caption.
inline const QString kAreaFront = QStringLiteral("前領域");
inline const QString kAreaRear = QStringLiteral("後領域");
inline const QString kCaseExact = QStringLiteral("別字");
inline const QString kCaseIgnore = QStringLiteral("同字");
inline const QString kReplaceMode = QStringLiteral("置換え");

// Results of a search.
inline const QString kFoundTail = QStringLiteral(" 個検索");
inline const QString kAtBase = QStringLiteral("    基準位置");
// The summary in ChTrFnd is the last hit, this, the count, kTotalTail, then the length in brackets
// and the display form. The blanks inside the texts are the only separators.
inline const QString kTotal = QStringLiteral("    合計 ");
inline const QString kTotalTail = QStringLiteral(" 個検索   ");
// Chosen by area when a search from the area's start has no hit.
inline const QString kNoneWhole = QStringLiteral("ない   最前から最後まで検索");
inline const QString kNoneRear = QStringLiteral("ない   基準位置から最後まで検索");
inline const QString kNoneFront = QStringLiteral("ない   最前から基準位置まで検索");
// Follows the length directly, as in "2[字] ab".
inline const QString kCharsMark = QStringLiteral("[字] ");
inline const QString kCountTail = QStringLiteral(" 個");
inline const QString kReplacedTail = QStringLiteral(" 個置換え  ");
// Follows the area caption, which brings no blank of its own.
inline const QString kReplacedAll = QStringLiteral(" 置換え　　");
inline const QString kNoText = QStringLiteral("テキストボックスに文字がない");

// Display forms of the search text.
inline const QString kShowBlank = QStringLiteral("Sp(空白)");
// Used when the wide blank is the whole search text; inside a longer one displayForm writes
// "[SJ]".
inline const QString kShowWideBlank = QStringLiteral("SJ(空白日本字)");
inline const QString kShowLf = QStringLiteral("LF(改行コード)");
inline const QString kShowCr = QStringLiteral("CR(復帰コード)");
inline const QString kShowCrLf = QStringLiteral("CRLF(改行)");

// Text tools.
inline const QString kCsvZeroColumn = QStringLiteral("0＜列順位 ");
// The position where the short line ends is appended, so the closing blanks keep it apart.
inline const QString kCsvSourceBeyond = QStringLiteral("移動元が列数を超えている  ");
inline const QString kCsvTargetBeyond = QStringLiteral("移動先が列数を超えている  ");
inline const QString kCsvDone = QStringLiteral("列移動終了");
inline const QString kPathListTail = QStringLiteral(" ディレクトリーのリスト");
inline const QString kPathListFile = QStringLiteral("FilePathList.TXT");
inline const QString kCompareNoText = QStringLiteral("テキストボックスにデータがない");
inline const QString kCompareNoData = QStringLiteral("データテキストボックスにデータがない");
inline const QString kCompareHeading = QStringLiteral("データテキストボックス");
inline const QString kCompareLine = QStringLiteral("行");
// These forms stand in for lines that would be invisible when printed.
inline const QString kCompareEmpty = QStringLiteral("文字なし");
inline const QString kCompareTab = QStringLiteral("タブ");
inline const QString kCompareBlank = QStringLiteral("空白");
inline const QString kCompareEnd = QStringLiteral("比較終了 ");
// Used only when no difference was found; otherwise the count stands in brackets.
inline const QString kCompareSameTail = QStringLiteral("行まで同じ");

}  // namespace zevra
