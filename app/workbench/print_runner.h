// Printing from the command line: "--print OUT.pdf FILE" prints the text
// file FILE to the PDF file OUT.pdf, "--printer FILE" to the system's print
// queue, both with the print settings of the configuration file, headless.
#pragma once

#include <QStringList>

namespace zevra {

// `arguments` without the program name and without "--ini FILE". Returns
// the exit status: 0 printed, 1 refused or failed (the reason on stderr),
// 2 bad arguments.
int runPrintCommand(const QStringList& arguments);

// True when the arguments ask for printing.
bool isPrintCommand(const QStringList& arguments);

}  // namespace zevra
