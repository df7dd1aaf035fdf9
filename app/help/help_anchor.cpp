/*
 * Maps a keyword to the anchor of its section in the manual by trying several rules in a fixed
 * order. HlpAnchor treats a leading "t" apart, then asks the first-character table, the whole-word
 * table, the upper-case letter rule and last the plain words. Each lookup returns an empty string
 * for "no match", which hands the keyword to the next rule, and the title anchor catches what is
 * left. The tables are constant, and helpTableKeywords walks the same ones to list the keywords
 * they cover.
 */
#include "help/help_anchor.h"

#include <initializer_list>

namespace zevra {

namespace {

// Each character in `characters` is a key of its own; the string is a set, not a word to match.
struct FirstCharacterRule {
    const char16_t* characters;
    const char* anchor;
};

// Tried on the keyword's first character before any whole-word rule. The
// lower-case letters without an entry become "Code" and the letter; "t" is
// handled apart.
const FirstCharacterRule kFirstCharacter[] = {
    {u"0123456789.", "CodeNmbr"},
    {u"+-*/=", "CodePMXD"},
    {u">", "CodeIntN"},
    {u"[]()~|!^", "CodeBracket"},
    {u":,;", "CodeLabel"},
    {u"'\"`", "CodeShw"},
    {u"%", "CodeCntrl"},
    {u"@", "CodeChangeShw"},
    {u"$", "CodeTime"},
    {u"#", "CodeTmpChange"},
    {u"kowy", "TitlOWUnuse"},
    {u"?&\\<{}", "TitlOWUnuse"},
    {u"_", "CodeZ"},
};

// Whole words. An empty name means the keyword itself.
struct WordRule {
    // The anchor is prefix plus name: "Caret" gives "TitlOW" + "Cursor" = "TitlOWCursor". With an
    // empty name, "BASIC" gives "TitlOWBASIC".
    const char* prefix;
    const char* name;
    // The list only refers to its words. Rules written in braces directly in a static table keep
    // those words alive as long as the table.
    std::initializer_list<const char16_t*> words;
};

// The first rule holding the word wins, so a word belongs in one rule only. A word that starts
// with a lower-case ASCII letter or with a character of kFirstCharacter would not be reached here,
// because HlpAnchor settles those earlier.
const WordRule kWords[] = {
    // Terms of the manual.
    {"TitlOW", "ASC2", {u"ASC", u"ASC2", u"ASCⅡ"}},
    {"TitlOW", "Assembler", {u"Assembler", u"アセンブラー", u"アセンブラ", u"アセンブリ"}},
    {"TitlOW", "Cursor", {u"Caret", u"Cursor", u"カーソル", u"キャレット"}},
    {"TitlOW", "Compiler", {u"Compiler", u"コンパイラー", u"コンパイラ"}},
    {"TitlOW", "Dflt", {u"Default", u"Dflt"}},
    {"TitlOW", "OLE", {u"OLE", u"ActiveX"}},
    {"TitlOW", "Interpreter", {u"Interpreter", u"インタープリター", u"インタープリタ"}},
    {"TitlOW", "PrFnt", {u"PrFSE", u"PrFnt"}},
    {"TitlOW", "Pointer",
     {u"Pointer", u"Mouse", u"MousePointer", u"ポインタ", u"マウス", u"マウスポインタ", u"マウスカーソル"}},
    {"TitlOW", "FP", {u"フルパス", u"ドライブ", u"ディレクトリー", u"フォルダ", u"ファイル"}},
    {"TitlOW", "Sw", {u"スイッチ"}},
    {"TitlOW", "",
     {u"AddPctrBx", u"ANSI",      u"ZEVRA",   u"BASIC", u"BnryM",  u"BnryM0",   u"CD",      u"Ch",
      u"KroDr",     u"ClpBrd",    u"COM",     u"CTS",   u"DBCS",   u"DBTxtBx",  u"DLL",     u"DSR",
      u"DTR",       u"DtTxtBx",   u"EOF",     u"FldTxtBx", u"HLT", u"InptBx",   u"MsgClm",  u"OCX",
      u"PctrBx",    u"RplcTxtBx", u"RTS",     u"SQL",   u"SrchTxtBx", u"TblTxtBx", u"Tmp",   u"TxtBx",
      u"TxtM",      u"TxtM0",     u"Unicode", u"VB"}},
    // Sections of the configuration file.
    {"TitlI", "MRS232C", {u"ATMCM", u"ATMDM", u"CmCnt", u"CmHOf", u"CmTxE", u"CmSet", u"RS232C", u"RS"}},
    {"TitlI", "MDBSet", {u"DBSet"}},
    {"TitlI", "ExctF", {u"ExctF"}},
    {"TitlI", "MMDtRc", {u"MDtRc"}},
    {"TitlI", "MSndKy", {u"SndKy"}},
    {"TitlI", "MTxtEx", {u"TxtEx", u"TbStp", u"INIEd"}},
    {"TitlI", "Main", {u"TxFDr", u"PrgDr", u"DtFDr", u"DtBDr", u"TmpDr"}},
    {"TitlI", "MP", {u"EdtrP", u"HlpBP", u"INIEP", u"MdPyP"}},
    {"TitlI", "MKRO", {u"OtCnt", u"PgStP", u"HltCr", u"EndCr", u"CrsMv", u"KroRc"}},
    {"TitlI", "MTm", {u"TdDfT", u"TmDfT", u"TwDfT"}},
    {"TitlI", "MGrf", {u"PctrR", u"ScrGX", u"ScrGY", u"XYPtM", u"XYPtC"}},
    {"TitlI", "Window", {u"WndSt", u"WndXY"}},
    {"TitlI", "WScrMd",
     {u"ScrMd", u"SmlSz", u"TPSzS", u"TPSz0", u"TPSz", u"TPSzL", u"TPSzT", u"TPSzP", u"TPVSA", u"TPMSA"}},
    {"TitlI", "WTF", {u"TBClr", u"TFClr", u"TFnNm", u"TFnOt", u"TFnSz"}},
    {"TitlI", "WPF", {u"PBClr", u"PFClr", u"PFnNm", u"PFnOt", u"PFnSz", u"PLClr", u"PXYSz", u"PGrSz"}},
    {"TitlI", "Printer",
     {u"PrUSp", u"PrDSp", u"PrRSp", u"PrLSp", u"PrPUL", u"PrPUC", u"PrPUR", u"PrPDL", u"PrPDC",
      u"PrPDR", u"PrLNo", u"PrPDf", u"PrEPg", u"PrnDv", u"PrPcP", u"PrUDf", u"PrLDf", u"PrSDf",
      u"PrEDf", u"PrBth", u"PrDrc", u"PrClM", u"PrSUH", u"PrSUW", u"PrSCH", u"PrSCW"}},
    {"TitlI", "", {u"CrsJ", u"CrsG", u"CrsR", u"File"}},
    {"TitlI", "Comment", {u"Comment", u"コメント"}},
    // The scrambled transfer.
    {"", "PrtclrQ", {u"CmcBT"}},
};

// Words that reach no table above and do not begin with an upper-case
// letter.
struct PlainWord {
    // A complete anchor, used as it stands; unlike in WordRule nothing is put together from parts.
    const char* anchor;
    std::initializer_list<const char16_t*> words;
};

// Reached only after the upper-case rule, which answers for every keyword beginning with A to Z. A
// word with such a beginning must go into kWords instead.
const PlainWord kPlainWords[] = {
    {"TitlINI", {u"初期化"}},
    {"TitlPCEnv", {u"動作環境"}},
    {"TitlUsePrm", {u"使用許諾"}},
    {"TitlIns", {u"インストール"}},
    {"TitlOmitWord", {u"略語"}},
    {"TitlOth", {u"その他"}},
    {"TitlSCK", {u"ショートカットキー"}},
    {"CodeIntN", {u"整数", u"整数処理"}},
    {"CodeShw", {u"表示"}},
    {"CodeChangeShw", {u"変換", u"変換表示"}},
    {"CodeCntrl", {u"制御"}},
    {"CodeTime", {u"日時", u"現在日時"}},
    {"CodeTmpChange", {u"一時", u"一時変更"}},
    {"PrtclrTxtBx", {u"テキスト", u"テキストボックス"}},
    {"PrtclrPctrBx", {u"ピクチャー", u"ピクチャーボックス"}},
    {"PrtclrFind", {u"検索", u"置換", u"置換え"}},
    {"PrtclrPrint", {u"印刷"}},
    {"PrtclrScrMd", {u"サイズ", u"計算ウィンドウ", u"計算ウィンドウのサイズ"}},
    {"PrtclrSndKy", {u"キーコード"}},
    {"PrtclrMDtRc", {u"記録", u"データ", u"記録方式", u"データの記録方式"}},
    {"PrtclrBnryM", {u"バイナリ", u"バイナリメモリ"}},
    {"PrtclrExctF", {u"実行ファイル", u"起動", u"実行ファイルの起動", u"コマンドライン"}},
    {"PrtclrRS232C",
     {u"通信", u"通信設定", u"モデム", u"送信", u"受信", u"暗号", u"電話", u"電話回線", u"クロスケーブル"}},
    {"PrtclrDBSet", {u"データベース", u"データベースの設定"}},
    {"PrtclrDBShw", {u"データベースの表示"}},
    {"PrtclrDBEdit", {u"データベースの編集"}},
    {"PrtclrDBF", {u"データベースファイル"}},
};

// Only ASCII letters count. Full-width letters and Japanese characters fail both tests and go on
// to the word tables.
bool isUpper(QChar c) { return c >= QChar('A') && c <= QChar('Z'); }
bool isLower(QChar c) { return c >= QChar('a') && c <= QChar('z'); }

// The table comes before the letter rule, so "k" gives "TitlOWUnuse" and not "CodeK", while "a"
// gives "CodeA". Only the first character matters: "3.14" gives "CodeNmbr".
QString firstCharacterAnchor(QChar first) {
    for (const FirstCharacterRule& rule : kFirstCharacter)
        if (QStringView(rule.characters).contains(first)) return QLatin1String(rule.anchor);
    if (isLower(first)) return QStringLiteral("Code") + first.toUpper();
    return {};
}

// Compares the whole keyword exactly, so "cursor" or "Cursors" does not match "Cursor".
QString wordAnchor(const QString& keyword) {
    for (const WordRule& rule : kWords)
        for (const char16_t* word : rule.words)
            if (keyword == QStringView(word))
                return QLatin1String(rule.prefix) + (*rule.name ? QString::fromLatin1(rule.name) : keyword);
    return {};
}

QString plainWordAnchor(const QString& keyword) {
    for (const PlainWord& entry : kPlainWords)
        for (const char16_t* word : entry.words)
            if (keyword == QStringView(word)) return QLatin1String(entry.anchor);
    return {};
}

}  // namespace

// The order decides the result. "Cursor" matches a whole word and gives "TitlOWCursor", whereas
// "Cx" falls through to its letter and gives "CodeC". "KroDr" gives "TitlOWKroDr" because whole
// words come before the rule for K, but "Kx" gives "TitlOWUnuse". "検索" has no letter rule and
// gives "PrtclrFind" from the plain words.
QString HlpAnchor(const QString& keyword) {
    if (keyword.isEmpty()) return kTitleAnchor;
    const QChar first = keyword.front();
    // This must come before firstCharacterAnchor, which would turn any such keyword into "CodeT".
    // "tan" is returned unchanged; "tmp" is the one exception. The result can thus hold whatever
    // characters the user typed or selected.
    if (first == QChar('t')) return keyword == QLatin1String("tmp") ? QStringLiteral("TitlOWtmp") : keyword;
    QString anchor = firstCharacterAnchor(first);
    if (anchor.isEmpty()) anchor = wordAnchor(keyword);
    if (anchor.isEmpty() && isUpper(first)) {
        // The same four letters that the first-character table lists in lower case as "kowy".
        const bool unused = first == QChar('K') || first == QChar('O') || first == QChar('W') || first == QChar('Y');
        anchor = unused ? QStringLiteral("TitlOWUnuse") : QStringLiteral("Code") + first;
    }
    if (anchor.isEmpty()) anchor = plainWordAnchor(keyword);
    return anchor.isEmpty() ? kTitleAnchor : anchor;
}

// Lists the keywords in table order and does not remove duplicates. A character set is split up,
// so "0123456789." contributes eleven entries.
QStringList helpTableKeywords() {
    QStringList all;
    for (const FirstCharacterRule& rule : kFirstCharacter)
        for (QChar c : QStringView(rule.characters)) all << QString(c);
    // k, o, w and y are already in from the first-character table and so appear twice in the
    // result.
    for (char16_t c = u'a'; c <= u'z'; ++c) all << QString(QChar(c));
    all << QStringLiteral("tmp");
    for (const WordRule& rule : kWords)
        for (const char16_t* word : rule.words) all << QString::fromUtf16(word);
    for (char16_t c = u'A'; c <= u'Z'; ++c) all << QString(QChar(c));
    for (const PlainWord& entry : kPlainWords)
        for (const char16_t* word : entry.words) all << QString::fromUtf16(word);
    return all;
}

}  // namespace zevra
