// The media player on Qt Multimedia, with the GStreamer backend: the other
// backend of this Qt aborts the process when there is no audio device, and
// no audio device is a normal condition for this program.
#pragma once

#include <memory>

#include "picture/media_player.h"

class QMediaPlayer;
class QAudioOutput;

namespace zevra {

// Selects the GStreamer media backend for this process. Must run before
// the first media object is made (the backend is chosen then, once).
void pinMediaBackend();

class QtMediaPlayer : public MediaPlayer {
public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;
    bool send(MediaVerb verb, const QString& file, bool wait, QString* error) override;
    MediaState state() const override { return state_; }
    // The last error the backend reported, empty when none.
    QString lastError() const { return lastError_; }

private:
    void setState(MediaState s);
    std::unique_ptr<QAudioOutput> audio_;
    std::unique_ptr<QMediaPlayer> player_;
    QString file_;
    QString lastError_;
    MediaState state_ = MediaState::Closed;
};

}  // namespace zevra
