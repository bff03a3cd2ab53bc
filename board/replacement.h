// A replacement: a new version of a board file, written beside it on a file
// number and put in place whole, or not at all.
//
// `DataFiles::open_replacement` opens the number on a temporary file beside
// the target and gives back a `Replacement`, the one handle that decides the
// new file's fate. Writes go through the number as for any open file; the
// target does not change until `keep`:
// * `keep(when)` puts the new file in place as put_in_place.h says (owner
//   and bits on the descriptor, durable bytes, the check of the target, the
//   backup with `keep_old_as`, the rename from the run's own directory);
//   the number is closed. A keep that fails discards the new file and
//   closes the number too, and throws the failure.
// * A Replacement that goes without `keep` (scope left, an error thrown)
//   discards the new file and closes its number; so does closing the number.
// * A Replacement is move-only and must not outlive the table that opened it.
//   Once kept, discarded or moved from it holds nothing; keeping it again is
//   code 52 (bad file number), as for any number not open.
//
// Directory syncs: `keep(DirectorySync::Deferred)` leaves the sync of the
// target's directory, which makes the rename durable, to the next keep Now
// (or `DataFiles::sync_deferred_directories`): until then a power cut may
// find the old file there, whole. A keep Now syncs every deferred directory
// and its own last, so a power cut never keeps it and loses an earlier one.
//
// A file the board itself may change while a run works (a catalogue that
// takes an upload, the message index) is replaced only while it is still
// the one that was read: `only_over(held)`, with what `DataFiles::hold`
// gave before the read (or `only_over(seen)`, with `DataFiles::version`).
// Its keep then checks the target against it and, where it changed,
// discards the new file and gives back Kept::LeftAsFound: the board's own
// write stays. A `seen` that is Missing puts the new file in place only
// under a name that is still free (an operation that never replaces a
// name). What the check cannot close is the moment between it and the
// rename itself: the held descriptor still shows what was written then.
// Kept::LeftForOwner: the target's owner could not be kept nor the run
// write it (`owner()` names that user); nothing was put in place.
//
// A table that only counts (a dry run, `Writes::Counted`) makes no temporary
// file: it looks at the target's directory as a create would find it (a
// missing directory is code 76, a target that is a directory 75), counts
// what is written, and its keep puts nothing anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "board/put_in_place.h"
#include "os/file_system.h"

namespace zenta {

class DataFiles;

// When a keep's rename is made durable: at once, or with a later sync.
enum class DirectorySync { Now, Deferred };

// Every byte of `in` to the start of `out`, in large chunks; 61 when the
// disk fills.
void copy_bytes(host::HostFile& in, host::HostFile& out);

class [[nodiscard]] Replacement {
public:
    Replacement() = default;  // holds nothing
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&& other) noexcept;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement();  // discards what was not kept

    int number() const { return number_; }
    // The permission bits the new file gets when no file is there to give
    // it theirs.
    void mode_if_new(std::uint32_t mode) { mode_if_new_ = mode; }
    // Put in place only while the target is still `seen`.
    void only_over(const host::EntryInfo& seen) { seen_ = seen; }
    // Put in place only while the target is still the file held, which
    // must outlive the keep.
    void only_over(const HeldFile& held) { held_ = &held; }
    // The old file becomes `backup` (a DOS path in the target's directory)
    // with the keep, after the check: a section left as found keeps its
    // backup.
    void keep_old_as(std::string backup) { backup_ = std::move(backup); }
    Kept keep(DirectorySync when = DirectorySync::Now);
    // For a new file that must never take a name another writer has (a
    // message of the number): keep, only under a name that is still free.
    // NameTaken when another file has it by now: nothing of the board
    // changed, the replacement stays open, and `move_to` names another
    // target in the same directory to keep it under.
    Kept keep_under_free_name(DirectorySync when = DirectorySync::Now);
    // A new DOS path for the target, in the same directory (else code 74).
    void move_to(std::string_view path);
    // Kept::LeftForOwner: the user id that owns the target.
    std::uint32_t owner() const { return owner_; }

private:
    friend class DataFiles;
    Replacement(DataFiles& files, int number, unsigned serial)
        : files_(&files), number_(number), serial_(serial) {}
    void discard() noexcept;

    DataFiles* files_ = nullptr;  // none once kept, discarded or moved from
    int number_ = 0;
    unsigned serial_ = 0;  // which opening of the number this is
    std::optional<std::uint32_t> mode_if_new_;
    std::optional<host::EntryInfo> seen_;
    const HeldFile* held_ = nullptr;
    std::optional<std::string> backup_;
    std::uint32_t owner_ = 0;
};

}  // namespace zenta
