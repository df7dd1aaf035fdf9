// The engine entry. The interpreter arrives with its own issue; until then
// every call reports that the run reached the end of its text.
#include "kro.h"

extern "C" KRO_EXPORT int32_t SbDl(int32_t, int32_t*, int32_t* DllCtl, int32_t*, int32_t*,
                                   int32_t*, int32_t*, int32_t*, int32_t*, double*, double*,
                                   double*, uint8_t*) {
    DllCtl[kro::kCtlEntryCode] = 0;
    return kro::kRetTextEnd;
}
