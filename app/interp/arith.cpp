#include "interp/arith.h"

#include "interp/interp.h"

namespace zevra {

void F4Tr(Interp& in) { in.fail(QString(in.run.PgCh), "ErMsg", "F4Tr"); }
void F4XD(Interp&) {}
void F4PM(Interp&) {}
void Cnt4(Interp& in) { in.fail(QString(in.run.PgCh), "ErMsg", "Cnt4"); }

}  // namespace zevra
