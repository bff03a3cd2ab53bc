/*
 * Builds the board's path translator afresh on each call from the environment the host holds.
 */
#include "host/host.h"

namespace zenta::host {

DosPaths board_paths(const Host& host, FileSystem& fs) {
    const auto drives = host.env.find("ZENTA_DRIVES");
    return DosPaths(fs, DriveMap::parse(drives == host.env.end() ? "" : drives->second),
                    host.current_dir);
}

}  // namespace zenta::host
