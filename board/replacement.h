// A replacement: a new version of a board file, written on a file number
// beside it and put in place whole, or not at all (put_in_place.h).
//
// `DataFiles::open_replacement` gives the Replacement, the one handle that
// decides the new file's fate. Writes go through its number as for any open
// file; the target does not change until `keep`. A Replacement left without
// `keep` (scope left, an error thrown), or whose number is closed, discards
// the new file. It is move-only and must not outlive the table that opened
// it; once kept, discarded or moved from it holds nothing, and keeping it
// again is code 52 (bad file number), as for any number not open.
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

// When a keep's rename is made durable. Deferred leaves the sync of the
// target's directory to the next keep Now (or
// `DataFiles::sync_deferred_directories`): until then a power cut may find
// the old file there, whole. A keep Now syncs every deferred directory and
// its own last.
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
    // For a file the board itself may change while a run works (a catalogue
    // that takes an upload, the message index): put in place only while the
    // target is still `seen` (from `DataFiles::version`; Missing: only under
    // a name that is still free), else the keep gives Kept::LeftAsFound and
    // the board's own write stays.
    void only_over(const host::EntryInfo& seen) { seen_ = seen; }
    // The same, against the file `DataFiles::hold` gave before the read,
    // which must outlive the keep. The moment between the check and the
    // rename stays open: the held descriptor still shows what was written
    // to the old file then.
    void only_over(const HeldFile& held) { held_ = &held; }
    // The old file becomes `backup` (a DOS path in the target's directory)
    // with the keep, after the check: a section left as found keeps its
    // backup.
    void keep_old_as(std::string backup) { backup_ = std::move(backup); }
    // Puts the new file in place and closes the number. Kept::LeftForOwner:
    // the target's owner could neither be kept nor the run write it
    // (`owner()` names that user), and nothing was put in place. A keep
    // that fails discards the new file, closes the number and throws. A
    // table that only counts (a dry run, `Writes::Counted`) made no temporary
    // file: its open looked at the target's directory as a create would find
    // it (a missing directory is code 76, a target that is a directory 75)
    // and counted what is written; its keep puts nothing anywhere.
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
