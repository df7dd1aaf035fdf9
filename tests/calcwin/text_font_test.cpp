// The font of the text boxes: the family the configuration file names when
// the system has it, else the window's monospaced Japanese font.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "calcwin/text_font.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;

TEST(TextBoxFont, ConfiguredFamilyWhenInstalledElseTheJapaneseMonospacedFont) {
    const QString fallback = zevra::monospacedJapaneseFont(12).family();
    QString installed;
    for (const QString& f : QFontDatabase::families())
        if (f != fallback && QFontDatabase::hasFamily(f) && !QFontDatabase::isPrivateFamily(f)) installed = f;
    if (installed.isEmpty()) GTEST_SKIP() << "only one font family is installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramRunner runner;
    zevra::FMain& w = runner.window();
    runner.interp().settings.iniPath = dir.filePath("KRO.INI");
    struct Row {
        const char* name;
        QString TFnNm;
        QString family;
    };
    // The order matters: a missing family after an installed one goes back
    // to the window's font, not to the one set before.
    const Row rows[] = {
        {"installed family", installed, installed},
        {"missing family", "NoSuchFamily Xyz", fallback},
        {"installed again", installed, installed},
        {"empty name", "", fallback},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFile f(runner.interp().settings.iniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Window]\r\nTFnNm=" + r.TFnNm + "\r\nTFnSz=15\r\n").toUtf8());
        f.close();
        w.findChild<QAction*>(QStringLiteral("INIFNew"))->trigger();
        EXPECT_EQ(w.TFX()->font().family(), r.family) ;
        EXPECT_EQ(w.BxTxD()->font().family(), r.family);
        EXPECT_EQ(w.TFX()->font().pointSizeF(), 15);
    }
}
