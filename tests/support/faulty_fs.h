// A file system for tests that fails on purpose.
//
// FaultyFileSystem wraps another FileSystem (usually PosixFileSystem) and
// counts every operation: each FileSystem call (open, by its path or in a
// directory held by open_dir; open_dir, stat,
// list, remove, rename, make_dir, set_mode,
// sync_dir, lock, the private directories, entry_in, link_target,
// remove_in, and place, counted as the Rename or Link it is) and each call
// on a file it opened (read_at, write_at, size, truncate, sync, info,
// set_owner, set_mode). Each call goes
// on to the same call of the wrapped file system, so a run over it takes
// the very paths it takes over the real one; a listing is one operation
// where it is asked for (a file system that counts lists nothing ahead).
// Before an operation runs, one
// decision hook sees it (its number from 1, its kind, its path) and says
// whether it goes through, fails with a board code (the inner file system is
// then not called), or, for write_at, stores only part of its bytes and
// returns the short count, as a disk that fills up does.
//
// The usual hook is `fail_at(Fault)`: the n-th operation fails once
// (transient) or it and every later one fail (persistent), or the power goes
// at the n-th operation: it and every later one throw `PowerCut`, so nothing
// more reaches the disk (PowerCutFileSystem, beneath, then tells what the
// disk keeps). `disk_fills_at(n, stays_full)` makes the n-th write_at store
// only part of its bytes, as a disk that fills up does; a disk that stays
// full fails every later write_at with 61 while everything else still works.
// A test runs its scenario with n = 1, 2, ... until `injected()` stays 0,
// which proves every operation's failure was tried.
//
// open_dir cannot fail: a directory that cannot be held is still named, and
// its opens go by path. A fault there gives that named directory.
//
// Files opened through it refer back to it and must not outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/file_system_wrapper.h"

namespace testing_support {

enum class FsOp {
    // FileSystem calls
    Open,
    Stat,
    List,
    Remove,
    Rename,
    Link,
    MakeDir,
    SetMode,
    SyncDir,
    OpenDir,
    Lock,
    MakePrivateDir,
    TakePrivateDir,
    EntryIn,
    LinkTarget,
    RemoveIn,
    // HostFile calls
    ReadAt,
    WriteAt,
    Size,
    Truncate,
    Sync,
    Info,
    SetOwner,
    SetFileMode,
};

struct FsOperation {
    std::int64_t number = 0;  // 1 for the first operation
    FsOp kind = FsOp::Open;
    std::string path;  // the path named, or the path the file was opened with
    std::string to;    // rename and place: the new name
};

// Thrown out of every operation from a power cut on. It derives from nothing
// the programs catch (not BoardError, not std::exception), so it ends the
// run the way the machine stopping would: nothing after it happens.
struct PowerCut {};

struct FsDecision {
    enum class Action { Proceed, Fail, PartialWrite, PowerCut };
    Action action = Action::Proceed;
    zenta::ErrorCode code = zenta::ErrorCode::MediaError;  // for Fail

    static FsDecision proceed() { return {}; }
    static FsDecision fail(zenta::ErrorCode code) { return {Action::Fail, code}; }
    static FsDecision partial_write() { return {Action::PartialWrite, zenta::ErrorCode::DiskFull}; }
    static FsDecision power_cut() { return {Action::PowerCut}; }
};

using FsHook = std::function<FsDecision(const FsOperation&)>;

// What `fail_at` injects.
struct Fault {
    std::int64_t at = 0;  // operation number that fails; 0 = none
    zenta::ErrorCode code = zenta::ErrorCode::MediaError;
    int err = 0;              // when not 0, the code is code_for_errno(err, operation's path)
    bool persistent = false;  // the failing operation and every later one fail
    // The failing operation, if it is a write_at, stores the first half of
    // its bytes and returns that count instead of failing; later operations
    // of a persistent fault then fail with the code.
    bool partial_write = false;
    // The power goes at operation `at`: it and every later one throw
    // PowerCut (code, err, persistent and partial_write do not matter).
    bool power_cut = false;
};

FsHook fail_at(Fault fault);

// The n-th write_at (counting write_at calls only, from 1) stores the first
// half of its bytes and returns that count. With `stays_full` every later
// write_at fails with 61 (disk full); all other operations go through, as on
// a real full disk, where reading, renaming and removing still work.
FsHook disk_fills_at(std::int64_t nth_write, bool stays_full);

class FaultyFileSystem final : public zenta::host::FileSystemWrapper {
public:
    // An empty hook lets everything through (the file system then only counts).
    FaultyFileSystem(zenta::host::FileSystem& inner, FsHook hook);
    FaultyFileSystem(zenta::host::FileSystem& inner, Fault fault)
        : FaultyFileSystem(inner, fail_at(fault)) {}

    // Counts the open; the file it gives is wrapped so its calls count.
    std::unique_ptr<zenta::host::HostFile> open(const std::string& path,
                                                const zenta::host::Opening& how,
                                                zenta::host::HostDir* in = nullptr) override;
    std::unique_ptr<zenta::host::HostDir> open_dir(const std::string& path) override;
    zenta::host::EntryInfo stat(const std::string& path) override;
    std::vector<std::string> list(const std::string& dir) override;
    bool lists_concurrently() const override { return false; }
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void make_dir(const std::string& path, std::uint32_t mode = 0777) override;
    void set_mode(const std::string& path, std::uint32_t mode) override;
    void sync_dir(const std::string& dir) override;
    std::unique_ptr<zenta::host::HostLock> lock(const std::string& path,
                                                zenta::host::LockMode kind) override;
    std::unique_ptr<zenta::host::HostDir> make_private_dir(zenta::host::HostDir& in,
                                                           const std::string& name) override;
    std::unique_ptr<zenta::host::HostDir> take_private_dir(zenta::host::HostDir& in,
                                                           const std::string& name) override;
    zenta::host::EntryInfo entry_in(zenta::host::HostDir& in, const std::string& name) override;
    std::string link_target(zenta::host::HostDir& in, const std::string& name) override;
    void place(zenta::host::HostDir& from, const std::string& from_name, zenta::host::HostDir& to,
               const std::string& to_name, zenta::host::Placement how) override;
    void remove_in(zenta::host::HostDir& in, const std::string& name,
                   zenta::host::EntryKind kind) override;
    // Counted as a Lock.
    std::unique_ptr<zenta::host::HostLock> lock_file(const std::string& path,
                                                     zenta::host::LockMode kind,
                                                     zenta::host::LockFile file) override;

    std::int64_t operations() const { return operations_; }  // counted so far
    int injected() const { return injected_; }  // operations that failed or wrote short

    // Counts one operation and asks the hook about it; throws the BoardError
    // of a Fail, or PowerCut. Returns true for a PartialWrite. Used by the
    // file wrapper.
    bool begin(FsOp kind, const std::string& path, const std::string& to = {});

private:
    FsHook hook_;
    std::int64_t operations_ = 0;
    int injected_ = 0;
};

}  // namespace testing_support
