// The temporary file a replacement is written into before it is renamed
// over its target, beside it in the same directory.
//
// Its name is a dot, the target's name, ".new" and a number
// (".XFERFILE.DAT.new3"): no DOS name of the board looks like this, so a
// temporary is never taken for a board file, and `is_temporary_name` tells
// one left behind by a run that stopped. `create_temporary_beside` creates a
// new, empty one, taking the numbers from `counter` on (a name already
// there is passed over); after kTempAttempts names taken it throws the
// create's 58, and any other failure of the create as it came.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/file_system.h"

namespace zenta {

inline constexpr int kTempAttempts = 1000;

struct Temporary {
    std::string path;
    std::unique_ptr<host::HostFile> handle;
};

Temporary create_temporary_beside(host::FileSystem& fs, const std::string& target,
                                  unsigned& counter);

bool is_temporary_name(std::string_view name);

}  // namespace zenta
