// Names of the print window's controls that its parts share.
#pragma once

namespace zevra::printwin {

// The header and footer labels: header left, centre, right, footer left, centre, right.
inline constexpr const char* kHeaderLabels[] = {"LUL", "LUC", "LUR", "LDL", "LDC", "LDR"};

}  // namespace zevra::printwin
