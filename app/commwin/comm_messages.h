// Texts of the serial link's window part, each once.
#pragma once

#include <QString>
#include <QStringList>

namespace zevra::commwin {

// Shown by CmmcStrt when the port is closed, before the settings are read and the port is opened.
inline const QString kLinkOn = QStringLiteral("RS-232C ON");
// CmmStINI0 prints this even when the port was closed already; CmmcOff shows it only when CmcON
// was 112.
inline const QString kLinkOff = QStringLiteral("RS-232C OFF");
inline const QString kLinkEnded = QStringLiteral("RS-232C 終了");
inline const QString kNotOn = QStringLiteral("RS-232C が ON でない");
inline const QString kNotModem = QStringLiteral("モデム通信でない");
inline const QString kNotDataMode = QStringLiteral("データモードでない");
inline const QString kBusyReceiving = QStringLiteral("エラー  受信処理中");
inline const QString kBusySending = QStringLiteral("エラー  送信処理中");
// Shown only when the restored settings were also accepted by CmmStINI0.
inline const QString kInitialised = QStringLiteral("RS-232Cを初期化");

inline const QString kStartPlain = QStringLiteral("受信開始(RS-232C)");
inline const QString kStartCommand = QStringLiteral("受信開始(コマンドモード)");
inline const QString kStartData = QStringLiteral("受信開始(データモード)");
inline const QString kResumePlain = QStringLiteral("データ受信再開(RS-232C)");
inline const QString kResumeModem = QStringLiteral("データ受信再開(モデム)");
// The kNotice texts go over the line to the peer through writeNotice; the kStart and kResume texts
// are for the user's own window.
inline const QString kNoticeStart = QStringLiteral("受信スタート");
inline const QString kNoticeResume = QStringLiteral("データ受信再開");
inline const QString kNoticeStop = QStringLiteral("データ受信中止");
inline const QString kStopped = QStringLiteral("データ受信中止 (受信再開 ⇒ Alt+R, R)");
inline const QString kCancelled = QStringLiteral("受信処理中止 (受信再開 ⇒ Alt+R, R)");
inline const QString kLineOffNotice = QStringLiteral("回線OFF");
inline const QString kLineOffDone = QStringLiteral("回線OFFを送信　　RS-232C 終了");

inline const QString kSentAll = QStringLiteral("バッファーデータ 送信終了");
// The leading space parts it from the status text before it. After kNothingComing, which ends in a
// space itself, it is trimmed.
inline const QString kPeerReady = QStringLiteral(" [受信準備ＯＮ(送信先)]");
inline const QString kPeerNotReady = QStringLiteral(" [受信準備ＯＦＦ(送信先)]");
inline const QString kOutputDiscarded = QStringLiteral("送信バッファーデータを消去");
inline const QString kNothingComing = QStringLiteral("受信がない ");
// Shown by storeText when a transfer ended with an empty text.
inline const QString kNothingReceived = QStringLiteral("受信がない");
// The place of storage stands between the two parts, as in "受信データを J2 に記録". kStored2 also follows
// a bare path on label 4, hence its leading space.
inline const QString kStored1 = QStringLiteral("受信データを ");
inline const QString kStored2 = QStringLiteral(" に記録");
// The first character of the destination and "_" are added, so a destination "J1.5" is reported
// with "J_" at the end.
inline const QString kCntSetting = QStringLiteral("CmCnt の設定   ");
inline const QString kLinkWord = QStringLiteral("通信");
// Stands directly behind the size read from a transfer's header and explains its K and M.
inline const QString kSizeNote = QStringLiteral("(K=1000, M=1000K)");

inline const QString kSendEscape = QStringLiteral("送信中止  ⇒  Escキー");
inline const QString kSendOf = QStringLiteral(" のデータを送信");
inline const QString kPeerCannotReceive = QStringLiteral("相手が受信できないため 送信中止");
inline const QString kSendAbortNotice = QStringLiteral("送信中止 ( 送信バッファーデータを消去 )");
inline const QString kSendStopped = QStringLiteral("送信中止");
inline const QString kNothingToSend = QStringLiteral("送信データが記録されていない");
inline const QString kUnknownSource = QStringLiteral("送信元不明");
inline const QString kSameFile = QStringLiteral("入出力のファイル名が同じ");
inline const QString kSameFileError = QStringLiteral("エラー  入出力のファイル名が同じ");
inline const QString kNoExtraPicture = QStringLiteral("追加ピクチャーが表示されてない");
inline const QString kCantStoreJ = QStringLiteral("Jメモリに代入できない文字列");

inline const QString kToText = QStringLiteral("バイナリ ⇒ テキスト  ( 中止 ⇒ Escキー )");
inline const QString kToBinary = QStringLiteral("テキスト ⇒ バイナリ  ( 中止 ⇒ Escキー )");
inline const QString kConvertedToText = QStringLiteral("テキストファイルに変換");
inline const QString kAborted = QStringLiteral("処理中止");

inline const QString kPrepare = QStringLiteral("暗号通信準備");
// The answer to an entry that needs the preparation mode before "[" has been entered.
inline const QString kPrepareOff = QStringLiteral("暗号通信準備が ON になっていない");
// This and the next text confirm the entries QON and QOF.
inline const QString kConvertBack = QStringLiteral("元のデータに変換する");
inline const QString kKeepScrambled = QStringLiteral("元のデータに変換しない");
// Printed line by line, in this order, after the picture box has been cleared. When an entry of
// BnryQShw changes, its line here has to change with it.
inline const QStringList kPrepareHelp = {
    QStringLiteral("暗号通信準備 ON"),
    QStringLiteral("BF, PF, SF, VF, QF, P, p, B0～B3, QT, QD ⇒ CmCnt⑥ (送信するバイナリデータ) を変更"),
    QStringLiteral("QON ⇒ 受信した暗号データを元のデータに変換する,  QOF ⇒ 変換しない"),
    QStringLiteral("FQT ⇒ ファイルを暗号テキストファイル BTxtTmp.TXT に変換"),
    QStringLiteral("QTF ⇒ 暗号テキストファイルを元のファイルに変換"),
    QStringLiteral("|BF|_XX_ or |QF|_XX_ ～ Z|*||ファイル名|_XXXXB のファイル名以外を変更すると、正しく変換できない。"),
    QStringLiteral("ファイルのバイト数が1MB以上では相当時間が掛かる。"),
};

// Our own: a device that went away, a peer's file name that can not be used.
inline const QString kPortLost = QStringLiteral("通信ポートが切断された (受信データは記録済み)");
// The reason, an arrow and the fallback name that is used instead are added behind it; kLinkTarget
// is completed with the two file names in the same way.
inline const QString kPeerNameRefused = QStringLiteral("受信したファイル名は使えない: ");
inline const QString kLinkTarget = QStringLiteral("リンク先には記録しない: ");
// Printed with the full path for a transfer of kind TF.
inline const QString kStoredAs = QStringLiteral("受信ファイル ");


}  // namespace zevra::commwin
