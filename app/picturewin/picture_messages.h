// The picture window's texts.
#pragma once

#include <QString>

namespace zevra::picturemsg {

// These texts are joined or shown as they stand by picture_window.cpp. Some carry leading or
// trailing spaces because they are glued to a number, a path or text already in a label, so
// trimming them would run the words together.
inline const QString kOutOfRange = QStringLiteral("範囲外");
inline const QString kOpenError = QStringLiteral("Open エラー");
inline const QString kNoAddShown = QStringLiteral("追加ピクチャーが表示されてない");
inline const QString kNoAddData = QStringLiteral("追加ピクチャーデータがない");
inline const QString kNoFileData = QStringLiteral("ファイルデータがない");
inline const QString kNoPictureFileData = QStringLiteral("ピクチャーファイルデータがない");
// Appended to the size and path that label 2 already holds after an additional picture is opened,
// hence the wide space in front.
inline const QString kMoveHint = QStringLiteral("　移動 Alt＋[ ←↓↑→ ]");
// Plain text, not built from kMinScale and kMaxScale, which setScale tests. A change of those
// limits needs a change here as well.
inline const QString kScaleRange = QStringLiteral("0.01 ～ 10");
inline const QString kScaleTail = QStringLiteral(" 倍   ( OFF ⇒  Escキー )");
inline const QString kFactorIs = QStringLiteral("倍率 = ");
// Left, bottom, top, right: the order in which the cut is typed and offered in the input box.
inline const QString kCutIs = QStringLiteral("左,下,上,右 = ");
// Left, top, right, bottom here, unlike kCutIs. The code that joins the numbers follows this
// order, so the two texts are not interchangeable.
inline const QString kAddedCutIs = QStringLiteral("    左,上,右,下 = ");
inline const QString kMainCleared = QStringLiteral("ピクチャーボックス クリア");
inline const QString kAddBoxCleared = QStringLiteral("追加ピクチャーボックス クリア");
inline const QString kMemoryCleared = QStringLiteral("ピクチャーメモリを消去");
inline const QString kSaved = QStringLiteral("保存 ");
inline const QString kMainToClipboard = QStringLiteral("PctrBx からクリップボードにコピー");
inline const QString kAddToClipboard = QStringLiteral("AddPctrBx からクリップボードにコピー");
// Stands in for a path when a picture comes from the clipboard. PctrClrDt needs a name that is not
// empty, and nothing here writes a file under it by itself.
inline const QString kClipboardFile = QStringLiteral("ClpBrd.BMP");
inline const QString kMainBox = QStringLiteral("ピクチャーボックス");
inline const QString kAddBox = QStringLiteral("Addピクチャーボックス");
inline const QString kPictureMove = QStringLiteral("ピクチャー移動量 = ");
inline const QString kPointerMove = QStringLiteral("ポインタ移動量 = ");
inline const QString kPixelTail = QStringLiteral(" [Pixel]");
// The limits 100 and 200 of this text and the next are repeated as numbers in inputEntered.
inline const QString kPictureMoveRange = QStringLiteral("1 ～ 100 [Pixel]");
inline const QString kPointerMoveRange = QStringLiteral("1 ～ 200 [Pixel]");
inline const QString kMemoryNumber = QStringLiteral("メモリNo. 0～7");
inline const QString kNoData = QStringLiteral(" にデータがない");
inline const QString kSavedTo = QStringLiteral(" に保存");
inline const QString kCantProcess = QStringLiteral("処理できないファイルタイプ");
inline const QString kCantPlay = QStringLiteral("再生できないファイルタイプ");
inline const QString kNotPicture = QStringLiteral("ピクチャーファイルでない  ");
inline const QString kBinaryErased = QStringLiteral("バイナリメモリ(BnryM0～3)を消去");
inline const QString kShowInside = QStringLiteral("BnryM データを内部表示　( OFF ⇒  Escキー )");
inline const QString kShowOutside = QStringLiteral("BnryM データを外部表示　( OFF ⇒  Escキー )");
inline const QString kMediaToM0 = QStringLiteral("ファイル選択( BnryM0に記録 )");
inline const QString kPlaying = QStringLiteral("  再生");
inline const QString kPaused = QStringLiteral("  一時停止");
inline const QString kStopped = QStringLiteral("  停止");

}  // namespace zevra::picturemsg
