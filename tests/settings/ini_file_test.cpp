// KRO.INI as data: the round trip, the rules per key, bad files, where the
// file lives.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "common/cp932.h"
#include "settings/ini_file.h"
#include "settings/ini_location.h"

using namespace zevra;

namespace {

const QString kFolder = QStringLiteral("/opt/zevrawq");

SettingValues defaults() { return defaultSettings(kFolder); }

// Takes text that is already decoded and skips splitIniFile, so a comment section is not cut off
// here.
IniParse parse(const QString& text) { return parseIni(text, defaults()); }

// A value different from the default that the key's rule keeps as it is.
QString otherValue(const IniKey& k) {
    // Both halves matter for the round trip: a value the rule corrects would not come back as
    // written, and one equal to the default would hide a key that was never read.
    switch (k.rule) {
        case IniRule::Colour: return QStringLiteral("12AB3");
        case IniRule::CaretMode: return QStringLiteral("R");
        case IniRule::PageEnd: return QStringLiteral("5");
        // Takes the end of the range that is not the fallback, so the value is allowed and still
        // differs from it.
        case IniRule::Choice: return QString::number(k.fallback == k.lo ? k.hi : k.lo);
        case IniRule::AsIs:
        case IniRule::NonEmpty:
        // Begins with the key's name because blanks right after "=" are dropped on reading, and
        // ends with a blank because trailing ones must be kept.
        case IniRule::Path: return k.name + QStringLiteral(" 値 /x,y ");
        case IniRule::ScreenMode: return QStringLiteral("2.3");
        case IniRule::FontStyle: return QStringLiteral("1010");
        case IniRule::Clamp:
        // The middle of the range stays clear of both limits, so clamping leaves it alone.
        case IniRule::AbsClamp: return QString::number((k.lo + k.hi) / 2 + 0.125);
        case IniRule::ClampInt:
        // Whole numbers only, since the integer rules cut off a fraction: a range of 1 to 10 would
        // give 6.
        case IniRule::AbsClampInt: return QString::number(std::floor((k.lo + k.hi) / 2) + 1);
        default: return QString::number(k.defaultValue.toDouble() + 7);
    }
}

}  // namespace

