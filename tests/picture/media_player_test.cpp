// The media player layer: the command texts in order on the recording
// player, and one real WAV file through the GStreamer backend, where no
// audio device is a normal condition.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "picture/qt_media_player.h"
#include "support/temp_folder.h"
#include "support/wav_file.h"

using namespace zevra;
using zevra::test::TempFolder;
using zevra::test::wavFile;

namespace {

// Lets events run until `done` or a generous bound (a hang fails the test
// instead of stopping the suite).
template <typename F>
bool spin(F done, int boundMs = 15000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < boundMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
}  // namespace

TEST(MediaPlayer, CommandTexts) {
    EXPECT_EQ(mediaCommandText(MediaVerb::Play, "/m/a.wav"), "Play /m/a.wav");
    EXPECT_EQ(mediaCommandText(MediaVerb::Play, "/m/a.wav", true), "Play /m/a.wav Wait");
    EXPECT_EQ(mediaCommandText(MediaVerb::Pause, "/m/a.wav"), "Pause /m/a.wav");
    EXPECT_EQ(mediaCommandText(MediaVerb::Stop, "/m/a.wav"), "Stop /m/a.wav");
}

TEST(MediaPlayer, RecordingPlayerKeepsTheCommandsInOrderAndFollowsTheState) {
    RecordingMediaPlayer p;
    std::vector<MediaState> seen;
    p.onStateChanged([&](MediaState s) { seen.push_back(s); });
    QString why;
    EXPECT_TRUE(p.send(MediaVerb::Play, "a.wav", false, &why));
    EXPECT_TRUE(p.send(MediaVerb::Pause, "a.wav", false, &why));
    EXPECT_TRUE(p.send(MediaVerb::Stop, "a.wav", false, &why));
    p.failNext = true;
    EXPECT_FALSE(p.send(MediaVerb::Play, "b.wav", true, &why));
    EXPECT_EQ(why, "refused");
    EXPECT_EQ(p.commands, QStringList({"Play a.wav", "Pause a.wav", "Stop a.wav", "Play b.wav Wait"}));
    EXPECT_EQ(seen, (std::vector<MediaState>{MediaState::Playing, MediaState::Paused, MediaState::Stopped,
                                              MediaState::Failed}));
}

TEST(MediaPlayer, RealWavThroughGStreamerReportsItsStatesWithoutAnAudioDevice) {
    TempFolder t;
    t.write("tone.wav", wavFile(300));
    std::vector<MediaState> seen;
    {
        QtMediaPlayer p;
        EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), "gstreamer");
        p.onStateChanged([&](MediaState s) { seen.push_back(s); });
        QString why;
        EXPECT_FALSE(p.send(MediaVerb::Play, t.path("none.wav"), false, &why));
        EXPECT_FALSE(why.isEmpty());
        p.send(MediaVerb::Play, t.path("tone.wav"), false, &why);
        // Playing, or a reported failure when nothing can take the sound.
        ASSERT_TRUE(spin([&] { return p.state() != MediaState::Closed; })) << why.toStdString();
        if (p.state() == MediaState::Playing) {
            p.send(MediaVerb::Pause, t.path("tone.wav"), false, &why);
            spin([&] { return p.state() == MediaState::Paused || p.state() == MediaState::Failed; });
        }
        p.send(MediaVerb::Stop, t.path("tone.wav"), false, &why);
        EXPECT_EQ(p.state(), MediaState::Stopped);
        // Playing again after a stop, then leaving while it plays.
        p.send(MediaVerb::Play, t.path("tone.wav"), false, &why);
        spin([&] { return p.state() != MediaState::Stopped; }, 5000);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), MediaState::Stopped) != seen.end());
}
