// The texts the print window shows, each once.
#pragma once

#include <QString>

namespace zevra::print {

// Size check and estimate.
inline const QString kAtLeast = QStringLiteral(" 以上");
inline const QString kLastBeforeFirst = QStringLiteral("最後ページ＜最前ページ");
inline const QString kPaperSize = QStringLiteral("用紙サイズ");
inline const QString kMarginSetting = QStringLiteral("余白設定");
inline const QString kNoPrintArea = QStringLiteral("印刷領域がない");
inline const QString kEmptyText = QStringLiteral("テキストに文字がない");
inline const QString kPagesBeforeFirst = QStringLiteral("全ページ数＜最前ページ");
inline const QString kBadSizeSetting = QStringLiteral("サイズ設定が正しくない");
// The brackets stay empty because no page total can be given; the text says that the text box
// holds more than one page.
inline const QString kPagesUnknown = QStringLiteral("全ページ数 ≒ [ ]　　テキストボックスが１頁より多い");

// The course of a job.
inline const QString kStarted = QStringLiteral("スタート");
// PrintRun returns this once the pages are recorded in the job; they reach a sink only through
// submit() or replay().
inline const QString kTextSent = QStringLiteral("テキストデータを送信");
// Returned by PrintRun for text and single lines that would start too low; for pictures the
// matching text is kNoAreaLeft.
inline const QString kNoRoomLeft = QStringLiteral("印刷領域の残りがない");
inline const QString kJobEnded = QStringLiteral("送信終了");
inline const QString kJobDiscarded = QStringLiteral("印刷データを消去");
inline const QString kSettingError = QStringLiteral("設定エラー");
// Differs from kSettingError only by the full-width space at its end, so the two do not compare
// equal. kNoPrinter and kNoPrinterDriver differ in the same way.
inline const QString kSettingErrorDriver = QStringLiteral("設定エラー　");
inline const QString kNoPrinter = QStringLiteral("プリンタ未登録");
inline const QString kNoPrinterDriver = QStringLiteral("プリンタ未登録　");
inline const QString kNoPrinterOrSetting = QStringLiteral("プリンタ未登録 or 設定エラー　");
inline const QString kPrinterError = QStringLiteral("プリンタエラー　");
inline const QString kMessageField = QStringLiteral("メッセージ欄");

// Pictures and lines.
inline const QString kNoPictureFile = QStringLiteral("PctrBxファイル データがない");
inline const QString kNoAddPicture = QStringLiteral("AddPctrBx データがない");
inline const QString kBeyondRight = QStringLiteral("右領域を超えている");
// Means the picture is too tall even at the top of the printable area, so moving it up does not
// help.
inline const QString kBeyondBottom = QStringLiteral("下領域を超えている");
// Means the picture would fit on an empty page but not from the height asked for or reached so
// far.
inline const QString kNoAreaLeft = QStringLiteral("残り領域がない");
inline const QString kPictureSent = QStringLiteral("ピクチャーデータを送信");
inline const QString kFontLinesSent = QStringLiteral("フォント変更データを送信");
// Begins with a space and names what has to run first; PrintRun::fontLines returns it when the
// font table is empty.
inline const QString kFontTableNeeded = QStringLiteral(" #PrFSE，#PrFnt の実行後");
inline const QString kNoFontTable = QStringLiteral("フォント未設定");
inline const QString kFontLinesUnset = QStringLiteral("未設定");
inline const QString kFontLinesOn = QStringLiteral("設定ＯＮ");
inline const QString kFontLinesOff = QStringLiteral("設定ＯＦＦ");

// Picture sources.
inline const QString kSourcePictureFile = QStringLiteral("PctrBxファイル");
inline const QString kSourcePictureBox = QStringLiteral("PctrBx");
inline const QString kSourceAddPictureBox = QStringLiteral("AddPctrBx");
// The source is set between the brackets as given: kSourcePictureBox makes "データ( PctrBx ) を送信". An
// empty source leaves the brackets empty.
inline QString pictureSentText(const QString& source) { return "データ( " + source + " ) を送信"; }

// Preview.
inline const QString kPreviewChangeKey = QStringLiteral("ピクチャーデータ変更は F2キー");
inline const QString kPreviewInAddBox = QStringLiteral("AddPctrBx はプレビューデータ");
inline const QString kPreviewMove =
    QStringLiteral("ピクチャー移動は、F2 キー、 Alt＋ [ ← ↓ ↑ → ] 。") + QStringLiteral("　　移動量の設定 [ 1 ～ 100 Pixel ]");
// Ends with two line breaks, so text added after it starts below a blank line.
inline const QString kPreviewQuestion = QStringLiteral("　印刷する(Yes), 　印刷しない(No)") + QStringLiteral("\r\n\r\n");
inline const QString kPreviewPrinted = QStringLiteral("印刷データ送信");

// Header and footer contents, by code.
inline const QString kHeaderNames[4] = {QStringLiteral("なし"), QStringLiteral("ファイル名"),
                                        QStringLiteral("ページ数"), QStringLiteral("日付")};

// Labels of the settings.
inline const QString kOneColumn = QStringLiteral("１段印刷");
inline const QString kTwoColumns = QStringLiteral("２段印刷");
inline const QString kOnePagePerSheet = QStringLiteral("１ページ毎");
// Matches JobSetup::pagesPerSheet = 2, which is about pages on a sheet; kTwoColumns is about
// columns within a page.
inline const QString kTwoPagesPerSheet = QStringLiteral("２ページ毎");
inline const QString kPortrait = QStringLiteral("縦");
inline const QString kLandscape = QStringLiteral("横");
inline const QString kMonochrome = QStringLiteral("白黒");
inline const QString kColour = QStringLiteral("カラー");
// Ends with a space, as does kQualityPrefix, so a value can follow directly.
inline const QString kDuplexPrefix = QStringLiteral("両面 ");
inline const QString kQualityPrefix = QStringLiteral("品質 ");
// The order follows PrPcP as placePicture reads it: 0 left, 2 right, and the centre for other
// values.
inline const QString kPicturePositions[3] = {QStringLiteral("Pctr 左"), QStringLiteral("Pctr 中"),
                                             QStringLiteral("Pctr 右")};

}  // namespace zevra::print
