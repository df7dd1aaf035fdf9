// Operators "+", "-", "*", "/", "=" and brackets.
#pragma once

namespace zevra {
class Interp;

void F4Tr(Interp& in);  // PgCh is "+", "-", "*", "/" or "="
void F4XD(Interp& in);  // completes a pending "*" or "/": X = Y op X
void F4PM(Interp& in);  // completes a pending "+" or "-": X = SX op X
void Cnt4(Interp& in);  // PgCh is "[", "(", "]" or ")"

}  // namespace zevra
