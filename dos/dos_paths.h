// DOS paths ("C:\BBS\FILES\A\XFERFILE.DAT") turned into host paths: the only
// place that knows where the board's files live on the host. Drives come from
// `ZENTA_DRIVES` ("C=/srv/bbs;D=/mnt/cdrom"); each name is matched in its
// directory without regard to case, from listings cached per directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dos/name_table.h"
#include "os/file_system.h"
#include "os/file_system_wrapper.h"

namespace zenta::host {

// The drives of ZENTA_DRIVES; a path on a letter with no entry is 68.
struct DriveMap {
    std::map<char, std::string> drives;  // upper-case letter -> host directory
    std::string text;                    // ZENTA_DRIVES as given
    std::vector<std::string> malformed;  // entries that are no LETTER=DIRECTORY

    // Parses the ZENTA_DRIVES text; malformed entries are passed over (and
    // kept in `malformed`, for the failure of a drive they leave unmapped).
    static DriveMap parse(std::string_view text);
    // What a failure of a path on `letter`'s drive likely comes from: the
    // drive map as given and its malformed entries, or, for a mapped drive,
    // a host directory that does not exist. Empty when nothing is amiss.
    std::string cause_for(char letter, FileSystem& fs) const;
};

class DosPaths {
public:
    DosPaths(FileSystem& fs, DriveMap drives, std::string current_dir);
    // Its file system refers back to it, so it stays where it was made.
    DosPaths(const DosPaths&) = delete;
    DosPaths& operator=(const DosPaths&) = delete;

    // The host path for a DOS path. A path without a drive starts at the
    // current directory, "\..." at the root of the current drive. "\" and
    // "/" separate names; a name's trailing blanks are dropped, as DOS drops
    // them. Each name is matched in its directory without regard to case: an
    // exact match wins, else the first in byte order; a name found in no
    // case is used as spelled. Throws 68 for an unmapped drive, 64 for a path
    // holding a wildcard or an empty text where a name must be, and 64 for a
    // host path longer than kMaxHostPath.
    std::string to_host(std::string_view dos_path);
    // to_host with the last name as given rather than matched: what the
    // directory holds under that very name, when it holds it, to_host gives
    // too (its exact spelling wins), without the lookup. Made in `into`,
    // whose buffer is used again (a path is made for every listed file).
    // Gives the length of the host directory the path starts with, where
    // the path names a file of a directory, else npos.
    std::size_t to_host_as_given(std::string_view dos_path, std::string& into);

    // Host paths of the existing files (not directories) that a DOS pattern
    // with "?" and "*" in its last name matches, in byte order. A pattern
    // ending in ":" or "\" means every file of that drive or directory.
    // A directory on the way that does not exist throws 76.
    std::vector<std::string> matching(std::string_view dos_pattern);

    // Lists the directory `dos_dir` names ahead of its use, on a thread of
    // its own where the file system allows it; does nothing when it is
    // listed already, or cannot be found now.
    void list_ahead(std::string_view dos_dir);

    // The names of host directory `host_dir` that `keep` takes, from its
    // cached listing (listed now when it is not cached), in no particular
    // order. A look over a section's directory the run has already listed
    // costs no second listing of tens of thousands of names. Throws what
    // listing the directory gave.
    template <typename Keep>
    std::vector<std::string> names_in(const std::string& host_dir, Keep&& keep) {
        const Listing& listed = listing(host_dir);
        if (listed.failure) throw BoardError(*listed.failure);
        std::vector<std::string> kept;
        listed.names.for_each([&](std::string_view name) {
            if (keep(name)) kept.emplace_back(name);
        });
        return kept;
    }

    // The file system seen through the listing cache (about kListingBudget
    // names in all, those used longest ago going first): what the program
    // creates, renames, links or removes through it keeps the cache true.
    FileSystem& fs() { return observed_; }

    const std::string& current_dir() const { return current_dir_; }

    // DriveMap::cause_for of the mapped drive that holds `host_path`; empty
    // for a path on no mapped drive.
    std::string drive_cause(const std::string& host_path);

