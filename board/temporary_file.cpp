#include "board/temporary_file.h"

#include <utility>

#include "base/error.h"

namespace zenta {

namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A removal that fails is tried once more (a moment's failure of the host
// then leaves nothing behind), then passed over.
void remove_quietly(host::FileSystem& fs, host::HostDir& in, const std::string& name,
                    host::EntryKind kind) noexcept {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            fs.remove_in(in, name, kind);
            return;
        } catch (const BoardError& e) {
            if (e.code() == ErrorCode::FileNotFound) return;
        } catch (...) {
            return;
        }
    }
}

// Empties a private directory held and locked by this run, then removes it.
void remove_private(host::FileSystem& fs, host::HostDir& in, host::HostDir& dir,
                    const std::string& name) noexcept {
    try {
        // Only this run's user can have put names in it (mode 0700).
        for (const std::string& entry : fs.list(dir.path())) {
            remove_quietly(fs, dir, entry, host::EntryKind::File);
        }
    } catch (...) {
    }
    remove_quietly(fs, in, name, host::EntryKind::Directory);
}

}  // namespace

Temporary make_temporary(host::FileSystem& fs, std::unique_ptr<host::HostDir> target_dir,
                         std::string target_name, unsigned& counter) {
    Temporary temp;
    temp.target_dir = std::move(target_dir);
    temp.target_name = std::move(target_name);
    for (int attempt = 1;; ++attempt) {
        temp.dir_name = std::string(kPrivateDirStem) + std::to_string(++counter);
        try {
            temp.dir = fs.make_private_dir(*temp.target_dir, temp.dir_name);
            break;
        } catch (const BoardError& e) {
            if (e.code() != ErrorCode::FileExists || attempt >= kTempAttempts) throw;
        }
    }
    // Opened in the directory held, never by its path: another user who can
    // rename entries beside it cannot make the open land elsewhere.
    try {
        temp.handle = fs.open(temp.path_of(temp.target_name),
                              {host::Access::ReadWrite, host::Creation::CreateNew}, temp.dir.get());
    } catch (...) {
        discard_temporary(fs, temp);
        throw;
    }
    return temp;
}

void discard_temporary(host::FileSystem& fs, Temporary& temp) noexcept {
    temp.handle.reset();
    if (!temp.dir) return;
    remove_quietly(fs, *temp.dir, temp.target_name, host::EntryKind::File);
    if (!temp.old_name.empty()) remove_quietly(fs, *temp.dir, temp.old_name, host::EntryKind::File);
    temp.dir.reset();  // its lock goes with it, then the name
    remove_quietly(fs, *temp.target_dir, temp.dir_name, host::EntryKind::Directory);
}

bool is_private_dir_name(std::string_view name) {
    return name.starts_with(kPrivateDirStem) && all_digits(name.substr(kPrivateDirStem.size()));
}

bool is_temporary_name(std::string_view name) {
    // Asked of every name of a listed directory: most start with no dot.
    if (!name.starts_with('.')) return false;
    const std::size_t suffix = name.rfind(".new");
    if (suffix == std::string_view::npos || suffix < 2) return false;
    return all_digits(name.substr(suffix + 4));
}

bool is_leftover_name(std::string_view name) {
    return is_private_dir_name(name) || is_temporary_name(name);
}

void clean_leftovers(host::FileSystem& fs, const std::string& dir,
                     const std::vector<std::string>& names, const host::RunUser& user,
                     const std::function<void(const std::string& host_path)>& tell) noexcept {
    // Only a matter of tidiness: a directory that cannot be listed, or a
    // leftover that cannot be had, stays as it is.
    try {
        const std::unique_ptr<host::HostDir> held = fs.open_dir(dir);
        for (const std::string& name : names) {
            const bool private_dir = is_private_dir_name(name);
            if (!private_dir && !is_temporary_name(name)) continue;
            const std::string path = host::join_path(dir, name);
            try {
                if (private_dir) {
                    // Not the run's user's, or a live run's: take_private_dir says no.
                    const std::unique_ptr<host::HostDir> stale = fs.take_private_dir(*held, name);
                    if (!stale) continue;
                    remove_private(fs, *held, *stale, name);
                } else {
                    const host::EntryInfo info = fs.entry_in(*held, name);
                    if (info.kind != host::EntryKind::File || info.owner != user.user ||
                        info.links != 1) {
                        continue;
                    }
                    const std::unique_ptr<host::HostLock> lock =
                        fs.lock(path, host::LockMode::Exclusive);
                    if (!lock) continue;  // its run is still at work
                    fs.remove_in(*held, name, host::EntryKind::File);
                }
                if (tell) tell(path);
            } catch (const BoardError&) {
            }
        }
    } catch (...) {
    }
}

}  // namespace zenta
