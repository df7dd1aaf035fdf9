// The long-number commands V+ V- V* V/ and the block commands VZ VC Vz Vc:
// numbers as blocks of limbs of 10^8 in the M memories, each block named by
// the index of its last (least significant) limb in an M memory (kro.h).
#pragma once

#include <cstdint>

namespace kroe {

// DllReg as 32-bit integers from this index on: the work area of V* and V/
// (ints 275..3299, bytes 1100..13199), clear of the slots with a meaning.
constexpr int kScratchInt0 = 275;

// What longNumber did: done, or the letter after V is no long-number
// command (the program runs it); any other result is the error number to
// report at the letter after V.
constexpr int kLongDone = -1;
constexpr int kLongNotMine = -2;

// Runs V`sub` on the memories; L is LReg (LX is cleared by V* and V/),
// scratch the work area above.
int longNumber(uint8_t sub, int32_t* M, double* N, int32_t* L, int32_t* scratch);

}  // namespace kroe
