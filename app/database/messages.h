// The database window's own texts, each once.
#pragma once

#include <QString>

namespace zevra::db {

// DBSet
inline const QString kDBSetNoComma = QStringLiteral("DBSet コンマ(,) がない ");
inline const QString kDBSetBad = QStringLiteral("DBSet の設定が正しくない ");
inline const QString kAndOrSame = QStringLiteral("AND記号 と OR記号 が同じ");
inline const QString kNotIsComma = QStringLiteral("区切り文字にコンマ(,)は使用できない");
inline const QString kAndNotSame = QStringLiteral("AND記号 と NOT記号 が同じ");
inline const QString kOrNotSame = QStringLiteral("OR記号 と NOT記号 が同じ");

// Files and connections
inline const QString kCannotHandle = QStringLiteral("処理できないファイル");
inline const QString kNoFileName = QStringLiteral("ファイル名がない");
inline const QString kCannotChange = QStringLiteral("データの変更ができないファイル");
inline const QString kDataChangeOff = QStringLiteral("データ変更に設定");
inline const QString kInvalidTable = QStringLiteral("無効テーブル");
inline const QString kFileNotOpen = QStringLiteral("ファイルが見つからない");
inline const QString kAskDbase = QStringLiteral("dBaseならYes、FoxProならNo");
// A value of a DSN file that the driver manager would read as more than one
// attribute.
inline const QString kDsnBadValue = QStringLiteral("DSNファイルの値に使用できない文字がある  ");
inline const QString kDsnNoDriver = QStringLiteral("DSNファイルにドライバーの指定がない");
inline const QString kNotOneStatement = QStringLiteral("SQL文は1つだけ");
inline const QString kFileBroken = QStringLiteral("読み込めないファイル  ");

// Searches
inline const QString kSearchBinary = QStringLiteral("バイナリデータ は検索できない");
inline const QString kOnlyBinary = QStringLiteral("バイナリフィールドしかない");
inline const QString kFieldNoMissing = QStringLiteral("フィールドNo. がない");
inline const QString kFieldNoBad = QStringLiteral("フィールドNo. が不正");
inline const QString kBracketMissing = QStringLiteral("] がない");
inline const QString kOperatorMissing = QStringLiteral("演算子  or  ' がない");
inline const QString kGroupsNotJoined = QStringLiteral("][ 括弧間にAND記号(;), OR記号(|)がない");
inline const QString kQuoteMissing = QStringLiteral("' がない");
inline const QString kRefusedInValue = QStringLiteral("検索値に使用できない記号  ");
inline const QString kParenInValue = QStringLiteral("検索値の括弧が正しくない");
inline const QString kJetDate = QStringLiteral("日付 #～# が正しくない");
inline const QString kJetUnsupported = QStringLiteral("このSQLは処理できない  ");

// Listing and records
inline const QString kNoTables = QStringLiteral("テーブルはない");
inline const QString kNoFields = QStringLiteral("フィールドがない");
inline const QString kNoRecords = QStringLiteral("レコードがない");
inline const QString kNoMatch = QStringLiteral("該当するレコードがない");
inline const QString kNoText = QStringLiteral("文字列がない");
inline const QString kBoolNote = QStringLiteral("論理型データ ( 0のデータはカウントされない )");
inline const QString kPaneHint = QStringLiteral("DtTxtBox [ F7 ]      表 [ F8 ]");
inline const QString kSqlNote = QStringLiteral("SQL文");
inline const QString kCharHint = QStringLiteral("文字列  ( OR記号( | ) ,  AND記号( ; ) は 14個まで )");
inline const QString kFieldHint = QStringLiteral("列No. [ >,  <,  =,  >=,  <=,  <>,  I,  N,  B  or  '文字列' ]");
inline const QString kAlreadyOpen = QStringLiteral("F2  or  Ctrl + F2");

// Error path tags
inline const QString kNoRecordTag = QStringLiteral("レコードがない");
inline const QString kFileNotOpened = QStringLiteral("ファイルがオープンされていない");
inline const QString kDbNotOpened = QStringLiteral("データベースがオープンされていない");
inline const QString kNotOpenedEnd = QStringLiteral(" がオープンされていない ( Enterキー )");
inline const QString kTableWord = QStringLiteral("テーブル");
inline const QString kFieldWord = QStringLiteral("フィールド");
inline const QString kFieldNotSelected = QStringLiteral("フィールドが選択されていない");
inline const QString kCellNotSelected = QStringLiteral("セルが選択されていない");

// Search modes
inline const QString kModeChar = QStringLiteral("文字検索");
inline const QString kModeField = QStringLiteral("フィールド検索");
inline const QString kModeSql = QStringLiteral("SQL");

// History
inline const QString kHistoryKept = QStringLiteral("項目を記録    ( 項目数≦150 )");
inline const QString kHistoryCopied = QStringLiteral("リストをクリップボードにコピー");
inline const QString kHistoryCleared = QStringLiteral("検索リストを削除");
inline const QString kHistoryRemoved = QStringLiteral(" を リストから削除");

}  // namespace zevra::db
