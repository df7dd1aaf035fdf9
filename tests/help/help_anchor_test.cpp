// The anchor of a keyword, rule by rule.
#include <gtest/gtest.h>

#include "help/help_anchor.h"

namespace zevra {
namespace {

// One keyword and the manual anchor it must lead to. The rows are fed one at a time to HlpAnchor,
// and the name is printed on a mismatch, so a failing rule can be told from its neighbours.
struct AnchorRow {
    const char* name;
    const char16_t* keyword;
    const char* anchor;
};

// Several rows differ from another by one detail, to pin down which rule wins. "gP" goes by its
// first letter and gives CodeG, but "td" keeps the whole word. "CmSet" is found as a term, while
// "cmset" falls back to its letter and gives CodeC. "ZEVRA" has its own anchor, but with a blank
// in front it gives TitlSt, so the keyword is not trimmed.
const AnchorRow kRows[] = {
    {"empty keyword", u"", "TitlSt"},
    {"digit", u"7", "CodeNmbr"},
    {"decimal point", u".", "CodeNmbr"},
    {"operator", u"*", "CodePMXD"},
    {"equals", u"=", "CodePMXD"},
    {"integer mark", u">", "CodeIntN"},
    {"bracket", u"[", "CodeBracket"},
    {"vertical bar", u"|", "CodeBracket"},
    {"caret mark", u"^", "CodeBracket"},
    {"label colon", u":", "CodeLabel"},
    {"comment semicolon", u";", "CodeLabel"},
    {"quote", u"'", "CodeShw"},
    {"double quote", u"\"", "CodeShw"},
    {"back quote", u"`", "CodeShw"},
    {"control", u"%", "CodeCntrl"},
    {"at mark", u"@", "CodeChangeShw"},
    {"dollar", u"$", "CodeTime"},
    {"hash", u"#", "CodeTmpChange"},
    {"unused mark", u"{", "TitlOWUnuse"},
    {"backslash", u"\\", "TitlOWUnuse"},
    {"underscore", u"_", "CodeZ"},
    {"unused lower-case letter", u"w", "TitlOWUnuse"},
    {"lower-case letter", u"g", "CodeG"},
    {"lower-case word goes by its first letter", u"gP", "CodeG"},
    {"tmp", u"tmp", "TitlOWtmp"},
    {"a word with t is its own anchor", u"td", "td"},
    {"t alone", u"t", "t"},
    {"upper-case Tmp is a term", u"Tmp", "TitlOWTmp"},
    {"term by another name", u"ASCⅡ", "TitlOWASC2"},
    {"Japanese term", u"マウスカーソル", "TitlOWPointer"},
    {"term that is its own name", u"ZEVRA", "TitlOWZEVRA"},
    {"folder words", u"フォルダ", "TitlOWFP"},
    {"CmSet", u"CmSet", "TitlIMRS232C"},
    {"RS", u"RS", "TitlIMRS232C"},
    {"ExctF", u"ExctF", "TitlIExctF"},
    {"browser setting", u"HlpBP", "TitlIMP"},
    {"cursor section is its own name", u"CrsG", "TitlICrsG"},
    {"comment section", u"コメント", "TitlIComment"},
    {"scrambler", u"CmcBT", "PrtclrQ"},
    {"upper-case word of no table", u"Xyz", "CodeX"},
    {"upper-case T of no table", u"Tm", "CodeT"},
    {"unused upper-case letter", u"Kabc", "TitlOWUnuse"},
    {"comparison is exact", u"cmset", "CodeC"},
    {"Japanese word", u"通信", "PrtclrRS232C"},
    {"Japanese word of no table", u"計算", "TitlSt"},
    {"a selection of words of no table", u"A B", "CodeA"},
    {"a selection that starts with a blank", u" ZEVRA", "TitlSt"},
};

TEST(HelpAnchor, FollowsTheRulesInOrder) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that fails. Both
    // sides are compared as text, not as pointers, because the left one is a std::string.
    for (const AnchorRow& row : kRows)
        EXPECT_EQ(HlpAnchor(QString::fromUtf16(row.keyword)).toStdString(), row.anchor) << row.name;
}

// An empty anchor would make manualUrl leave the fragment out and open the manual at its
// beginning, so each listed keyword must yield some text.
TEST(HelpAnchor, NoKeywordGivesAnEmptyAnchor) {
    for (const QString& keyword : helpTableKeywords()) EXPECT_FALSE(HlpAnchor(keyword).isEmpty()) << keyword.toStdString();
}

}  // namespace
}  // namespace zevra
