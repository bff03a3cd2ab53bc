// A file system for tests that knows what a power cut would leave on disk.
//
// PowerCutFileSystem wraps another FileSystem (usually PosixFileSystem) and
// passes every operation through (each open to the same open beneath),
// except that it keeps, for the tree below
// one root directory (a test's board), what has been made durable:
// * each file (followed by identity through renames and links, as an inode
//   is) holds, durably, the bytes and permission bits it had at its last
//   HostFile::sync; a file never synced holds nothing, with the bits it was
//   created with;
// * each directory holds, durably, the entries it had at its last
//   FileSystem::sync_dir. Creations, renames, links and removals are only
//   in the directory's live state until then; after a cut a renamed file is
//   back under its old name, a new name is gone, a removed one is back.
// `restore_durable_state()` rewrites the real tree to exactly that: each
// directory gets its durable entries (two entries of one file become hard
// links again) with their durable bytes and bits. That is what a machine
// finds when the power comes back. Put a FaultyFileSystem with a power-cut
// Fault on top of it to stop a run at the n-th operation, then restore.
//
// sync and sync_dir below the root are recorded, not passed on: durability
// is simulated, so the tests do not wait for a real disk. Outside the root
// everything passes through untouched and untracked.
//
// The tree must be in place when the object is made (it is read then as the
// durable starting state) and change only through it. Only regular files
// are tracked. The directories the programs make are the private ones of a
// run (make_private_dir): their files are tracked like any, and a power cut
// takes them with everything in them (their creation is never made durable
// here; the next run would clean one up); areakeep's --backups makes its
// own, which this model does not follow. Files opened through it must not
// outlive it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/file_system_wrapper.h"

namespace testing_support {

class PowerCutFileSystem final : public zenta::host::FileSystemWrapper {
public:
    PowerCutFileSystem(zenta::host::FileSystem& inner, std::string root);

    // A file opened below the root, tracked from now on; others as they are.
    std::unique_ptr<zenta::host::HostFile> open(const std::string& path,
                                                const zenta::host::Opening& how,
                                                zenta::host::HostDir* in = nullptr) override;

    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void make_dir(const std::string& path, std::uint32_t mode = 0777) override;
    void sync_dir(const std::string& dir) override;
    std::unique_ptr<zenta::host::HostDir> make_private_dir(zenta::host::HostDir& in,
                                                           const std::string& name) override;
    void place(zenta::host::HostDir& from, const std::string& from_name, zenta::host::HostDir& to,
               const std::string& to_name, zenta::host::Placement how) override;
    void remove_in(zenta::host::HostDir& in, const std::string& name,
                   zenta::host::EntryKind kind) override;

    // The power cut: the tree below the root becomes its durable state, which
    // is also the new live state.
    void restore_durable_state();

    // Records what a file's bytes and bits are now as durable (its sync).
    // Used by the file wrapper; `id` names the file.
    void file_synced(int id, int shadow_fd);

private:
    using Entries = std::map<std::string, int>;  // name -> file id

    struct Durable {
        std::string bytes;
        std::uint32_t mode = 0;
    };

    // The directory and name of a path below the root; nothing otherwise.
    std::optional<std::pair<std::string, std::string>> tracked(const std::string& path) const;
    void scan(const std::string& dir);
    // The id a live name has, or -1.
    int live_id(const std::string& path) const;

    std::string root_;
    std::map<std::string, Entries> live_;     // every directory below the root, the root too
    std::map<std::string, Entries> durable_;  // the same at their last sync_dir
    std::map<int, Durable> files_;            // at the last sync, or as created
    std::vector<std::string> private_dirs_;   // made by the run, still there
    int next_id_ = 1;
};

}  // namespace testing_support
