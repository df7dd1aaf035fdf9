/*
 * Turns a command line into a running program in two steps. launchRequestFor splits the line and
 * takes the first word as the program and the rest as its arguments; startProgram then launches
 * such a request detached. The splitter walks the line once with the open quote as its state and
 * refuses a malformed line as a whole, so no request is built from half of one.
 */
#include "common/process_launch.h"

#include <QProcess>

namespace zevra {

WindowStyle windowStyleForLayout(int layout) {
    if (layout == 1) return WindowStyle::Minimised;
    if (layout >= 2 && layout <= 4) return WindowStyle::Maximised;
    return WindowStyle::Normal;
}

std::optional<QStringList> splitCommandLine(const QString& line) {
    QStringList words;
    QString word;
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        switch (quote) {
            case Quote::Single:
                if (c == QChar('\'')) quote = Quote::None;
                else word += c;
                continue;
            case Quote::Double:
                // Inside double quotes the backslash is dropped only before one of the four listed
                // characters: "a\$b" gives a$b, while "a\nb" keeps its backslash.
                if (c == QChar('"')) {
                    quote = Quote::None;
                } else if (c == QChar('\\') && i + 1 < line.size() &&
                           QStringLiteral("\"\\$`").contains(line[i + 1])) {
                    word += line[++i];
                } else {
                    word += c;
                }
                continue;
            case Quote::None: break;
        }
        if (c == QChar(' ') || c == QChar('\t') || c == QChar('\r') || c == QChar('\n')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quotes are looked at, so a pair of quotes with nothing between them still
        // makes an empty word.
        inWord = true;
        if (c == QChar('\'')) {
            quote = Quote::Single;
        } else if (c == QChar('"')) {
            quote = Quote::Double;
        } else if (c == QChar('\\')) {
            if (i + 1 >= line.size()) return std::nullopt;
            word += line[++i];
        } else {
            word += c;
        }
    }
    if (quote != Quote::None) return std::nullopt;
    if (inWord) words << word;
    if (words.isEmpty()) return std::nullopt;
    return words;
}

std::optional<LaunchRequest> launchRequestFor(const QString& commandLine, WindowStyle style) {
    const auto words = splitCommandLine(commandLine);
    if (!words) return std::nullopt;
    // front() is valid because a successful split holds at least one word.
    return LaunchRequest{words->front(), words->mid(1), style};
}

bool startProgram(const LaunchRequest& request, QString* error) {
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    // The program reads end of file at once instead of sharing this program's input.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached()) return true;
    if (error) *error = request.program + ": " + process.errorString();
    return false;
}

}  // namespace zevra