TEST(IniFile, FullFileRoundTripKeepsValuesHeadAndCommentBytes) {
    QString sections = QStringLiteral("[Main]\r\n");
    // Built from the key table itself, so a key added there is tested without a change here,
    // provided otherValue has a fitting value for its rule. All keys stand under "[Main]", as the
    // title does not decide whether a table key is known.
    for (const IniKey& k : iniKeys()) sections += k.name + "=" + otherValue(k) + "\r\n";
    // Only the %1 markers are replaced and the first percent sign stays, so n = 3 gives the line
    // %3=V3.
    for (int n = 0; n <= 9; ++n) sections += QStringLiteral("%%1=V%1\r\n").arg(n);
    // ExctF numbers may have gaps, here from 0 to 1000, while the File entries must follow each
    // other without one.
    sections += QStringLiteral("ExctF0=/bin/a\r\nExctF1000=/bin/b %3\r\nFile0=0 /t/a.txt  T\r\nFile1=1 /t/b.bmp  P\r\n");
    // Japanese text, bytes that are no CP932 at all, a "[Main]" and a lone LF
    // inside the comment: none of it may change.
    const QByteArray comment = QByteArray("[COMMENT]\r\n") + toCp932(QStringLiteral("説明 [Main]\r\nOtCnt=9\n")) +
                               QByteArray("\xFF\xFE\x80\x00 end", 9);
    const QByteArray head = toCp932(QStringLiteral("; 設定ファイル\r\n"));
    // The comment's title is in capitals here, so it has to be found whatever its case.
    const QByteArray original = head + "\r\n" + toCp932(sections) + comment;

    const IniFileParts parts = splitIniFile(original);
    // Only the settings part is decoded. The comment stays as bytes, because bytes that are not
    // CP932 would not survive decoding and encoding.
    const IniParse first = parseIni(fromCp932(parts.settings), defaults());
    ASSERT_TRUE(first.unknownKey.isEmpty()) << first.unknownKey.toStdString();
    ASSERT_TRUE(first.colourError.isEmpty());
    // Without this check the later comparisons could pass although a key was dropped both times
    // and merely kept its default.
    for (const IniKey& k : iniKeys())
        EXPECT_NE(first.values.text(k.name), defaults().text(k.name)) << k.name.toStdString();

    const QByteArray written = composeIniFile(parts, first.values);
    EXPECT_TRUE(written.endsWith(comment));
    EXPECT_TRUE(written.startsWith(head + "\r\n[Main]\r\n"));
    EXPECT_TRUE(written.contains("\r\n\r\n[Window]\r\n"));
    // The comment is cut off before the line ends are checked, since it holds a lone LF on
    // purpose.
    const QByteArray settingsPart = written.left(written.size() - comment.size());
    for (qsizetype i = 0; i < settingsPart.size(); ++i)
        if (settingsPart[i] == '\n') {
            ASSERT_EQ(settingsPart[i - 1], '\r') << "every line ends in CR LF";
        }

    const IniFileParts again = splitIniFile(written);
    const IniParse second = parseIni(fromCp932(again.settings), defaults());
    EXPECT_EQ(second.values.keys, first.values.keys);
    EXPECT_EQ(second.values.pathVars, first.values.pathVars);
    EXPECT_EQ(second.values.ExctF, first.values.ExctF);
    EXPECT_EQ(second.values.files, first.values.files);
    // The variable is replaced in the middle of this value too, whereas DtFDr=/a%1 in the rules
    // table keeps its %1.
    EXPECT_EQ(second.values.ExctF[1000], QStringLiteral("/bin/b V3"));
    EXPECT_EQ(composeIniFile(again, second.values), written) << "a second write changes nothing";
}

