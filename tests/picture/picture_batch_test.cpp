// The program as a user runs it in batch mode: a picture loaded by the
// control command shows in the picture box's PNG, and a WAV file played
// through the real media backend (no audio device here) neither crashes
// nor hangs the program, at its end either.
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include "common/cp932.h"
#include "support/temp_folder.h"
#include "support/wav_file.h"

using zevra::test::TempFolder;
using zevra::test::wavFile;

namespace {
struct Batch {
    int exitCode = -1;
    QString out, err;
};

Batch runBatch(const QStringList& args) {
    QProcess p;
    p.setProgram(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"));
    p.setArguments(QStringList{"--batch"} + args);
    p.start();
    EXPECT_TRUE(p.waitForStarted());
    const bool ended = p.waitForFinished(60000);
    EXPECT_TRUE(ended) << "the program hung";
    if (!ended) p.kill();
    Batch b;
    b.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    b.out = QString::fromUtf8(p.readAllStandardOutput());
    b.err = QString::fromUtf8(p.readAllStandardError());
    return b;
}

}  // namespace

TEST(PictureBatch, ALoadedPictureShowsInThePng) {
    TempFolder t;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    picture.setPixelColor(29, 19, QColor(255, 255, 0));
    ASSERT_TRUE(picture.save(t.path("p.bmp"), "BMP"));
    t.write("prog.txt", zevra::toCp932("1j[" + t.path("p.bmp") + "] %JFL1Pc\r\n"));
    const Batch b = runBatch({t.path("prog.txt"), "--png", t.path("out.png")});
    ASSERT_EQ(b.exitCode, 0) << b.out.toStdString() << b.err.toStdString();
    const QImage shown(t.path("out.png"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(29, 19), QColor(255, 255, 0));
    EXPECT_NE(shown.pixelColor(30, 20), QColor(0, 0, 255));
    EXPECT_TRUE(b.out.contains(QStringLiteral("Lbl4=32bit 2400[B]  30×20[Pixel]  PctrBxFile"))) << b.out.toStdString();
}

TEST(PictureBatch, PlayingAWavWithoutAnAudioDeviceEndsNormally) {
    TempFolder t;
    t.write("tone.wav", wavFile(2000));
    // Played, then the program ends while the sound would still play.
    t.write("prog.txt", zevra::toCp932("1j[" + t.path("tone.wav") + "] %J*S1 %*P %*S 7\r\n"));
    const Batch b = runBatch({t.path("prog.txt")});
    EXPECT_EQ(b.exitCode, 0) << b.out.toStdString() << b.err.toStdString();
    EXPECT_TRUE(b.out.contains("X=7")) << b.out.toStdString();
    EXPECT_TRUE(b.out.contains(t.path("tone.wav") + QStringLiteral("  再生"))) << b.out.toStdString();
}
