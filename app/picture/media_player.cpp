/*
 * Turns each request into its command text, records the text and moves to the state a player would
 * reach, so calling code can run without sound or real files.
 */
#include "picture/media_player.h"

namespace zevra {

QString mediaCommandText(MediaVerb verb, const QString& file, bool wait) {
    switch (verb) {
        case MediaVerb::Play: return "Play " + file + (wait ? QStringLiteral(" Wait") : QString());
        case MediaVerb::Pause: return "Pause " + file;
        case MediaVerb::Stop: return "Stop " + file;
    }
    return QString();
}

bool RecordingMediaPlayer::send(MediaVerb verb, const QString& file, bool wait, QString* error) {
    commands << mediaCommandText(verb, file, wait);
    // The flag clears itself before the state is reported, so a handler that sends again gets a
    // normal result. The text is already recorded, so refused commands count too.
    if (failNext) {
        failNext = false;
        if (error) *error = QStringLiteral("refused");
        state_ = MediaState::Failed;
        reportState(state_);
        return false;
    }
    state_ = verb == MediaVerb::Play ? MediaState::Playing : verb == MediaVerb::Pause ? MediaState::Paused
                                                                                       : MediaState::Stopped;
    reportState(state_);
    return true;
}

}  // namespace zevra
