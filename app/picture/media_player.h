// The media player of the calculation window: what the program asks of the
// platform's media command interface (open a file, play, pause, stop, ask
// the state), as a small interface with the command texts it stands for.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zevra {

enum class MediaVerb { Play, Pause, Stop };

// The command text of a request: "Play " + file (+ " Wait"), "Pause " + file,
// "Stop " + file.
QString mediaCommandText(MediaVerb verb, const QString& file, bool wait = false);

enum class MediaState { Closed, Playing, Paused, Stopped, Ended, Failed };

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // Sends one command. Plays without waiting even when `wait` is set: the
    // window keeps running while a file plays. False with a reason when the
    // command could not be carried out (no such file, no player for it).
    virtual bool send(MediaVerb verb, const QString& file, bool wait, QString* error) = 0;
    virtual MediaState state() const = 0;
    // Called on the user-interface thread whenever the state changes.
    void onStateChanged(std::function<void(MediaState)> f) { stateChanged_ = std::move(f); }

protected:
    void reportState(MediaState s) {
        if (stateChanged_) stateChanged_(s);
    }

private:
    std::function<void(MediaState)> stateChanged_;
};

// Records the command texts in order and follows them with the state a
// player would take; for tests.
class RecordingMediaPlayer : public MediaPlayer {
public:
    bool send(MediaVerb verb, const QString& file, bool wait, QString* error) override;
    MediaState state() const override { return state_; }
    QStringList commands;
    bool failNext = false;  // the next command fails with "refused"

private:
    MediaState state_ = MediaState::Closed;
};

}  // namespace zevra
