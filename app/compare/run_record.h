// A finished run as plain data: registers, every memory, the printed lines,
// the data text and the error report, as the interpreter left them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zevra {

class Interp;
struct Blocks;

struct RecordedRun {
    QString interpreter;  // "VB" or "DLL"
    double X = 0, Y = 0;
    int32_t LX = 0;
    std::vector<int32_t> M;   // M0..M20050
    std::vector<double> N;    // N0..N2050
    std::vector<double> Xm;   // X0..X1050, the engine's 80-bit ones rounded to double
    std::vector<QString> J;   // J0..J22000
    QStringList printed;      // the lines printed into the picture box
    QString data;             // the whole data text
    QString report;           // the error report, empty without one
    bool ended = true;        // false: stopped because it took too long
};

// The engine keeps X memory `index` (0..1050) as an 80-bit value in DllXMem.
long double engineXMemory(const Blocks& b, int index);

// The state `in` holds after a run on the engine (`engine`) or the host.
RecordedRun recordRun(Interp& in, bool engine, const QStringList& printed, const QString& data);

}  // namespace zevra