    // The longest host path a DOS path may resolve to (the host's PATH_MAX);
    // a longer one is refused with 64, as the host would refuse it.
    static constexpr std::size_t kMaxHostPath = 4096;
    // Names the cache holds before it lets the listings used longest ago go.
    static constexpr std::size_t kListingBudget = 8192;
    // Directories listed now, and the names they hold (for tests and benches).
    std::size_t cached_listings() const { return listings_.size(); }
    std::size_t cached_names() const;

private:
    // Forwards every operation and tells the cache of each entry made,
    // renamed, linked or removed, once the operation has succeeded.
    class Observed final : public FileSystemWrapper {
    public:
        Observed(FileSystem& inner, DosPaths& paths) : FileSystemWrapper(inner), paths_(paths) {}
        std::unique_ptr<HostFile> open(const std::string& path, const Opening& how,
                                       HostDir* in = nullptr) override;
        // A length changes no listing: the inner one's, with no handle made.
        std::optional<std::uint64_t> length_of(const std::string& path,
                                               HostDir* in = nullptr) override {
            return inner().length_of(path, in);
        }
        void remove(const std::string& path) override;
        void rename(const std::string& from, const std::string& to) override;
        void make_dir(const std::string& path, std::uint32_t mode = 0777) override;
        std::unique_ptr<HostDir> make_private_dir(HostDir& in, const std::string& name) override;
        void place(HostDir& from, const std::string& from_name, HostDir& to,
                   const std::string& to_name, Placement how) override;
        void remove_in(HostDir& in, const std::string& name, EntryKind kind) override;

    private:
        DosPaths& paths_;
    };

    // Keeps the listing cache true after an entry was created (true) or
    // removed through `fs()`. Never throws: when the change cannot be
    // recorded, the cached listings go and are read afresh.
    void note(bool created, const std::string& host_path) noexcept;
    // The change put into the listing of its directory, if one is cached,
    // and into the changes of a listing being read ahead.
    void apply(bool created, const std::string& host_path);

    // One host directory's names, listed once and looked up without regard
    // to case in constant time.
    struct Listing {
        std::optional<Failure> failure;  // why the directory could not be listed
        NameTable names;
        std::uint64_t last_use = 0;  // the cache's clock when it was last looked at
    };
    // A directory being listed ahead, and the names the program created (true)
    // or removed in it since that began, in order.
    struct Ahead {
        std::future<NameTable> names;
        std::vector<std::pair<bool, std::string>> changes;
    };
    // A DOS directory text resolved: its host directory and that one's listing.
    struct Directory {
        std::string dos;
        std::string host;
        Listing* listing = nullptr;
    };
    // Where a DOS path starts on the host, what ".." cannot climb above, and
    // the names that follow.
    struct Start {
        std::string dir;
        std::string root;
        std::string_view rest;
    };

    // Makes the host path in `into`; gives what to_host_as_given gives.
    std::size_t resolve(std::string_view dos_path, bool match_last_name, std::string& into);
    Listing& listing(const std::string& host_dir);
    // Room for one more listing: the ones used longest ago go until the rest
    // hold at most kListingBudget names.
    void make_room();
    // A listing changed or went: the directory resolved last is worked out
    // again.
    void forget_directories() { latest_directory_.reset(); }
    // Walks `dos_dir` and keeps it as the directory resolved last.
    const Directory& directory(std::string_view dos_dir);
    Start start_of(std::string_view dos_path) const;
    // Walks the names of `rest` from `dir`, each matched against its directory.
    std::string walk(std::string dir, const std::string& root, std::string_view rest);
    // `name` as it is spelled in `dir` (exact, else first in any case, else as
    // given); the view is into the listing or into `name`.
    std::string_view spelled(const std::string& dir, std::string_view name);
    static std::string_view spelled(const Listing& names, std::string_view name);

    FileSystem& fs_;
    Observed observed_;
    DriveMap drives_;  // host directories made absolute and normal
    std::string current_dir_;
    std::optional<char> current_drive_;  // the drive whose directory holds current_dir_
    std::string current_root_;           // that drive's directory, else "/"
    std::unordered_map<std::string, Listing> listings_;
    std::unordered_map<std::string, Ahead> ahead_;
    std::uint64_t use_clock_ = 0;
    // The directory resolved last, or none.
    std::optional<Directory> latest_directory_;
};

// Case-insensitive match of one name against a pattern with "?" and "*".
bool wildcard_match(std::string_view pattern, std::string_view name);

// The DOS path of `name` in the directory `dir` ("C:\BBS" and "INDEX.MSB"
// give "C:\BBS\INDEX.MSB"), made in one allocation of its size: a directory
// from a settings line of megabytes is copied once, not twice over.
std::string dos_join(std::string_view dir, std::string_view name);
// The same into `path`, whose buffer is used again (the path of every
// listed file of a section is made so).
void dos_join_into(std::string_view dir, std::string_view name, std::string& path);

// The drive letter a DOS path names ("c:\X" gives 'C'), upper case; 0 when
// it names none.
char drive_letter(std::string_view dos_path);

}  // namespace zenta::host