TEST(IniFile, SectionsAreWrittenInTheirOrder) {
    const QString text = allSectionsText(defaults());
    // Starts below 0 so that a title at position 0 counts. A missing title gives -1, which is
    // never greater than last, and fails as well.
    qsizetype last = -1;
    for (const char* title : {"[Main]", "[Window]", "[Printer]", "[CrPtJ]", "[CrPtG]", "[CrPtR]", "[ExctF]", "[File]"}) {
        const qsizetype at = text.indexOf(QLatin1String(title));
        EXPECT_GT(at, last) << title;
        last = at;
    }
    // The work files' folder is the user's own, not the program folder.
    EXPECT_TRUE(text.contains(QRegularExpression("\r\nTmpDr=/[^\r]*/zevrawq(/tmp)?\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nINIEP=xdg-open\r\n"));
    // A file that had no "[Comment]" gets an empty one.
    EXPECT_TRUE(composeIniFile(IniFileParts{}, defaults()).endsWith("\r\n\r\n[Comment]\r\n"));
}

TEST(IniFile, ValuesAreReadByTheirKeysRules) {
    // Each row reads a few lines over the defaults and looks at one key. Text that is no number,
    // or one too large for a double, counts as 0 before the rule applies, so OtCnt ends at 1.
    // ScrMd is limited in two parts: 7.1 becomes 5.2, the whole part going down and the fraction
    // up. Path variables are put in after all lines are read, which is why TmpDr may use %5 before
    // it is defined.
    struct Row {
        const char* name;
        QString lines;
        QString key;
        QString expected;
    };
    const Row rows[] = {
        {"OtCnt below range", "OtCnt=0", "OtCnt", "1"},
        {"OtCnt text reads 0", "OtCnt=abc", "OtCnt", "1"},
        {"OtCnt overflow reads 0", "OtCnt=1E999", "OtCnt", "1"},
        {"TxtEx above range", "TxtEx=50000", "TxtEx", "30000"},
        {"TxtEx integer", "TxtEx=2500.5", "TxtEx", "2500"},
        {"ScrMd both parts", "ScrMd=7.1", "ScrMd", "5.2"},
        {"ScrMd negative", "ScrMd=-1.995", "ScrMd", "1.99"},
        {"SmlSz absolute", "SmlSz=-0.5", "SmlSz", "0.5"},
        {"TPSzT clamp", "TPSzT=3", "TPSzT", "0.95"},
        {"TPVSA clamp", "TPVSA=-99", "TPVSA", "-15"},
        {"WndXY clamp", "WndXY=0.1", "WndXY", "0.25"},
        {"TmDfT absolute and clamp", "TmDfT=-5", "TmDfT", "10"},
        {"TwDfT upper clamp", "TwDfT=99999", "TwDfT", "65530"},
        {"ScrGX clamp", "ScrGX=0.01", "ScrGX", "0.1"},
        {"PXYSz zero", "PXYSz=0", "PXYSz", "1"},
        {"TFnOt above 1111", "TFnOt=2000", "TFnOt", "0"},
        {"TFnOt absolute", "TFnOt=-101", "TFnOt", "101"},
        {"colour with &H", "TFClr=&HFF", "TFClr", "FF"},
        {"colour lower case", "TBClr=ab cd", "TBClr", "ABCD"},
        {"CrsMv unknown", "CrsMv=X", "CrsMv", "J"},
        {"CrsMv G", "CrsMv=G", "CrsMv", "G"},
        {"CmTxE empty ignored", "CmTxE=", "CmTxE", "*TxtEnd*"},
        {"ATMCM empty ignored", "ATMCM=", "ATMCM", "+++"},
        {"SndKy empty allowed", "SndKy=", "SndKy", ""},
        {"spaces around key and after =", "  OtCnt  =   750", "OtCnt", "750"},
        {"trailing spaces kept", "DBSet=a,b  ", "DBSet", "a,b  "},
        {"path variable prefix", "%0=D\r\nTxFDr=%0:/Txt", "TxFDr", "D:/Txt"},
        {"variable defined later", "TmpDr=%5/tmp\r\n%5=/home/u", "TmpDr", "/home/u/tmp"},
        {"prefix only at the start", "%1=Q\r\nDtFDr=/a%1", "DtFDr", "/a%1"},
        {"PrnDv out of choice", "PrnDv=3", "PrnDv", "1"},
        {"PrClM out of choice", "PrClM=0", "PrClM", "2"},
        {"PrBth out of choice", "PrBth=5", "PrBth", "0"},
        {"PrEPg 0", "PrEPg=0", "PrEPg", "E"},
        {"PrEDf at least", "PrEDf=-50", "PrEDf", "-10"},
        {"PrUDf clamp", "PrUDf=30", "PrUDf", "25"},
        {"PrSCH zero", "PrSCH=0", "PrSCH", "200"},
        {"PrSCW zero", "PrSCW=0", "PrSCW", "100"},
        {"PrSUH absolute", "PrSUH=-20", "PrSUH", "20"},
        {"duplicate: last wins", "OtCnt=600\r\nOtCnt=700", "OtCnt", "700"},
        {"comment line", ";OtCnt=600", "OtCnt", "500"},
        {"line without =", "OtCnt 600\r\n[Main]", "OtCnt", "500"},
        {"LF line ends", "OtCnt=650\nTxtEx=2000", "TxtEx", "2000"},
    };
    for (const Row& r : rows) {
        const IniParse p = parse(r.lines);
        EXPECT_EQ(p.values.text(r.key), r.expected) << r.name;
        // Values out of range are corrected silently; messages are kept for unknown keys and bad
        // colours.
        EXPECT_TRUE(p.unknownKey.isEmpty()) << r.name;
        EXPECT_TRUE(p.colourError.isEmpty()) << r.name;
    }
}

TEST(IniFile, BadKeysAndColoursGiveTheirMessages) {
    struct Row {
        const char* name;
        QString lines;
        // The three messages are separate, and an empty one means no error. That is why a line
        // with an empty key reports "=" instead of an empty name. Colours are hexadecimal: 1000000
        // is one above FFFFFF, and twenty F digits, too many for 64 bits, must give the same
        // message instead of wrapping round.
        QString unknownKey, colourError, fileError;
    };
    const Row rows[] = {
        {"unknown key", "Foo=1", "Foo", "", ""},
        {"key in the wrong case", "otcnt=5", "otcnt", "", ""},
        {"only the last unknown key", "Foo=1\r\nBar=2", "Bar", "", ""},
        {"cursor key without a digit", "CrsJx=1", "CrsJx", "", ""},
        {"empty key", "=5", "=", "", ""},
        {"colour letters", "TFClr=GG", "", QStringLiteral("カラーの設定文字が &, H, 0～9, A～F 以外　[GG]"), ""},
        {"colour empty", "PBClr=", "", QStringLiteral("カラーの設定文字が &, H, 0～9, A～F 以外　[]"), ""},
        {"colour too large", "PFClr=1000000", "", QStringLiteral("16M色(0～FFFF)　[1000000]"), ""},
        {"colour far too large", "PLClr=FFFFFFFFFFFFFFFFFFFF", "",
         QStringLiteral("16M色(0～FFFF)　[FFFFFFFFFFFFFFFFFFFF]"), ""},
        {"File digit and value differ", "File0=1 a.txt  T", "", "", QStringLiteral("[File] セクション の書式が正しくない")},
        {"File gap", "File0=0 a.txt  T\r\nFile2=2 b.txt  T", "", "",
         QStringLiteral("[File] セクション の順序が正しくない")},
    };
    for (const Row& r : rows) {
        const IniParse p = parse(r.lines);
        EXPECT_EQ(p.unknownKey, r.unknownKey) << r.name;
        EXPECT_EQ(p.colourError, r.colourError) << r.name;
        EXPECT_EQ(p.fileError, r.fileError) << r.name;
        // The file list is taken whole or not at all: in the row with the gap, File0 is correct by
        // itself and is still dropped.
        if (!r.fileError.isEmpty()) {
            EXPECT_TRUE(p.values.files.isEmpty()) << r.name;
        }
    }
}

// A bad colour ends the reading, unlike an unknown key, which is noted and passed over. OtCnt
// before it is kept, TFClr stays at its default, and TxtEx after it is never taken.
TEST(IniFile, ColourErrorStopsTheParseAtItsKey) {
    const IniParse p = parse("OtCnt=700\r\nTFClr=XYZ\r\nTxtEx=2000");
    EXPECT_FALSE(p.colourError.isEmpty());
    EXPECT_EQ(p.values.text("OtCnt"), "700");
    EXPECT_EQ(p.values.text("TFClr"), "FF0000");
    EXPECT_EQ(p.values.text("TxtEx"), "20100");
}

TEST(IniFile, JunkLeavesDefaultsAndShortMessages) {
    QByteArray junk(1024 * 1024, '\0');
    auto* rng = QRandomGenerator::global();
    for (char& c : junk) c = static_cast<char>(rng->bounded(256));
    // Extra equals signs make more of the junk look like keys with values, so the key lookup is
    // tried and not just the line splitting.
    for (int i = 0; i < 2000; ++i) junk[rng->bounded(junk.size())] = '=';
    // The leading CR LF closes the junk's last line, so OtCnt stands on a line of its own.
    const QByteArray file = junk + "\r\nOtCnt=800\r\n" + QByteArray(300000, 'k') + "=1";
    const IniFileParts parts = splitIniFile(file);
    const IniParse p = parseIni(fromCp932(parts.settings), defaults());
    EXPECT_EQ(p.values.text("OtCnt"), "800");
    // The last unknown key is the one reported, so it is the long run of k, cut from 300000
    // characters to 64 to keep the message short.
    EXPECT_EQ(p.unknownKey, QString(64, 'k'));
    EXPECT_EQ(p.values.text("TxtEx"), "20100");
}

TEST(IniFile, CommentIsFoundOnlyAtCharacterBoundaries) {
    // 0x83 starts a double-byte character whose second byte is "[".
    const QByteArray bytes = QByteArray("OtCnt=600\r\nDBSet=\x83[comment] x\r\n[Comment]\r\nOtCnt=1\r\n");
    const IniFileParts parts = splitIniFile(bytes);
    EXPECT_TRUE(parts.comment.startsWith("[Comment]"));
    // The OtCnt=1 after the real title belongs to the comment and must not replace the 600.
    EXPECT_EQ(parse(fromCp932(parts.settings)).values.text("OtCnt"), "600");
    EXPECT_TRUE(splitIniFile("[Main]\r\nOtCnt=2").head.isEmpty());
}

TEST(IniFile, ReadingAndWritingFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("KRO.INI");
    // A missing file is a normal case, told by the flag and not by an error.
    EXPECT_FALSE(readIniFile(path).exists);

    QString error;
    ASSERT_TRUE(writeIniFile(path, "OtCnt=1\r\n", &error));
    const IniRead r = readIniFile(path);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.bytes, QByteArray("OtCnt=1\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KRO.INI"}) << "no work file is left";

    // A folder that cannot be made: the old file stays as it was.
    QFile blocker(dir.filePath("notafolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent in this path is a plain file, so no folder can be made there, whatever rights the
    // user has.
    EXPECT_FALSE(writeIniFile(dir.filePath("notafolder/KRO.INI"), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    QFile big(dir.filePath("big.ini"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused; resize sets it without
    // the test writing any content.
    ASSERT_TRUE(big.resize(kMaxIniBytes + 1));
    big.close();
    EXPECT_TRUE(readIniFile(big.fileName()).tooLarge);
}

TEST(IniLocation, ExplicitThenProgramFolderThenConfigFolder) {
    QTemporaryDir dir;
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file given as program folder cannot be written into, even by root, for whom a folder
    // without write permission would still be writable.
    const QString notAFolder = file.fileName();
    struct Row {
        const char* name;
        // The places are tried in the order of the fields: the path named by the user, the program
        // folder if writable, XDG_CONFIG_HOME if absolute, then .config under the home folder.
        IniPlaces places;
        QString expected;
    };
    const Row rows[] = {
        {"named by --ini", {"/a/my.ini", dir.path(), "/cfg", "/home/u"}, "/a/my.ini"},
        {"program folder writable", {"", dir.path(), "/cfg", "/home/u"}, dir.filePath("KRO.INI")},
        {"XDG_CONFIG_HOME", {"", notAFolder, "/cfg", "/home/u"}, "/cfg/zevrawq/KRO.INI"},
        {"relative XDG_CONFIG_HOME ignored", {"", notAFolder, "cfg", "/home/u"}, "/home/u/.config/zevrawq/KRO.INI"},
        {"no XDG_CONFIG_HOME", {"", notAFolder, "", "/home/u"}, "/home/u/.config/zevrawq/KRO.INI"},
    };
    for (const Row& r : rows) EXPECT_EQ(iniFilePath(r.places), r.expected) << r.name;

    const QStringList args{"--batch", "p.txt", "--ini", "/x/K.INI", "--engine"};
    EXPECT_EQ(iniOption(args), "/x/K.INI");
    // The option goes together with its value, and the arguments around it keep their order.
    EXPECT_EQ(withoutIniOption(args), (QStringList{"--batch", "p.txt", "--engine"}));
    // Without a value after it, the option counts as not given.
    EXPECT_EQ(iniOption({"--ini"}), QString());
}
