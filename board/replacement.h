// A replacement: a new version of a board file, written beside it on a file
// number and put in place whole, or not at all.
//
// `DataFiles::open_replacement` opens the number on a temporary file beside
// the target and gives back a `Replacement`, the one handle that decides the
// new file's fate. Writes go through the number as for any open file; the
// target does not change until `keep`:
// * `keep(when)` makes the new bytes durable, gives them the target's
//   permission bits (or, for a new file, the bits asked for with
//   `mode_if_new`) and renames them over the target in one step; the number
//   is closed. A keep that fails discards the new file and closes the number
//   too, and throws the failure.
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
// the one that was read: `only_over(seen)`, with what `DataFiles::version`
// gave before the read. Once the new bytes are durable (a sync takes a
// while, and the board may write meanwhile), the target is compared with
// `seen` (the same file, size and modification time); where it changed, the
// new file is discarded and the keep gives back Kept::LeftAsFound: the
// board's own write stays. A `seen` that is Missing puts the new file in
// place only under a name that is still free (`publish_if_free`): a name the
// board took meanwhile is never replaced, whenever it was taken. For a file
// that is there, what the comparison cannot close is the moment between it
// and the rename itself.
//
// `make_ready()` does the first half of a keep on its own: the new file
// made durable and the target compared. A caller that must change something
// only together with the target (its backup) does so between the two,
// knowing the target is still the one read; the keep then only renames.
//
// A table that only counts (a dry run, `Writes::Counted`) makes no temporary
// file: it looks at the target's directory as a create would find it (a
// missing directory is code 76, a target that is a directory 75), counts
// what is written, and its keep puts nothing anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "os/file_system.h"

namespace zenta {

class DataFiles;

// When a keep's rename is made durable: at once, or with a later sync.
enum class DirectorySync { Now, Deferred };

// What a keep did: the new file is in place, or the target changed since it
// was read and was left as it was found (the new file discarded).
enum class Kept { InPlace, LeftAsFound };

// Whether `now` is still the file `seen` was: the same kind, file, size and
// modification time.
bool same_version(const host::EntryInfo& seen, const host::EntryInfo& now);

// Gives the file `temp` (whole, durable, with its bits) the host path
// `target` only while no entry has that name, by calls that never replace
// one: a hard link (the temporary's own name then goes), else a rename that
// refuses a taken name (renameat2 RENAME_NOREPLACE). Only where the host
// has neither are the bytes written into a file created under `target` with
// O_EXCL (taken only while free, too): a run stopped during that copy leaves
// a partial file there; a failure removes it. False, with `temp` left as it
// is, when the name is taken; throws the failure of the last way tried. The
// directory is not synced.
bool publish_if_free(host::FileSystem& fs, const std::string& temp, const std::string& target);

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
    // Durable and compared; LeftAsFound discards it, as a keep would.
    Kept make_ready();
    Kept keep(DirectorySync when = DirectorySync::Now);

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
};

}  // namespace zenta
