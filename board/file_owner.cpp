/*
 * Decides the owner, group and mode of a new file from the entry it replaces, its directory and
 * the run's user, then sets them on the open handle. The decision changes nothing on disk, and a
 * caller must look at `refused` before applying it, since apply_owner does not.
 */
#include "board/file_owner.h"

namespace zenta {

namespace {

constexpr std::uint32_t kGroupWrite = 020;
constexpr std::uint32_t kOtherWrite = 002;

}  // namespace

FileOwner owner_for(const host::EntryInfo& old, const host::EntryInfo& dir,
                    std::optional<std::uint32_t> mode_if_new, const host::RunUser& user) {
    FileOwner owner;
    if (old.kind != host::EntryKind::File) {
        if (user.is_root()) {
            owner.owner = dir.owner;
            owner.group = dir.group;
        } else if (user.in_group(dir.group)) {
            owner.group = dir.group;
        }
        owner.mode = mode_if_new;
        return owner;
    }
    owner.mode = old.mode;
    if (user.is_root() || user.user == old.owner) {
        owner.owner = old.owner;
        // An owner who is not root can give a file only to a group it belongs to; otherwise the
        // group stays as created.
        if (user.is_root() || user.in_group(old.group)) owner.group = old.group;
        return owner;
    }
    // Mode 0664 passes here for a member of the group, 0644 does not.
    const bool through_group = user.in_group(old.group) && (old.mode & kGroupWrite) != 0;
    const bool through_mode = (old.mode & kOtherWrite) != 0;
    if (!through_group && !through_mode) {
        owner.refused = true;
        return owner;
    }
    if (user.in_group(old.group)) owner.group = old.group;
    owner.owner_changed = true;
    return owner;
}

void apply_owner(host::HostFile& file, const FileOwner& owner) {
    if (owner.owner || owner.group) {
        // -1 leaves an id as it is (fchown).
        constexpr auto kKeep = static_cast<std::uint32_t>(-1);
        file.set_owner(owner.owner.value_or(kKeep), owner.group.value_or(kKeep));
    }
    if (owner.mode) file.set_mode(*owner.mode);
}

}  // namespace zenta
