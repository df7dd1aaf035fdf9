// A text file with bytes that are not CP932, opened with F5: the question
// names the first bad byte and where it is; the user may open the file with
// the bytes replaced, and the file on disk stays as it was either way.
#include <QLabel>
#include <QPlainTextEdit>

#include "calcwin/text_files.h"
#include "calcwin/window_support.h"
#include "support/temp_folder.h"

using zevra::TextFiles;
using zevra::test::ShownWindow;

namespace {

// Two bad places: 0x81 before a blank on line 2, a lone 0xFF on line 3.
const QByteArray kBadBytes("ab\r\ncd\x81 ef\r\n\xFF", 13);

class InvalidText : public ShownWindow, protected zevra::test::TempFolder {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        files = zevra::textFiles(window);
        write("bad.txt", kBadBytes);
        files->chooseFile = [this](TextFiles::Dialog, const QString&, const QString&) -> std::optional<QString> {
            return path("bad.txt");
        };
        files->askToOpenReplaced = [this](const QString& question) {
            questions << question;
            return replace;
        };
        files->askToSave = [this](const QString& question) {
            saveQuestions << question;
            return TextFiles::SaveChoice::Discard;
        };
    }
    TextFiles* files = nullptr;
    bool replace = false;
    QStringList questions, saveQuestions;
};

}  // namespace

TEST_F(InvalidText, TheQuestionNamesTheByteDecliningReportsIt) {
    typeProgram("before");  // given up at the save question
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("CP932 の文字でないバイト 0x81  2[行]  3[列]  ほか 1 か所 (") +
                                        path("bad.txt") + ")"))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("(元のファイルは変更しません)")));
    EXPECT_EQ(window.programText(), "before");
    EXPECT_EQ(in().err.ErCd, 10000);
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral(" 標準のテキストファイルでない\r\nCP932 の文字でないバイト 0x81  2[行]  3[列]")))
        << in().TxtM[0].text.toStdString();
    EXPECT_TRUE(in().TxtM[0].text.contains("ErrNmbr = 62"));
    EXPECT_EQ(read("bad.txt"), kBadBytes);
    EXPECT_EQ(saveQuestions.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window.TFX());
}

TEST_F(InvalidText, OpenedWithReplacementsItCountsAsChangedAndTheFileStays) {
    replace = true;
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(window.programText(), QStringLiteral("ab\r\ncd\uFFFD ef\r\n\uFFFD"));
    EXPECT_EQ(in().err.ErCd, 0);
    EXPECT_TRUE(in().textChanged());
    EXPECT_TRUE(window.label(1).endsWith(QStringLiteral("  変更あり"))) << window.label(1).toStdString();
    EXPECT_EQ(window.label(2), QStringLiteral("CP932 でない 2 か所を「\uFFFD」で表示  ") + path("bad.txt"));
    EXPECT_EQ(in().control.files.TxtFNm, path("bad.txt"));
    EXPECT_EQ(read("bad.txt"), kBadBytes);

    // Opening another file asks about the replaced text first; giving it
    // up leaves the file as it was.
    write("good.txt", "1 2");
    files->chooseFile = [this](TextFiles::Dialog, const QString&, const QString&) -> std::optional<QString> {
        return path("good.txt");
    };
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(saveQuestions.size(), 1);
    EXPECT_EQ(window.programText(), "1 2");
    EXPECT_FALSE(in().textChanged());
    EXPECT_EQ(read("bad.txt"), kBadBytes);
    EXPECT_EQ(questions.size(), 1) << "a valid file asks nothing";
}
