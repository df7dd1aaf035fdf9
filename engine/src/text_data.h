// The commands off the numeric path that work on the program text itself:
// the label scan, the data read U and the text write u.
#pragma once

#include <cstdint>

#include "x87.h"

namespace kroe {

// The program bytes of a call: characters 0..last, zeros after them, and
// the label table built from them.
struct ProgramText {
    uint8_t* b;
    int64_t last;
    int32_t* LT;
};

// An error found by one of the commands: its number, the index it is
// reported at and the index of the command character.
struct TextFailure {
    int error = -1;  // -1: none
    int64_t at = 0;
    int64_t cmd = 0;
    explicit operator bool() const { return error >= 0; }
};

// Rebuilds the label table: entry n is the index of the last digit of
// ":Ln", up to the "::" that closes the label area.
TextFailure labelScan(const ProgramText& t);

// U s K t at cmdIdx: the numbers after the label named by X into the
// memories s..t of kind K (m, n, x: s and t taken from N memories). pos
// ends on the command's last digit.
TextFailure dataRead(const ProgramText& t, int64_t cmdIdx, ld X, int32_t* M, double* N, uint8_t* XM,
                     int64_t& pos);

// u; at cmdIdx: the text to the line end written over the text after the
// label named by X. pos ends on the line end.
TextFailure textWrite(const ProgramText& t, int64_t cmdIdx, ld X, int64_t& pos);

}  // namespace kroe
