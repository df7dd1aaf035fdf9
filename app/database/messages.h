// The database window's own texts, each once.
#pragma once

#include <QString>

namespace zevra::db {

// DBSet
inline const QString kDBSetNoComma = QStringLiteral("DBSet コンマ(,) がない ");
// An inline variable is one object shared by all source files that include the header, so it can
// be defined here without clashing at link time. QStringLiteral builds its data at compile time,
// so the compiler must read this header as UTF-8 for the Japanese to come out right.
inline const QString kDBSetBad = QStringLiteral("DBSet の設定が正しくない ");
inline const QString kAndOrSame = QStringLiteral("AND記号 と OR記号 が同じ");
inline const QString kNotIsComma = QStringLiteral("区切り文字にコンマ(,)は使用できない");
// Together with kAndOrSame and kOrNotSame this covers the three pairs that can clash among the
// AND, OR and NOT signs.
inline const QString kAndNotSame = QStringLiteral("AND記号 と NOT記号 が同じ");
inline const QString kOrNotSame = QStringLiteral("OR記号 と NOT記号 が同じ");

// Files and connections
inline const QString kCannotHandle = QStringLiteral("処理できないファイル");
inline const QString kNoFileName = QStringLiteral("ファイル名がない");
inline const QString kCannotChange = QStringLiteral("データの変更ができないファイル");
inline const QString kDataChangeOff = QStringLiteral("データ変更に設定");
inline const QString kInvalidTable = QStringLiteral("無効テーブル");
// Same wording as kSourceMissing but a constant of its own, so an edit here does not reach the
// other.
inline const QString kFileNotOpen = QStringLiteral("ファイルが見つからない");
// The question itself gives the answers their meaning: Yes is dBase, No is FoxPro. Code that reads
// the answer has to keep to that.
inline const QString kAskDbase = QStringLiteral("dBaseならYes、FoxProならNo");
// A value of a DSN file that the driver manager would read as more than one
// attribute.
inline const QString kDsnBadValue = QStringLiteral("DSNファイルの値に使用できない文字がある  ");
inline const QString kDsnNoDriver = QStringLiteral("DSNファイルにドライバーの指定がない");
// translateJet() returns this when a ";" is followed by more than blanks, comments or further
// semicolons, as in "SELECT 1; SELECT 2".
inline const QString kNotOneStatement = QStringLiteral("SQL文は1つだけ");
inline const QString kFileBroken = QStringLiteral("読み込めないファイル  ");

// Searches
inline const QString kSearchBinary = QStringLiteral("バイナリデータ は検索できない");
inline const QString kOnlyBinary = QStringLiteral("バイナリフィールドしかない");
inline const QString kFieldNoMissing = QStringLiteral("フィールドNo. がない");
inline const QString kFieldNoBad = QStringLiteral("フィールドNo. が不正");
// lex() returns this for a name opened with "[" and never closed; the text for a missing backquote
// is written in lex() itself.
inline const QString kBracketMissing = QStringLiteral("] がない");
inline const QString kOperatorMissing = QStringLiteral("演算子  or  ' がない");
// The signs ";" and "|" are spelled out here and again in kCharHint, so both texts need an edit if
// the signs change.
inline const QString kGroupsNotJoined = QStringLiteral("][ 括弧間にAND記号(;), OR記号(|)がない");
// lex() uses this for both kinds of quoted text, in single and in double quotes.
inline const QString kQuoteMissing = QStringLiteral("' がない");
// translateJet() appends the refused sign, for instance "--", and the two blanks at the end keep
// it apart from the sentence.
inline const QString kRefusedInValue = QStringLiteral("検索値に使用できない記号  ");
inline const QString kParenInValue = QStringLiteral("検索値の括弧が正しくない");
// Comes from two places: lex() when the closing "#" is absent, and Translator::run() when
// isoDate() turns the content down, as for #2/30/2024#.
inline const QString kJetDate = QStringLiteral("日付 #～# が正しくない");
// Translator::run() appends the construct it cannot translate: TOP, TOP PERCENT or IIF. The blanks
// at the end are the gap before it.
inline const QString kJetUnsupported = QStringLiteral("このSQLは処理できない  ");

// Listing and records
inline const QString kNoTables = QStringLiteral("テーブルはない");
inline const QString kNoFields = QStringLiteral("フィールドがない");
// Same wording as kNoRecordTag, held separately; change both if the wording is to stay alike.
inline const QString kNoRecords = QStringLiteral("レコードがない");
inline const QString kNoMatch = QStringLiteral("該当するレコードがない");
inline const QString kNoText = QStringLiteral("文字列がない");
// Tells the user that zeros in a boolean field are left out of the count, so the code that counts
// has to agree with it.
inline const QString kBoolNote = QStringLiteral("論理型データ ( 0のデータはカウントされない )");
inline const QString kPaneHint = QStringLiteral("DtTxtBox [ F7 ]      表 [ F8 ]");
inline const QString kSqlNote = QStringLiteral("SQL文");
// The limit of 14 is only words here; nothing in this header enforces it.
inline const QString kCharHint = QStringLiteral("文字列  ( OR記号( | ) ,  AND記号( ; ) は 14個まで )");
// The operators and the letters I, N and B are listed as plain text, so the list must be kept in
// step by hand with what the search accepts.
inline const QString kFieldHint = QStringLiteral("列No. [ >,  <,  =,  >=,  <=,  <>,  I,  N,  B  or  '文字列' ]");
inline const QString kAlreadyOpen = QStringLiteral("F2  or  Ctrl + F2");

// Error path tags
inline const QString kNoRecordTag = QStringLiteral("レコードがない");
inline const QString kFileNotOpened = QStringLiteral("ファイルがオープンされていない");
inline const QString kDbNotOpened = QStringLiteral("データベースがオープンされていない");
// Starts with a blank and has no subject, so it needs a name in front of it.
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
// The limit of 150 entries is only stated here and must follow the limit the history really uses.
inline const QString kHistoryCopied = QStringLiteral("リストをクリップボードにコピー");
inline const QString kHistoryCleared = QStringLiteral("検索リストを削除");
// Needs the removed entry in front; the blank at the start separates the two.
inline const QString kHistoryRemoved = QStringLiteral(" を リストから削除");

}  // namespace zevra::db

