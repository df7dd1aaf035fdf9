/*
 * Copies an interpreter's state into a RecordedRun that no longer depends on it. recordRun takes X
 * memory from the engine's packed slots through engineXMemory, or from the host's doubles.
 */
#include "compare/run_record.h"

#include <cstring>

#include "interp/interp.h"

namespace zevra {

namespace {
constexpr size_t kX87Bytes = 10;  // one packed 80-bit value per slot
}

long double engineXMemory(const Blocks& b, int index) {
    if (index < 0 || index > kro::kMaxX) return 0;
    long double v = 0;  // the padding bytes beyond the 80 bits stay zero
    // Slots lie 10 bytes apart, so index 2 starts at byte 20; copying bytes avoids an unaligned
    // read.
    std::memcpy(&v, reinterpret_cast<const char*>(b.DllXMem.data()) + kX87Bytes * static_cast<size_t>(index),
                kX87Bytes);
    return v;
}

RecordedRun recordRun(Interp& in, bool engine, const QStringList& printed, const QString& data) {
    // ended keeps its default of true here.
    RecordedRun r;
    Blocks& b = in.b;
    r.interpreter = engine ? QStringLiteral("DLL") : QStringLiteral("VB");
    r.X = b.X();
    r.Y = b.Y();
    r.LX = b.LX();
    // kMaxM is the last valid index, hence the extra element.
    r.M.assign(b.MMem.begin(), b.MMem.begin() + kro::kMaxM + 1);
    r.N.assign(b.NMem.begin(), b.NMem.begin() + kro::kMaxN + 1);
    r.Xm.resize(kro::kMaxX + 1);
    for (int i = 0; i <= kro::kMaxX; ++i)
        r.Xm[static_cast<size_t>(i)] = engine ? static_cast<double>(engineXMemory(b, i)) : b.XMem[static_cast<size_t>(i)];
    r.J = b.JMem;
    r.printed = printed;
    r.data = data;
    if (in.err.ErCd == 10000) r.report = in.TxtM[0].text;
    return r;
}

}  // namespace zevra
