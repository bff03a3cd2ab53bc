#include "os/read_only_file_system.h"

#include <utility>

namespace zenta::host {

namespace {

// 70 is outside areakeep's skip set, so a write that slipped through ends
// the run loudly instead of being passed over.
[[noreturn]] void refuse() {
    raise(ErrorCode::PermissionDenied);
}

// A file opened for reading: reads go through, writes are refused here even
// though the inner handle would refuse them too, so the guard does not rest
// on the inner file system.
class ReadOnlyFile final : public HostFile {
public:
    explicit ReadOnlyFile(std::unique_ptr<HostFile> inner)
        : HostFile(inner->found()), inner_(std::move(inner)) {}

    std::size_t read_at(std::uint64_t offset, char* into, std::size_t count) override {
        return inner_->read_at(offset, into, count);
    }
    std::size_t write_at(std::uint64_t, const char*, std::size_t) override { refuse(); }
    std::uint64_t size() override { return inner_->size(); }
    void truncate(std::uint64_t) override { refuse(); }
    void sync() override { inner_->sync(); }
    EntryInfo info() override { return inner_->info(); }
    void set_owner(std::uint32_t, std::uint32_t) override { refuse(); }
    void set_mode(std::uint32_t) override { refuse(); }

private:
    std::unique_ptr<HostFile> inner_;
};

}  // namespace

std::unique_ptr<HostFile> ReadOnlyFileSystem::open(const std::string& path, const Opening& how,
                                                   HostDir* in) {
    // Only an open that can neither write nor create goes through.
    if (how.access != Access::Read || how.creation != Creation::MustExist) {
        throw BoardError(Failure{ErrorCode::PermissionDenied, {}, path});
    }
    return std::make_unique<ReadOnlyFile>(inner_.open(path, how, in));
}

std::unique_ptr<HostDir> ReadOnlyFileSystem::open_dir(const std::string& path) {
    return inner_.open_dir(path);  // a handle to look names up in, nothing more
}

EntryInfo ReadOnlyFileSystem::stat(const std::string& path) {
    return inner_.stat(path);
}

std::vector<std::string> ReadOnlyFileSystem::list(const std::string& dir) {
    return inner_.list(dir);
}

bool ReadOnlyFileSystem::lists_concurrently() const {
    return inner_.lists_concurrently();
}

void ReadOnlyFileSystem::remove(const std::string&) {
    refuse();
}

void ReadOnlyFileSystem::rename(const std::string&, const std::string&) {
    refuse();
}

void ReadOnlyFileSystem::make_dir(const std::string&, std::uint32_t) {
    refuse();
}

void ReadOnlyFileSystem::set_mode(const std::string&, std::uint32_t) {
    refuse();
}

void ReadOnlyFileSystem::sync_dir(const std::string& dir) {
    inner_.sync_dir(dir);  // makes durable what is there; changes nothing
}

std::unique_ptr<HostLock> ReadOnlyFileSystem::lock(const std::string& path, LockMode kind) {
    // An advisory lock keeps other runs out and writes nothing: a dry run
    // waits for a real one as a real run does.
    return inner_.lock(path, kind);
}

std::unique_ptr<HostDir> ReadOnlyFileSystem::make_private_dir(HostDir&, const std::string&) {
    refuse();
}

std::unique_ptr<HostDir> ReadOnlyFileSystem::take_private_dir(HostDir&, const std::string&) {
    refuse();
}

EntryInfo ReadOnlyFileSystem::entry_in(HostDir& in, const std::string& name) {
    return inner_.entry_in(in, name);
}

std::string ReadOnlyFileSystem::link_target(HostDir& in, const std::string& name) {
    return inner_.link_target(in, name);
}

void ReadOnlyFileSystem::place(HostDir&, const std::string&, HostDir&, const std::string&,
                               Placement) {
    refuse();
}

void ReadOnlyFileSystem::remove_in(HostDir&, const std::string&, EntryKind) {
    refuse();
}

std::unique_ptr<HostLock> ReadOnlyFileSystem::lock_file(const std::string& path, LockMode kind,
                                                        LockFile file) {
    if (file == LockFile::MadeWhenMissing) refuse();  // making the file is a change
    return inner_.lock_file(path, kind, file);
}

}  // namespace zenta::host
