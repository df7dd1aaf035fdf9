// The memory commands N, n, M, m, X, x and the memory clear.
#pragma once

namespace zevra {
class Interp;

void Mmry(Interp& in);     // PgCh holds the command letter
void MmryINI(Interp& in);  // erases M, N, X (both stores) and J

}  // namespace zevra
