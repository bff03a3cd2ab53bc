// The one way a file the programs write is put in place, whole or not at
// all: every board file (catalogues and their backup, LAURLCFG.DAT,
// INDEX.MSB, messages, the text section file) and every output (arealist's
// files, laurelboard's page). The new file, written into a Temporary in a
// directory of the run's own (temporary_file.h), takes the target's name
// only while the target is still the file that was read, or still missing;
// else it is discarded and the board's own write stays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/temporary_file.h"
#include "os/file_system.h"
#include "os/process_context.h"

namespace zenta {

// What a keep did: the new file is in place, the target changed since it
// was read and was left as it was found (the new file discarded), or the
// target's owner could not be kept and the run could not write it either;
// or (`keep_if_taken` only) the name was taken meanwhile and the new file
// is still in its private directory, for another name.
enum class Kept { InPlace, LeftAsFound, LeftForOwner, NameTaken };

// A file as it was read: a descriptor held from the read on, and what it
// was then. The descriptor stays good once the file is replaced, for a
// watch of what is written to the old file afterwards.
struct HeldFile {
    std::unique_ptr<host::HostFile> file;  // none when nothing was there
    host::EntryInfo seen;                  // Missing when nothing was there
    // The bytes it held, kept when `seen.recent`: a same-size change within
    // the timestamp resolution shows only in them.
    std::optional<std::string> bytes;
};

// Opens `path` for reading to hold it (a missing file: seen Missing).
HeldFile hold_file(host::FileSystem& fs, const std::string& path);

// Whether `now` is still the file `seen` was: the same kind, file, size,
// modification and change times.
bool same_version(const host::EntryInfo& seen, const host::EntryInfo& now);

struct PutRequest {
    const HeldFile* over = nullptr;       // checked against the held file
    std::optional<host::EntryInfo> seen;  // else checked against this, by name
    bool new_name_only = false;           // never replaces a name
    // With new_name_only: a name taken (before or during the put) gives
    // NameTaken and leaves the temporary whole, its handle open.
    bool keep_if_taken = false;
    std::optional<std::string> backup;  // the old file's second name, in its directory
    std::optional<std::uint32_t> mode_if_new;
    // An output: the bits kept leave out set-user-ID, set-group-ID and
    // sticky (output_mode).
    bool output = false;
    bool sync_directory = false;
};

struct PutResult {
    Kept kept = Kept::InPlace;
    bool owner_changed =
        false;                // in place, owned by the run's user: the old owner could not be kept
    std::uint32_t owner = 0;  // LeftForOwner: the user who owns the target
};

// Puts `temp` in place, in this order: owner, group and mode set on its
// descriptor (file_owner.h; LeftForOwner, and nothing put anywhere, where
// the old file's owner can be neither kept nor its access); the bytes made
// durable; the target checked against `over` or `seen` (LeftAsFound where
// it changed); with `backup`, the old file given that second name; the new
// file renamed over the target, or, `new_name_only`, placed by an operation
// that never replaces a name (a link, else a rename that does not replace,
// else its bytes copied into a file created with O_EXCL, which a failure
// removes and a stopped run may leave partial; a name taken meanwhile is
// LeftAsFound); the private directory removed. The target's directory is
// synced by the caller (DataFiles defers some syncs), or with
// `sync_directory`. A failure discards the new file and throws; the target
// is then as it was, though its backup may already be the old file.
PutResult put_in_place(host::FileSystem& fs, Temporary& temp, const PutRequest& request,
                       const host::RunUser& user);

// The target for a path: its directory held and its last name. A symlink
// at that name is taken only where the directory's owner made it (the
// sysop's own link), and is then replaced by a file of its own, the file it
// names left as it is; another's, or one that points nowhere, is refused
// with 75 (never created through). Throws 76 when the directory is
// missing.
struct Target {
    std::unique_ptr<host::HostDir> dir;
    std::string name;
    host::EntryInfo now;  // what is at the name (a followed link: its file)
};
Target find_target(host::FileSystem& fs, const std::string& path);

}  // namespace zenta
