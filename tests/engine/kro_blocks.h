// The thirteen blocks of an engine call as vectors of their sizes, shared by
// the engine tests and the fuzz targets.
#pragma once

#include <cstdint>
#include <vector>

#include "kro.h"

namespace kt {

struct BlockVectors {
    std::vector<int32_t> LReg = std::vector<int32_t>(kro::kLRegSize);
    std::vector<int32_t> DllCtl = std::vector<int32_t>(kro::kDllCtlSize);
    std::vector<int32_t> DllRtnStk = std::vector<int32_t>(kro::kDllRtnStkSize);
    std::vector<int32_t> DllEr = std::vector<int32_t>(kro::kDllErSize);
    std::vector<int32_t> DllLblTbl = std::vector<int32_t>(kro::kDllLblTblSize);
    std::vector<int32_t> MMem = std::vector<int32_t>(kro::kMMemSize);
    std::vector<int32_t> DllReg = std::vector<int32_t>(kro::kDllRegInts);
    std::vector<int32_t> DllXMem = std::vector<int32_t>(kro::kDllXMemInts);
    std::vector<double> NMem = std::vector<double>(kro::kNMemSize);
    std::vector<double> GrfPrm = std::vector<double>(kro::kGrfPrmSize);
    std::vector<double> DReg = std::vector<double>(kro::kDRegSize);
    std::vector<uint8_t> bytes;  // the program text and its padding
};

}  // namespace kt
