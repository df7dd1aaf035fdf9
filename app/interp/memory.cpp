#include "interp/memory.h"

#include "interp/interp.h"

namespace zevra {

void Mmry(Interp& in) { in.fail(QStringLiteral("M_"), "ErMsg", "Mmry"); }

void MmryINI(Interp& in) {
    in.b.MMem.fill(0);
    in.b.NMem.fill(0);
    in.b.XMem.fill(0);
    in.b.DllXMem.fill(0);
    for (QString& j : in.b.JMem) j.clear();
    in.host.setLabel(2, QStringLiteral("メモリ( N, M, X, J )を消去"));
}

}  // namespace zevra