namespace zevra::db {

// Table editing
inline const QString kBadName = QStringLiteral("名前に使用できない文字がある  ");
inline const QString kBadType = QStringLiteral("データ型が正しくない  ");
inline const QString kNoColumnName = QStringLiteral("列名がない");
inline const QString kNoDataType = QStringLiteral("データ型がない");
inline const QString kNoForeignKeyName = QStringLiteral("外部キー名がない");
inline const QString kNoForeignTable = QStringLiteral("外部テーブル名がない");
inline const QString kNoForeignColumn = QStringLiteral("外部列名がない");
inline const QString kNoCheckName = QStringLiteral("CHECK名がない");
inline const QString kNoCondition = QStringLiteral("制約条件がない");
inline const QString kNoConstraintName = QStringLiteral("制約名がない");
inline const QString kSelectTable = QStringLiteral("テーブル名を選択");
// The bracket is left open, here and in kNotViewPrefix, so whoever appends the name also has to
// close it.
inline const QString kNotTablePrefix = QStringLiteral("テーブルではない  (");
inline const QString kNotViewPrefix = QStringLiteral("ビューではない  (");
inline const QString kNotSelectedName = QStringLiteral("選択されているテーブルの名前と違う");
inline const QString kOnlyColumn = QStringLiteral("列が1つしかないテーブルの列は削除できない");
inline const QString kNoSuchColumn = QStringLiteral("その列はない");
inline const QString kKeyAlreadySet = QStringLiteral("既に キーが設定されている");
inline const QString kKeyNotSet = QStringLiteral("キー が設定されていない");
inline const QString kKeyNoName = QStringLiteral("キー名がない");
// The blank at the start leaves room for a name before it, unlike kKeyNotSet, which is complete as
// it stands.
inline const QString kKeyReleased = QStringLiteral(" キーを解除");
inline const QString kForeignKeyBroken = QStringLiteral("外部キーの条件に合わない行がある");
// Says that changes were undone, so it is true only after a rollback; the blanks at the end leave
// room for a reason.
inline const QString kRolledBack = QStringLiteral("変更を取り消した  ");
inline const QString kNullInKey = QStringLiteral("主キーの列に空の値がある");
inline const QString kBadCondition = QStringLiteral("制約条件が正しくない");
inline const QString kBadNumber = QStringLiteral("数値が正しくない");
inline const QString kNoRowIdentity = QStringLiteral("行を特定できない (表を開き直す)");
// Promises that nothing was changed, so it may be shown only where no write has taken effect.
inline const QString kRecordGone = QStringLiteral("レコードが見つからない (変更していない)");
inline const QString kNoX = QStringLiteral("X がない");
inline const QString kNoN = QStringLiteral("N がない");
// Zero itself is outside the range the text allows.
inline const QString kNPositive = QStringLiteral("0 < N");
inline const QString kNRowTypes = QStringLiteral("データ型 [整数(2B,4B), 実数(8B), テキスト(1～255B)]");
inline const QString kNoCommaPart = QStringLiteral("コンマ(,) がない");

}  // namespace zevra::db

