// Registers, memories and the engine blocks: allocated once, at their fixed
// sizes, for the life of the process, and shared by both interpreters.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "kro.h"

namespace zevra {

inline constexpr int kMaxJ = 22000;  // string memories J0..J22000 (host only)

struct Blocks {
    // Shared with the engine (the M and N memories are the same for both).
    std::array<int32_t, kro::kLRegSize> LReg{};
    std::array<int32_t, kro::kDllCtlSize> DllCtl{};
    std::array<int32_t, kro::kDllRtnStkSize> DllRtnStk{};
    std::array<int32_t, kro::kDllErSize> DllEr{};
    std::array<int32_t, kro::kDllLblTblSize> DllLblTbl{};
    std::array<int32_t, kro::kMMemSize> MMem{};
    std::array<int32_t, kro::kDllRegInts> DllReg{};
    std::array<int32_t, kro::kDllXMemInts> DllXMem{};
    std::array<double, kro::kNMemSize> NMem{};
    std::array<double, kro::kGrfPrmSize> GrfPrm{};
    std::array<double, kro::kDRegSize> DReg{};
    std::vector<uint8_t> PgByt;   // program text as bytes, text length + 100
    std::vector<uint8_t> GrfByt;  // graph section text as bytes

    // The host's own X memories (doubles); the engine keeps its 80-bit ones
    // in DllXMem.
    std::array<double, kro::kMaxX + 1> XMem{};

    // String memories J0..kMaxJ.
    std::vector<QString> JMem = std::vector<QString>(kMaxJ + 1);

    double& X() { return DReg[kro::kRegX]; }
    double& Y() { return DReg[kro::kRegY]; }
    double& SX() { return DReg[kro::kRegSX]; }
    int32_t& LX() { return LReg[kro::kLX]; }
};

}  // namespace zevra
