// The command-line mode: runs a program text headless and writes what the
// picture box shows, the halts and the final state to standard output.
#pragma once

#include <QStringList>

namespace zevra {

// arguments: everything after "--batch". Returns the exit status:
// 0 normal end, 1 an error report was shown, 2 usage error or unreadable file,
// 3 the run did not end within "--timeout SECONDS". "--open FILE" (repeated)
// answers the open dialogs of the run in turn.
int runBatch(const QStringList& arguments);

// Reads a program or text file the way the text box reads it: system code
// page, CR LF or LF line ends (returned with CR LF); "-" reads standard
// input. False, with the reason in `error`, when it cannot be read.
bool readTextFile(const QString& path, QString* text, QString* error);

}  // namespace zevra
