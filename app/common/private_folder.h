// The temporary folder of this user alone. The work files have fixed names
// and closing deletes "*Temp*.*" in the temporary folder, so a folder that
// other users or programs share would let their files be clobbered or
// deleted, or a planted link be followed.
#pragma once

#include <QString>

namespace zevra {

// $XDG_RUNTIME_DIR/zevrawq, else ~/.cache/zevrawq/tmp, made on first use
// with access for the owner alone (0700), with a trailing "/". A place that
// exists as a link or belongs to someone else is not used.
QString privateTempFolder();

}  // namespace zevra
