// Where a new version of a file is written before it is put in place, and the
// clean-up of what a stopped run left. A temporary lives in a directory of
// the run's own inside the target's directory (".zenta-run" and a number,
// made with mode 0700, held open and locked while the run uses it), under the
// target's name. No other user can reach a name in it, so nobody can swap the
// new file for a symlink or another file between its write and its rename; it
// is put in place from that directory's descriptor.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_system.h"
#include "os/process_context.h"

namespace zenta {

inline constexpr int kTempAttempts = 1000;
inline constexpr std::string_view kPrivateDirStem = ".zenta-run";

struct Temporary {
    std::unique_ptr<host::HostDir> target_dir;  // the directory the target is in
    std::string target_name;                    // the target's last name
    std::unique_ptr<host::HostDir> dir;         // the run's own, inside target_dir
    std::string dir_name;                       // its name in target_dir
    std::unique_ptr<host::HostFile> handle;     // target_name in dir, until given away
    // While a backup is made, the old file's second name in dir: the backup's.
    std::string old_name;

    std::string target_path() const { return host::join_path(target_dir->path(), target_name); }
    std::string path_of(std::string_view name) const { return host::join_path(dir->path(), name); }
};

// A new, empty file for `target`, in a private directory made for it in the
// target's directory (`target_dir`, held, for `target_name`). The directory's
// numbers are taken from `counter` on (a name already there is passed over);
// after kTempAttempts names taken it throws the make's 58, and any other
// failure as it came.
Temporary make_temporary(host::FileSystem& fs, std::unique_ptr<host::HostDir> target_dir,
                         std::string target_name, unsigned& counter);

// Removes the temporary's names (both, while a backup is made) and its
// directory, quietly: failures are passed over.
void discard_temporary(host::FileSystem& fs, Temporary& temp) noexcept;

bool is_private_dir_name(std::string_view name);
bool is_temporary_name(std::string_view name);  // the earlier ".NAME.newN"

// Either form of leftover name.
bool is_leftover_name(std::string_view name);

// Removes from `dir` only what a stopped run of these programs left: a
// private directory of exactly that name form, owned by the run's user, that
// no live run holds locked, with what is in it; and a file of the earlier
// form "." + name + ".new" + digits that is a regular file of the run's user
// with one link and no lock held on it. Nothing else is touched: another
// user's file, a symlink, a caller's ".readme.new3" in a file area of another
// owner. Each removal is told by `tell` with its host path. `names`: the
// names in `dir` that is_leftover_name takes (from a listing the caller has).
void clean_leftovers(host::FileSystem& fs, const std::string& dir,
                     const std::vector<std::string>& names, const host::RunUser& user,
                     const std::function<void(const std::string& host_path)>& tell) noexcept;

}  // namespace zenta
