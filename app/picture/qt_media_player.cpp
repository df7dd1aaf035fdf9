/*
 * Plays local files through Qt Multimedia and turns the player's signals into MediaState. send
 * starts a request and returns without waiting for playback; playing, pausing, the natural end and
 * errors come back through the handlers connected in the constructor. State changes go through
 * setState, which drops repeats.
 */
#include "picture/qt_media_player.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace zevra {

// Replaces any value the environment already holds.
void pinMediaBackend() { qputenv("QT_MEDIA_BACKEND", "gstreamer"); }

QtMediaPlayer::QtMediaPlayer() {
    pinMediaBackend();
    player_ = std::make_unique<QMediaPlayer>();
    audio_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(audio_.get());
    // A stopped player counts as Ended only if it was playing and reached the end of the media;
    // other stops are ignored here, and send reports the Stop command itself.
    QObject::connect(player_.get(), &QMediaPlayer::playbackStateChanged, [this](QMediaPlayer::PlaybackState s) {
        if (s == QMediaPlayer::PlayingState) setState(MediaState::Playing);
        else if (s == QMediaPlayer::PausedState) setState(MediaState::Paused);
        else if (state_ == MediaState::Playing && player_->mediaStatus() == QMediaPlayer::EndOfMedia)
            setState(MediaState::Ended);
    });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error, const QString& text) {
        lastError_ = text;
        setState(MediaState::Failed);
    });
}

QtMediaPlayer::~QtMediaPlayer() {
    // Stopped before the pipeline goes, so nothing plays into a dying object.
    QObject::disconnect(player_.get(), nullptr, nullptr, nullptr);
    player_->stop();
    player_->setAudioOutput(nullptr);
}

void QtMediaPlayer::setState(MediaState s) {
    if (s == state_) return;
    state_ = s;
    reportState(s);
}

bool QtMediaPlayer::send(MediaVerb verb, const QString& file, bool /*wait*/, QString* error) {
    if (verb == MediaVerb::Play) {
        // Checked before the player is touched, so a wrong name leaves the current file playing
        // and the state unchanged.
        if (!QFileInfo(file).isFile()) {
            if (error) *error = QStringLiteral("no such file: ") + file;
            return false;
        }
        // The same file keeps its source, so Play after Pause goes on from where it was. After a
        // failure the source is set again for a fresh try.
        if (file != file_ || state_ == MediaState::Failed) {
            file_ = file;
            lastError_.clear();
            player_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
        }
        player_->play();
    } else if (verb == MediaVerb::Pause) {
        player_->pause();
    } else {
        player_->stop();
        setState(MediaState::Stopped);
    }
    // Only errors known by now fail the call; a later one arrives as the Failed state.
    if (!lastError_.isEmpty()) {
        if (error) *error = lastError_;
        return false;
    }
    return true;
}

}  // namespace zevra
