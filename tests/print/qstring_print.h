// Readable QString values in failure messages (the window tests get the
// same from window_support.h).
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