namespace zevra::db {

// CSV columns
inline const QString kNotCsv = QStringLiteral("*.CSV, *.TXTでない");
inline const QString kNoLineEnd = QStringLiteral("改行がない");
// A different case from kNoLineEnd: there the text has no line break, here it has nothing else.
inline const QString kOnlyLineEnd = QStringLiteral("改行しかない ");
inline const QString kWrongColumnName = QStringLiteral("列名が正しくない");
inline const QString kNoCommaInLine = QStringLiteral(", がない");
// Speaks of the double quote, whereas kQuoteMissing shows the single one.
inline const QString kQuoteNotClosed = QStringLiteral("\" が閉じていない");
inline const QString kColumnHasData = QStringLiteral("データのある列は削除できない  ");
inline const QString kColumnsUneven = QStringLiteral("列の数が揃っていない  ");
// A suffix for a line number: 3 in front gives "3行目".
inline const QString kLineWord = QStringLiteral("行目");
inline const QString kWriteFailed = QStringLiteral("ファイルに書き込めない  ");

}  // namespace zevra::db

namespace zevra::db {

// Copies and new data files
inline const QString kNoDestPath = QStringLiteral("コピー先のパスがない");
inline const QString kNoNewTable = QStringLiteral("新テーブル名がない");
inline const QString kNoSourcePath = QStringLiteral("コピー元のパスがない");
inline const QString kNoSourceTable = QStringLiteral("コピー元のテーブル名がない");
inline const QString kNoTextFile = QStringLiteral("テキストファイル名がない");
inline const QString kNoExcelPath = QStringLiteral("Excelファイルのパスがない");
inline const QString kNoSheet = QStringLiteral("Sheet名がない");
inline const QString kDestNotDataFile = QStringLiteral("コピー先がデータファイルではない  ");
// Same wording as kFileNotOpen under a second name; each has to be edited separately.
inline const QString kSourceMissing = QStringLiteral("ファイルが見つからない");
inline const QString kTableMissing = QStringLiteral("テーブルが見つからない  ");
// Goes around a table name together with kCopiedSuffix: T1 gives "テーブル( T1 ) をコピー". The brackets
// match only if both are used.
inline const QString kCopiedPrefix = QStringLiteral("テーブル( ");
inline const QString kCopiedSuffix = QStringLiteral(" ) をコピー");
inline const QString kNoFileArgument = QStringLiteral("文字列 ( ファイル名 ) がない");
inline const QString kNotMdb = QStringLiteral("*.MDB でない");
inline const QString kFileExists = QStringLiteral("既にファイルがある  ");
// Follows the name of what was created, hence the blank at the start.
inline const QString kCreated = QStringLiteral(" を作成");

}  // namespace zevra::db

