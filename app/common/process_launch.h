// Starting an external program. The command line is split into the program
// and its arguments the way a POSIX shell splits words, and the program is
// started directly: no shell ever sees the line, so a file name in it can
// not run a command.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zevra {

enum class WindowStyle { Normal, Minimised, Maximised };

// The window style of a layout digit: 1 minimised, 2..4 maximised, anything
// else (also no digit, -1) normal; each with the focus.
WindowStyle windowStyleForLayout(int layout);

struct LaunchRequest {
    QString program;
    QStringList arguments;
    WindowStyle style = WindowStyle::Normal;
};

// Word splitting: blanks and tabs separate words; '...' keeps everything
// literally; "..." keeps everything except that a backslash escapes
// " \ $ and `; outside quotes a backslash takes the next character
// literally. nullopt for an unterminated quote, a trailing backslash or a
// line without any word.
std::optional<QStringList> splitCommandLine(const QString& line);

std::optional<LaunchRequest> launchRequestFor(const QString& commandLine, WindowStyle style);

// Starts the program detached from this one. The desktop gives a starter
// no general way to choose the first window state of another program, so
// the style is carried in the request but not applied here. False with a
// reason when the program could not be started.
bool startProgram(const LaunchRequest& request, QString* error);

}  // namespace zevra
