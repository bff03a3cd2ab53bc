// A file system that can only be read: the guard of a run that must leave the
// board as it found it (a dry run). It passes on to the file system it wraps
// only what changes nothing: an open for reading a file that exists
// (Access::Read with Creation::MustExist), `open_dir`, `stat`, `entry_in`,
// `link_target`, `list`, `sync_dir`, `lock`, a `lock_file` of a file that
// exists, and on the files it opened `read_at`, `size`, `info` and `sync`.
// Every other call is refused with BoardError 70 (permission denied, what a
// write-protected disk gives, with the path of an open) without reaching the
// wrapped file system. Files opened through it may outlive neither it nor the
// file system it wraps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace zenta::host {

// Derived from FileSystem itself, not from the forwarding wrapper: an
// operation added to the interface later must be decided here before
// anything builds, so none passes the guard by default.
class ReadOnlyFileSystem final : public FileSystem {
public:
    explicit ReadOnlyFileSystem(FileSystem& inner) : inner_(inner) {}

    std::unique_ptr<HostFile> open(const std::string& path, const Opening& how,
                                   HostDir* in = nullptr) override;
    std::unique_ptr<HostDir> open_dir(const std::string& path) override;
    EntryInfo stat(const std::string& path) override;
    std::vector<std::string> list(const std::string& dir) override;
    bool lists_concurrently() const override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void make_dir(const std::string& path, std::uint32_t mode = 0777) override;
    void set_mode(const std::string& path, std::uint32_t mode) override;
    void sync_dir(const std::string& dir) override;
    std::unique_ptr<HostLock> lock(const std::string& path, LockMode kind) override;
    std::unique_ptr<HostDir> make_private_dir(HostDir& in, const std::string& name) override;
    std::unique_ptr<HostDir> take_private_dir(HostDir& in, const std::string& name) override;
    EntryInfo entry_in(HostDir& in, const std::string& name) override;
    std::string link_target(HostDir& in, const std::string& name) override;
    void place(HostDir& from, const std::string& from_name, HostDir& to, const std::string& to_name,
               Placement how) override;
    void remove_in(HostDir& in, const std::string& name, EntryKind kind) override;
    // Only a lock whose file exists: making one is a change.
    std::unique_ptr<HostLock> lock_file(const std::string& path, LockMode kind,
                                        LockFile file) override;

private:
    FileSystem& inner_;
};

}  // namespace zenta::host
