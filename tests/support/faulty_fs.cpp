/*
 * Passes file system calls on to an inner system, after asking a hook whether each may go ahead.
 * FaultyFileSystem::begin is the one gate: it numbers the operation, calls the hook, and then
 * returns or throws, so an operation that is made to fail does not reach the inner system. Open
 * files are wrapped in FaultyFile, which reports to the same gate, so calls by path and calls on
 * open files share one sequence of numbers. fail_at and disk_fills_at build hooks that choose by
 * that number or by a count of writes.
 */
#include "tests/support/faulty_fs.h"

namespace testing_support {

using zenta::BoardError;
using zenta::host::EntryInfo;
using zenta::host::HostFile;

namespace {

// An open file whose operations pass the owner's gate under the path it was opened by, before they
// reach the real file. It owns the inner file but only refers to the file system, which must
// therefore outlive it.
class FaultyFile final : public HostFile {
public:
    // The base class is initialised first, so inner->found() is read before the pointer is moved
    // into inner_.
    FaultyFile(FaultyFileSystem& owner, std::unique_ptr<HostFile> inner, std::string path)
        : HostFile(inner->found()),
          owner_(owner),
          inner_(std::move(inner)),
          path_(std::move(path)) {}

    std::size_t read_at(std::uint64_t offset, char* into, std::size_t count) override {
        owner_.begin(FsOp::ReadAt, path_);
        return inner_->read_at(offset, into, count);
    }
    std::size_t write_at(std::uint64_t offset, const char* from, std::size_t count) override {
        // A short write stores the first half, as far as the disk had room.
        const bool partial = owner_.begin(FsOp::WriteAt, path_);
        // The halved count is what the inner file is asked to write, and its result goes back
        // unchanged: a write of 256 bytes asks for 128, and a write of 1 byte asks for 0.
        return inner_->write_at(offset, from, partial ? count / 2 : count);
    }
    std::uint64_t size() override {
        owner_.begin(FsOp::Size, path_);
        return inner_->size();
    }
    void truncate(std::uint64_t length) override {
        owner_.begin(FsOp::Truncate, path_);
        inner_->truncate(length);
    }
    void sync() override {
        owner_.begin(FsOp::Sync, path_);
        inner_->sync();
    }
    EntryInfo info() override {
        owner_.begin(FsOp::Info, path_);
        return inner_->info();
    }
    void set_owner(std::uint32_t owner, std::uint32_t group) override {
        owner_.begin(FsOp::SetOwner, path_);
        inner_->set_owner(owner, group);
    }
    void set_mode(std::uint32_t mode) override {
        owner_.begin(FsOp::SetFileMode, path_);
        inner_->set_mode(mode);
    }

private:
    FaultyFileSystem& owner_;
    std::unique_ptr<HostFile> inner_;
    std::string path_;
};

}  // namespace

// The hook keeps no state and decides from the operation's number alone. With at = 3, operations 1
// and 2 proceed and 3 is hit; 4 and later are hit too if the fault is persistent or a power cut.
// With at = 0 nothing is hit.
FsHook fail_at(Fault fault) {
    return [fault](const FsOperation& op) {
        const bool for_good = fault.persistent || fault.power_cut;
        const bool hit =
            fault.at > 0 && (op.number == fault.at || (for_good && op.number > fault.at));
        if (!hit) return FsDecision::proceed();
        if (fault.power_cut) return FsDecision::power_cut();
        // Only the operation numbered `at` can be short, and only if it is a write. Another kind
        // at that number, or a later hit of a persistent fault, falls through to the plain failure
        // below.
        if (fault.partial_write && op.number == fault.at && op.kind == FsOp::WriteAt) {
            return FsDecision::partial_write();
        }
        // A non-zero errno value takes precedence over the fault's own code and is translated for
        // the path of the operation.
        return FsDecision::fail(fault.err != 0 ? zenta::host::code_for_errno(fault.err, op.path)
                                               : fault.code);
    };
}

// Counts writes only, so reads and other operations in between do not shift the fault. With
// nth_write = 2, write 1 passes and write 2 is short; write 3 fails with DiskFull if the disk
// stays full and passes otherwise.
FsHook disk_fills_at(std::int64_t nth_write, bool stays_full) {
    // The lambda captures this by value and is mutable, so the count lasts from call to call
    // inside the hook, and a copy of the lambda goes on counting separately.
    std::int64_t writes = 0;
    return [=](const FsOperation& op) mutable {
        if (op.kind != FsOp::WriteAt) return FsDecision::proceed();
        ++writes;
        if (writes == nth_write) return FsDecision::partial_write();
        if (stays_full && writes > nth_write) return FsDecision::fail(zenta::ErrorCode::DiskFull);
        return FsDecision::proceed();
    };
}

// An empty hook is replaced by one that lets everything proceed, so begin can call hook_ without
// testing it.
FaultyFileSystem::FaultyFileSystem(zenta::host::FileSystem& inner, FsHook hook)
    : FileSystemWrapper(inner),
      hook_(hook ? std::move(hook) : [](const FsOperation&) { return FsDecision::proceed(); }) {}

// Returns true only when the caller must make a short write, and false when it is to go on as
// usual; other outcomes are thrown. Callers for which a short operation has no meaning can ignore
// the result.
bool FaultyFileSystem::begin(FsOp kind, const std::string& path, const std::string& to) {
    // The number is raised before the hook is asked, so the first operation is 1, and an operation
    // that then fails still uses up its number.
    const FsDecision decision = hook_({++operations_, kind, path, to});
    switch (decision.action) {
        case FsDecision::Action::Proceed:
            return false;
        case FsDecision::Action::PartialWrite:
            ++injected_;
            if (kind == FsOp::WriteAt) return true;
            throw BoardError(decision.code);  // only a write can be short
        case FsDecision::Action::Fail:
            ++injected_;
            throw BoardError(decision.code);
        case FsDecision::Action::PowerCut:
            ++injected_;
            throw PowerCut{};
    }
    return false;
}

std::unique_ptr<HostFile> FaultyFileSystem::open(const std::string& path,
                                                 const zenta::host::Opening& how,
                                                 zenta::host::HostDir* in) {
    begin(FsOp::Open, path);
    // The wrapper carries the same path, so a hook that looks at paths sees later reads and writes
    // under the name given here.
    return std::make_unique<FaultyFile>(*this, FileSystemWrapper::open(path, how, in), path);
}

// A BoardError from the gate does not reach the caller here: the operation is counted, also as
// injected, but the result is a HostDir made from the path alone. An error from the inner system's
// own open_dir is outside the try block and does pass on.
std::unique_ptr<zenta::host::HostDir> FaultyFileSystem::open_dir(const std::string& path) {
    try {
        begin(FsOp::OpenDir, path);
    } catch (const BoardError&) {
        return std::make_unique<zenta::host::HostDir>(path);  // named only, as the host's fallback
    }
    return inner().open_dir(path);
}

EntryInfo FaultyFileSystem::stat(const std::string& path) {
    begin(FsOp::Stat, path);
    return inner().stat(path);
}

std::vector<std::string> FaultyFileSystem::list(const std::string& dir) {
    begin(FsOp::List, dir);
    return inner().list(dir);
}

void FaultyFileSystem::remove(const std::string& path) {
    begin(FsOp::Remove, path);
    inner().remove(path);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    // The only path-based call here that hands the hook two paths, the old name and the new one.
    begin(FsOp::Rename, from, to);
    inner().rename(from, to);
}

void FaultyFileSystem::make_dir(const std::string& path, std::uint32_t mode) {
    begin(FsOp::MakeDir, path);
    inner().make_dir(path, mode);
}

void FaultyFileSystem::set_mode(const std::string& path, std::uint32_t mode) {
    // A different kind from the SetFileMode of an open file, so a hook can tell a change by path
    // from one through a handle.
    begin(FsOp::SetMode, path);
    inner().set_mode(path, mode);
}

void FaultyFileSystem::sync_dir(const std::string& dir) {
    begin(FsOp::SyncDir, dir);
    inner().sync_dir(dir);
}

std::unique_ptr<zenta::host::HostLock> FaultyFileSystem::lock(const std::string& path,
                                                              zenta::host::LockMode kind) {
    begin(FsOp::Lock, path);
    // The lock comes back as the inner system made it, without a wrapper, so taking it is an
    // operation but letting it go is not.
    return inner().lock(path, kind);
}

using zenta::host::HostDir;
using zenta::host::join_path;

std::unique_ptr<HostDir> FaultyFileSystem::make_private_dir(HostDir& in, const std::string& name) {
    // The directory's path and the name are joined for the hook, which thus sees a full path as it
    // does for the calls by path; the inner system still gets the directory object.
    begin(FsOp::MakePrivateDir, join_path(in.path(), name));
    return inner().make_private_dir(in, name);
}

std::unique_ptr<HostDir> FaultyFileSystem::take_private_dir(HostDir& in, const std::string& name) {
    begin(FsOp::TakePrivateDir, join_path(in.path(), name));
    return inner().take_private_dir(in, name);
}

EntryInfo FaultyFileSystem::entry_in(HostDir& in, const std::string& name) {
    begin(FsOp::EntryIn, join_path(in.path(), name));
    return inner().entry_in(in, name);
}

std::string FaultyFileSystem::link_target(HostDir& in, const std::string& name) {
    begin(FsOp::LinkTarget, join_path(in.path(), name));
    return inner().link_target(in, name);
}

void FaultyFileSystem::place(HostDir& from, const std::string& from_name, HostDir& to,
                             const std::string& to_name, zenta::host::Placement how) {
    // Counted as the rename or link it is, by its paths.
    begin(how == zenta::host::Placement::Link ? FsOp::Link : FsOp::Rename,
          join_path(from.path(), from_name), join_path(to.path(), to_name));
    // The hook has seen joined paths, but the move itself is made through the two directory
    // objects. A placement other than Link was counted as Rename, so a hook that waits for Rename
    // meets both this call and rename().
    inner().place(from, from_name, to, to_name, how);
}

void FaultyFileSystem::remove_in(HostDir& in, const std::string& name,
                                 zenta::host::EntryKind kind) {
    begin(FsOp::RemoveIn, join_path(in.path(), name));
    inner().remove_in(in, name, kind);
}

std::unique_ptr<zenta::host::HostLock> FaultyFileSystem::lock_file(const std::string& path,
                                                                   zenta::host::LockMode kind,
                                                                   zenta::host::LockFile file) {
    // Counted under the same kind as lock(), so a hook cannot tell the two calls apart by kind.
    begin(FsOp::Lock, path);
    return inner().lock_file(path, kind, file);
}

}  // namespace testing_support
