#include "interp/flow.h"

#include "interp/interp.h"

namespace zevra {

bool LblTr(Interp& in) {
    in.run.LblTrSw = 1;
    return true;
}
void Cnt1(Interp& in) { in.fail("G_", "ErMsg", "Cnt1"); }
void Rtn(Interp& in) { in.fail(QStringLiteral("Return先がない"), "ErMsg", "FXPG"); }
void CntL(Interp& in) { in.fail("L_", "ErMsg", "CntL"); }
void CntZ(Interp& in) { in.fail("Z_", "ErMsg", "CntZ"); }
void URc(Interp& in) { in.fail("U__", "ErMsg", "URc"); }
void label(Interp&) {}
bool NTrInt(Interp&) { return false; }

}  // namespace zevra
