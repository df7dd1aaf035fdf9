// The recent-file list of the file menu: read from the "[File]" section,
// renewed by every opened text, opened from its menu items and written back
// with the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calcwin/recent_files.h"
#include "calcwin/text_files.h"
#include "common/cp932.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using namespace zevra;

namespace {

class RecentFileMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        in().settings.iniPath = dir.filePath("KRO.INI");
    }
    Interp& in() { return runner.interp(); }
    FMain& w() { return runner.window(); }
    QString file(int n) const { return dir.filePath(QStringLiteral("f%1.txt").arg(n)); }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writeIni(const QString& text) { writeFile(in().settings.iniPath, toCp932(text)); }
    QByteArray readIni() {
        QFile f(in().settings.iniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void trigger(const QString& name) {
        QAction* a = w().findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }
    // The captions the menu shows, checked against the settings' list.
    QStringList menuCaptions() {
        RecentFiles* part = recentFiles(w());
        QStringList shown;
        for (int n = 1; n <= kMaxRecentFiles; ++n)
            if (part->SprtFl(n)->isVisible()) shown << part->SprtFl(n)->text();
        EXPECT_EQ(shown, in().settings.live.files);
        EXPECT_EQ(part->SprtFl(0)->isVisible(), !shown.isEmpty()) << "the separator shows with the entries";
        return shown;
    }
    static QString caption(int position, const QString& path) { return recentCaption(position, path, QChar('T')); }

    QTemporaryDir dir;
    ProgramRunner runner;
};

}  // namespace

TEST_F(RecentFileMenu, ReadingTheSectionShowsItsEntriesOrSaysWhatIsWrong) {
    const QStringList kept{"0 /keep.txt  T"};
    struct Row {
        const char* name;
        QString ini;
        QString lbl2;
        QStringList entries;
    };
    const Row rows[] = {
        {"three entries", "[Main]\r\nOtCnt=5\r\n[File]\r\nFile0=0 /a.txt  T\r\nFile1=1 /b b.txt  P\r\nFile2=2 /c.txt  p\r\n",
         "", {"0 /a.txt  T", "1 /b b.txt  P", "2 /c.txt  p"}},
        {"no section keeps the list", "[Main]\r\nOtCnt=5\r\n", QStringLiteral("[File] セクション がない"), kept},
        {"an empty section keeps the list", "[Main]\r\n[file]\r\n", QStringLiteral("[File] セクション にデータがない"), kept},
        {"a gap empties the list", "[File]\r\nFile0=0 /a.txt  T\r\nFile2=2 /b.txt  T\r\n",
         QStringLiteral("[File] セクション の順序が正しくない"), {}},
        {"a wrong first digit empties the list", "[File]\r\nFile0=1 /a.txt  T\r\n",
         QStringLiteral("[File] セクション の書式が正しくない"), {}},
        {"the comment part is not read", "[File]\r\nFile0=0 /a.txt  T\r\n[Comment]\r\nFile1=7 x\r\n", "",
         {"0 /a.txt  T"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        trigger("PrvsFDlt");
        recentFiles(w())->AddMenu("/keep.txt", QChar('T'));
        writeIni(r.ini);
        w().setLabel(2, QString());
        trigger("PrvsFShw");
        EXPECT_EQ(w().label(2), r.lbl2);
        EXPECT_EQ(menuCaptions(), r.entries);
    }
    // A "&" in a path is shown as itself, not as a mnemonic.
    writeIni("[File]\r\nFile0=0 /R&D.txt  T\r\n");
    trigger("PrvsFShw");
    EXPECT_EQ(recentFiles(w())->SprtFl(1)->text(), "0 /R&&D.txt  T");
}

TEST_F(RecentFileMenu, OpenedFilesGoToTheTopAndTheListIsWrittenBack) {
    for (int n = 0; n <= 10; ++n) writeFile(file(n), QByteArray("text ") + QByteArray::number(n));
    writeIni("[Main]\r\n[File]\r\nFile0=" + caption(1, file(0)) + "\r\nFile1=" + caption(2, file(1)) +
             "\r\nFile2=" + caption(3, file(2)) + "\r\n");
    trigger("PrvsFShw");
    ASSERT_EQ(menuCaptions().size(), 3);

    // Entry 3 opens its file and becomes entry 1; the others move down.
    trigger("SprtFl3");
    EXPECT_EQ(w().programText(), "text 2");
    EXPECT_EQ(in().control.files.TxtFNm, file(2));
    EXPECT_EQ(menuCaptions(), (QStringList{caption(1, file(2)), caption(2, file(0)), caption(3, file(1))}));

    // Eight more files: the eleventh different file pushes the oldest out.
    for (int n = 3; n <= 10; ++n) textFiles(w())->openText(file(n), "test");
    QStringList expected;
    for (int n : {10, 9, 8, 7, 6, 5, 4, 3, 2, 0}) expected << caption(static_cast<int>(expected.size()) + 1, file(n));
    EXPECT_EQ(menuCaptions(), expected);

    trigger("SetRc");
    const QString written = fromCp932(readIni());
    EXPECT_TRUE(written.contains("\r\n[File]\r\nFile0=" + caption(1, file(10)) + "\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nFile9=" + caption(10, file(0)) + "\r\n"));
    EXPECT_FALSE(written.contains("File10="));

    // Deleting empties the menu only; a reload of the settings keeps the
    // menu as it is, reading the list again restores it from the file.
    trigger("PrvsFDlt");
    EXPECT_TRUE(menuCaptions().isEmpty());
    trigger("INIFNew");
    EXPECT_TRUE(menuCaptions().isEmpty());
    trigger("PrvsFShw");
    EXPECT_EQ(menuCaptions(), expected);

    // A file that has gone away is only reported.
    QFile::remove(file(10));
    trigger("SprtFl1");
    EXPECT_EQ(w().label(2), QStringLiteral("ファイルが見つからない"));
    EXPECT_EQ(w().programText(), "text 10");  // the last file opened
    EXPECT_EQ(menuCaptions(), expected);
}

TEST_F(RecentFileMenu, EntriesWaitForTheEndOfAProgramTheListCommandsForAHalt) {
    writeFile(file(0), "zero");
    writeIni("[File]\r\nFile0=" + caption(1, file(0)) + "\r\n");
    ASSERT_TRUE(runner.run("5,7", true).halted);
    trigger("SprtFl1");
    EXPECT_EQ(w().label(2), QStringLiteral("プログラムの終了が必要"));
    EXPECT_EQ(in().control.files.TxtFNm, QString());
    trigger("PrvsFShw");  // allowed while halted by a halt command
    EXPECT_EQ(menuCaptions(), QStringList{caption(1, file(0))});
    runner.resume();
    ASSERT_EQ(in().run.PgON, 0);
    trigger("SprtFl1");
    EXPECT_EQ(w().programText(), "zero");
}