namespace zevra::db {

// Edit modes and their hints
inline const QString kViewNoChange = QStringLiteral("VIEW の変更はできない");
inline const QString kNotFromSelect = QStringLiteral("SELECT の結果からの 変更はできない");
inline const QString kNoTextBlank = QStringLiteral("文字列がない (空白)");
// Points the user to releasing the primary key first, the step that kKeyReleased reports.
inline const QString kKeyRowAdd = QStringLiteral("主キー列以外の行追加は主キーの解除が必要");
inline const QString kNumberOrText = QStringLiteral("数値型 , テキスト型 でない");
inline const QString kBinaryChange = QStringLiteral("バイナリ型は バイナリデータの変更 で変更");
inline const QString kNotBinaryField = QStringLiteral("フィールドが バイナリ型でない");
inline const QString kNoSuchRow = QStringLiteral("実在しない行");
inline const QString kNoRowNumber = QStringLiteral("行がない");
inline const QString kNoMemoryNumber = QStringLiteral("メモリNo.がない");
// The range 0 to 3 is repeated in kBinaryHint, so the two must change together.
inline const QString kMemoryRange = QStringLiteral("BnryM0～3");
// Needs a name in front, while kNoBnryM0 is the whole sentence for the one slot it names.
inline const QString kNoDataSuffix = QStringLiteral(" にデータがない");
inline const QString kNoValueData = QStringLiteral("  ( データがない )");
inline const QString kNoBnryM0 = QStringLiteral("BnryM0にデータがない");
inline const QString kBinaryHint = QStringLiteral("フィールド名 , 行(主キー列での位置) , 0～3(BnryM)");
inline const QString kGridUnsorted = QStringLiteral("行の位置はデータベースと一致していない");
inline const QString kClientOnly = QStringLiteral("クライアント に設定");

}  // namespace zevra::db

namespace zevra::db {
// Follows a number of rows, so the blank at the start belongs to the text.
inline const QString kDoneAdd = QStringLiteral(" 行を追加");
}  // namespace zevra::db

namespace zevra::db {

// Grid tools
inline const QString kGridNotShown = QStringLiteral("表が表示されていない");
inline const QString kWidthPrompt = QStringLiteral("列幅＋Enterキー");
inline const QString kFirstColumnPrompt = QStringLiteral("最前列名＋Enterキー");
inline const QString kLastColumnPrompt = QStringLiteral("最後列名＋Enterキー");
inline const QString kCopiedToClipboard = QStringLiteral("表のデータをクリップボードにコピー");
inline const QString kNoDataNote = QStringLiteral(" ( データはない )");
// Opens a bracket that is not closed here; the appended part has to bring the closing one.
inline const QString kCopiedToM1 = QStringLiteral("表のデータを TxtM1 にコピー  ( ");
inline const QString kAppendedToM1 = QStringLiteral("TxtM1 に表のデータを追記");
// The wave before "検索" stands for the modes whose names end that way, kModeChar and kModeField;
// kModeSql does not.
inline const QString kPasteOnlyInSearch = QStringLiteral("表にコピーできるのは ～検索 のとき");
inline const QString kAlsoToFile = QStringLiteral("ファイルにも記録");
inline const QString kPastedToGrid = QStringLiteral("表にコピー");

}  // namespace zevra::db

namespace zevra::db {
inline const QString kNothingBeforeComma = QStringLiteral(", の前に文字がない");
// Same wording as kNoSuchRow, kept apart from it.
inline const QString kRowOutside = QStringLiteral("実在しない行");
inline const QString kColumnOutside = QStringLiteral("実在しない列");
}  // namespace zevra::db

namespace zevra::db {
inline const QString kCannotShowKind = QStringLiteral("処理できないファイルタイプ");
// The two blanks at the start, as in kStoppedNote, set the note off from whatever it is appended
// to.
inline const QString kPlaying = QStringLiteral("  再生");
}  // namespace zevra::db

// The round trip over file cells.
namespace zevra::db {
inline const QString kStoppedNote = QStringLiteral("  停止");
// Four values separated by commas: end row, number of rounds, Tm in seconds, and mode. The blanks
// after the first two commas are full-width ones and part of the text.
inline const QString kTripPrompt = QStringLiteral("[ 終了行,　回数,　Tm(秒), モード(t,e,T,E) ] ＋ Enterキー");
// Must keep the order of kTripPrompt: end row 3, 3 rounds, 3 seconds, mode t.
inline const QString kTripDefault = QStringLiteral("3,3,3,t");
// Lower and upper case are separate choices, so the mode must not be case-folded before it is
// compared.
inline const QString kTripBadMode = QStringLiteral("t or e or T or E を選択");
inline const QString kTripPause = QStringLiteral("往復処理の一時停止");
// Separate from kTripAbort: this one reports the end of the round trip, the other its being broken
// off.
inline const QString kTripEnd = QStringLiteral("往復処理の終了");
inline const QString kTripAbort = QStringLiteral("往復処理の中止");
inline const QString kTripResume = QStringLiteral("往復処理の再開");
}  // namespace zevra::db
