// Engine runs from the real window (F12, Esc, F12 again) and from the batch
// runner (--engine).
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "calcwin/window_support.h"
#include "common/cp932.h"

namespace zevra::test {
namespace {

// Derived to give these tests a suite name of their own; the window and its helpers come from
// ShownWindow.
class EngineWindow : public ShownWindow {};

TEST_F(EngineWindow, F12StartsEscHaltsAndF12Resumes) {
    // A loop long enough that Esc and the stop request below both arrive while it is still
    // running.
    typeProgram("0 x1 1000000000 x2 :L1 X2 LX1I_ G1 _");
    QTest::keyClick(&window, Qt::Key_F12);
    ASSERT_EQ(in().run.PgON, 1);
    EXPECT_EQ(in().run.CallName, "DLL");
    // The window keeps working while the engine computes: Esc arrives.
    fromEventLoop(&window, [this] { QTest::keyClick(window.TFX(), Qt::Key_Escape); });
    ASSERT_TRUE(waitForHalts(1));
    EXPECT_EQ(in().run.HLTON, zevra::Halt::DllFrmKey);
    EXPECT_TRUE(window.label(3).startsWith("HLT ")) << window.label(3).toStdString();
    // Keeps the engine's count at the halt. After F12 the count has to rise above this value,
    // which shows that the halted run goes on computing.
    const double countAtHalt = in().b.DReg[kro::kRegEngineCount];
    EXPECT_GT(countAtHalt, 0);

    QTest::keyClick(&window, Qt::Key_F12);
    EXPECT_EQ(in().run.HLTON, zevra::Halt::None);
    spinUntil([this, countAtHalt] { return in().b.DReg[kro::kRegEngineCount] > countAtHalt; });
    // Shift+Ctrl+Alt stops it.
    fromEventLoop(&window, [this] { window.interp().PgOfTr(); });
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.label(2), QStringLiteral("Program Off"));
    EXPECT_TRUE(window.label(3).startsWith("PgOFF (DLL)  ")) << window.label(3).toStdString();
}

TEST(EngineBatch, EngineOptionRunsTheTextAsF12Does) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.kro");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toCp932(QStringLiteral("1 ' 2 j;abc\r\n2 J' 5,6")));
    // The file must be closed before the process starts, or part of the text could still be in the
    // buffer.
    f.close();
    QProcess p;
    p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {"--batch", path, "--engine"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("pict: 1\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("pict: abc\n"));
    EXPECT_TRUE(out.contains("halt: HLT ")) << out.toStdString();
    // Matched as one piece, so the last picture line must come directly before the final state: 5
    // and 6 leave X=6 and Y=5.
    EXPECT_TRUE(out.contains("pict: 6\nX=6\nY=5\n")) << out.toStdString();
    // The time and both command counts may be any number; the test fixes just the form of the line
    // and that the run ended as a DLL run.
    EXPECT_TRUE(out.contains(QRegularExpression("Lbl3=PgEnd \\(DLL\\)  [0-9.e-]+s  DLL\\d+  VB\\d+")))
        << out.toStdString();
}

}  // namespace
}  // namespace zevra::test
