// Who owns a file the programs put in place, and with which bits: the one
// rule for every replaced and every new file. A replaced file keeps the group
// and mode of the file it replaces and, where the host allows, its owner; it
// is replaced only where the board keeps its access. A new file takes its
// group from its directory and its bits from a file of its kind beside it.
#pragma once

#include <cstdint>
#include <optional>

#include "os/file_system.h"
#include "os/process_context.h"

namespace zenta {

struct FileOwner {
    // What to set on the new file, in this order (an owner change clears
    // the set-user-ID bit, so the mode comes last); unset: as created.
    std::optional<std::uint32_t> owner;
    std::optional<std::uint32_t> group;
    std::optional<std::uint32_t> mode;
    bool owner_changed = false;  // replaced, but the old owner could not be kept
    bool refused = false;        // the old file's owner cannot be kept, nor its access
};

// For replacing `old` (a regular file): its group and mode, and its owner
// where the host allows (a run as root always, or as the file's own user).
// Where the owner cannot be kept (a run as `zenta` on a file of `bbs`), the
// file is replaced only when the run's user could write the old one through
// its group or its mode bits: the new file is then the run's user's
// (`owner_changed`, for a notice); otherwise it is `refused` (the caller
// names its owner).
//
// When `old` is missing, for a new file in directory `dir`: the directory's
// group (where the run may give it), the run's user as owner (a run as
// root: the directory's owner) and the bits `mode_if_new` (a file of its
// kind beside it), else what its create gave (0666 less the umask).
FileOwner owner_for(const host::EntryInfo& old, const host::EntryInfo& dir,
                    std::optional<std::uint32_t> mode_if_new, const host::RunUser& user);

// Sets what `owner_for` decided on the open new file: owner and group
// first, then the mode, on the descriptor.
void apply_owner(host::HostFile& file, const FileOwner& owner);

}  // namespace zenta
