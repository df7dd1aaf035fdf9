// Sections that window parts own: read without an "unknown key" report,
// written after "[File]" from their values, never listed by the displays.
#include <gtest/gtest.h>

#include "common/cp932.h"
#include "settings/ini_file.h"

using namespace zevra;

namespace {

SettingValues defaults() { return defaultSettings(QStringLiteral("/opt/zevrawq")); }

}  // namespace

TEST(IniPartSections, AreReadApartFromTheKeysAndReportNoUnknownKey) {
    const QString text = QStringLiteral(
        "[Main]\r\nOtCnt=700\r\n[highlight]\r\nHlgtON = 0\r\nHlNmb=FF00FF\r\nOtCnt=5\r\n"
        "[Window]\r\nTFnSz=14\r\n");
    const IniParse p = parseIni(text, defaults());
    EXPECT_TRUE(p.unknownKey.isEmpty()) << p.unknownKey.toStdString();
    ASSERT_EQ(p.values.partSections.size(), 1u);
    const IniPartSection* s = p.values.partSection(QStringLiteral("[Highlight]"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->find(QStringLiteral("HlgtON")), nullptr);
    EXPECT_EQ(*s->find(QStringLiteral("HlgtON")), QStringLiteral("0"));
    EXPECT_EQ(*s->find(QStringLiteral("HlNmb")), QStringLiteral("FF00FF"));
    // A key of the table inside the part section belongs to the section;
    // the section ends at the next title.
    EXPECT_EQ(p.values.text(QStringLiteral("OtCnt")), QStringLiteral("700"));
    EXPECT_EQ(*s->find(QStringLiteral("OtCnt")), QStringLiteral("5"));
    EXPECT_EQ(p.values.text(QStringLiteral("TFnSz")), QStringLiteral("14"));
}

TEST(IniPartSections, AFileWithoutThemReadsAsBefore) {
    const IniParse p = parseIni(QStringLiteral("[Main]\r\nOtCnt=700\r\n[Other]\r\nNoSuch=1\r\n"), defaults());
    EXPECT_TRUE(p.values.partSections.empty());
    // An unknown key is still reported, also in a section of another name.
    EXPECT_EQ(p.unknownKey, QStringLiteral("NoSuch"));
    EXPECT_TRUE(parseIni(QStringLiteral("[Main]\r\nOtCnt=700\r\n"), defaults()).unknownKey.isEmpty());
}

TEST(IniPartSections, AreWrittenOnceAfterTheFileSectionAndNotDisplayed) {
    // One written by hand in the head, before "[Main]": it moves behind [File].
    const QByteArray old = QByteArray("; mine\r\n[Highlight]\r\nHlgtON=1\r\n\r\n[Main]\r\nOtCnt=700\r\n") +
                           toCp932(QStringLiteral("[Comment]\r\nメモ\r\n"));
    const IniFileParts parts = splitIniFile(old);
    SettingValues v = parseIni(fromCp932(parts.settings), defaults()).values;
    v.partSection(QStringLiteral("[Highlight]")).set(QStringLiteral("HlCmt"), QStringLiteral("8000"));

    const QByteArray written = composeIniFile(parts, v);
    const QString text = fromCp932(written);
    EXPECT_TRUE(text.startsWith(QStringLiteral("; mine\r\n[Main]\r\n"))) << text.left(40).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("[Highlight]")), 1);
    const qsizetype file = text.indexOf(QStringLiteral("[File]"));
    const qsizetype part = text.indexOf(QStringLiteral("\r\n\r\n[Highlight]\r\nHlgtON=1\r\nHlCmt=8000\r\n\r\n[Comment]"));
    EXPECT_GT(file, 0);
    EXPECT_GT(part, file);
    EXPECT_TRUE(written.endsWith(toCp932(QStringLiteral("[Comment]\r\nメモ\r\n"))));

    // Read back: the same values, no unknown key.
    const IniParse again = parseIni(fromCp932(splitIniFile(written).settings), defaults());
    EXPECT_TRUE(again.unknownKey.isEmpty());
    EXPECT_EQ(*again.values.partSection(QStringLiteral("[Highlight]"))->find(QStringLiteral("HlCmt")),
              QStringLiteral("8000"));

    // The displays of the current settings list the table's sections only.
    EXPECT_FALSE(allSectionsText(v).contains(QStringLiteral("Highlight")));
    EXPECT_FALSE(allSectionsText(v).contains(QStringLiteral("HlCmt")));
}
