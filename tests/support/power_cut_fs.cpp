/*
 * Models what a disk keeps when the power goes. For the directories below a root, live_ maps names
 * to file ids as the run sees them, durable_ holds the same maps as of each directory's last sync,
 * and files_ holds each file's bytes and mode as of its last sync. Changes go to the inner file
 * system first and then into live_; only syncs move them to the durable side. After the cut,
 * restore_durable_state rewrites the real directories from that side. The model also reads and
 * writes with direct system calls, so the inner file system must work on the same real paths.
 */
#include "tests/support/power_cut_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace testing_support {

using zenta::host::HostFile;

namespace {

// Avoids "//name" for the root directory; paths are compared as plain strings, so each needs one
// spelling.
std::string joined(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// Closes its descriptor on every way out, exceptions included. It must not be copied, as both
// copies would close the same number.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string read_all(int fd) {
    std::string bytes;
    char chunk[65536];
    for (off_t at = 0;;) {
        // pread leaves the descriptor's offset alone, so one descriptor can be read from the start
        // at each sync. A read may come back short; only 0 means the end.
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got < 0) throw std::runtime_error("power cut model: cannot read a file");
        if (got == 0) return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
}

std::uint32_t mode_of(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw std::runtime_error("power cut model: cannot stat a file");
    // Drops the file type and keeps the permission and special bits: 0100644 becomes 0644.
    return static_cast<std::uint32_t>(st.st_mode & 07777);
}

// A file below the root: passes every call on, and records its sync as the
// file's durable state instead of waiting for the disk. A second, read-only
// descriptor lets it read what the file holds whatever the handle allows.
class TrackedFile final : public HostFile {
public:
    // Takes ownership of the shadow descriptor. The base is initialised before the members, so
    // found() is read before inner is moved away.
    TrackedFile(PowerCutFileSystem& owner, std::unique_ptr<HostFile> inner, int id, int shadow)
        : HostFile(inner->found()), owner_(owner), inner_(std::move(inner)), id_(id) {
        shadow_.fd = shadow;
    }

    std::size_t read_at(std::uint64_t offset, char* into, std::size_t count) override {
        return inner_->read_at(offset, into, count);
    }
    // The bytes reach the real file at once but stay out of the durable record until sync, so a
    // cut before that loses them.
    std::size_t write_at(std::uint64_t offset, const char* from, std::size_t count) override {
        return inner_->write_at(offset, from, count);
    }
    std::uint64_t size() override { return inner_->size(); }
    void truncate(std::uint64_t length) override { inner_->truncate(length); }
    // The inner sync is not called; the record taken here is all that restoring looks at.
    void sync() override { owner_.file_synced(id_, shadow_.fd); }
    zenta::host::EntryInfo info() override { return inner_->info(); }
    void set_owner(std::uint32_t owner, std::uint32_t group) override {
        inner_->set_owner(owner, group);
    }
    void set_mode(std::uint32_t mode) override { inner_->set_mode(mode); }

private:
    // A plain reference, so the file must not outlive the file system that opened it.
    PowerCutFileSystem& owner_;
    std::unique_ptr<HostFile> inner_;
    int id_;
    Descriptor shadow_;
};

}  // namespace

// Trailing slashes are cut so that the root works as a path prefix: "/tmp/b//" becomes "/tmp/b",
// while "/" stays.
PowerCutFileSystem::PowerCutFileSystem(zenta::host::FileSystem& inner, std::string root)
    : FileSystemWrapper(inner), root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    scan(root_);
    // Whatever exists at the start counts as already synced.
    durable_ = live_;
}

// Gives every regular file below dir an id and records its present bytes and mode. Uses a stack of
// pending directories instead of recursion.
void PowerCutFileSystem::scan(const std::string& dir) {
    // Two names of one inode are one file: the identity a sync follows.
    std::map<std::pair<dev_t, ino_t>, int> seen;
    std::vector<std::string> pending{dir};
    while (!pending.empty()) {
        // A copy, because pop_back destroys the element.
        const std::string here = pending.back();
        pending.pop_back();
        // Creates the key even for an empty directory; tracked recognises a directory by it.
        Entries& entries = live_[here];
        DIR* handle = ::opendir(here.c_str());
        if (handle == nullptr) throw std::runtime_error("power cut model: cannot list " + here);
        while (const dirent* entry = ::readdir(handle)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = joined(here, name);
            struct stat st {};
            // lstat does not follow symbolic links, so they are neither entered nor recorded. A
            // name that vanished since readdir is skipped.
            if (::lstat(path.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                pending.push_back(path);
            } else if (S_ISREG(st.st_mode)) {
                const auto key = std::make_pair(st.st_dev, st.st_ino);
                // next_id_ is used up only for a new inode. With next_id_ at 3, the first name
                // gets 3 and the counter goes to 4; a second name of that inode finds 3 again.
                auto [known, fresh] = seen.emplace(key, next_id_);
                if (fresh) {
                    Descriptor fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
                    if (fd.fd < 0) throw std::runtime_error("power cut model: cannot read " + path);
                    files_[next_id_++] = {read_all(fd.fd), mode_of(fd.fd)};
                }
                entries[name] = known->second;
            }
        }
        ::closedir(handle);
    }
}

// Splits a path into directory and name if the model follows that directory, and gives nothing
// otherwise. With root "/b", "/b/x" gives ("/b", "x"), while "/b" and "/bc/x" give nothing. The
// length test comes first, which keeps the index at root_.size() in range.
std::optional<std::pair<std::string, std::string>> PowerCutFileSystem::tracked(
    const std::string& path) const {
    if (path.size() <= root_.size() + 1 || path.compare(0, root_.size(), root_) != 0 ||
        path[root_.size()] != '/') {
        return std::nullopt;
    }
    const std::string dir = zenta::host::parent_of(path);
    if (live_.count(dir) == 0) return std::nullopt;
    return std::make_pair(dir, zenta::host::name_of(path));
}

// Gives -1 both for a path outside the model and for a name with no live entry.
int PowerCutFileSystem::live_id(const std::string& path) const {
    const auto where = tracked(path);
    if (!where) return -1;
    const Entries& entries = live_.at(where->first);
    const auto found = entries.find(where->second);
    return found == entries.end() ? -1 : found->second;
}

std::unique_ptr<HostFile> PowerCutFileSystem::open(const std::string& path,
                                                   const zenta::host::Opening& how,
                                                   zenta::host::HostDir* in) {
    // The real open comes first, so a failure leaves the model untouched. If it empties an
    // existing file, the record in files_ still holds the old bytes until a sync.
    std::unique_ptr<HostFile> file = FileSystemWrapper::open(path, how, in);
    const auto where = tracked(path);
    if (!where) return file;
    int id = live_id(path);
    // A second descriptor opened by path, so the file must be readable even when the caller only
    // writes. O_NONBLOCK keeps the open from waiting on a pipe without a writer.
    const int shadow = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (shadow < 0) throw std::runtime_error("power cut model: cannot read " + path);
    if (id < 0) {
        // A new file: its entry is live only, and it holds nothing durably.
        id = next_id_++;
        // If the directory is synced but the file is not, the cut leaves an empty file under this
        // name.
        files_[id] = {std::string(), mode_of(shadow)};
        live_[where->first][where->second] = id;
    }
    return std::make_unique<TrackedFile>(*this, std::move(file), id, shadow);
}

void PowerCutFileSystem::remove(const std::string& path) {
    inner().remove(path);
    // The name stays in durable_ until its directory is synced, so a cut before that brings the
    // file back. Its files_ record stays for the same reason.
    if (const auto where = tracked(path)) live_[where->first].erase(where->second);
}

void PowerCutFileSystem::rename(const std::string& from, const std::string& to) {
    // Read before the source entry is erased below, since the id is found through that name.
    const int id = live_id(from);
    inner().rename(from, to);
    if (const auto where = tracked(from)) live_[where->first].erase(where->second);
    // Each directory becomes durable by its own sync. After a move between two directories,
    // syncing only the target's leaves both names after a cut; syncing only the source's leaves
    // neither.
    if (const auto where = tracked(to)) {
        // Without an id there is no record of durable bytes to restore. The real rename has
        // already happened when this throws.
        if (id < 0) throw std::logic_error("power cut model: a file moved in from outside");
        live_[where->first][where->second] = id;
    }
}

void PowerCutFileSystem::make_dir(const std::string& path, std::uint32_t mode) {
    // The scan runs once, at construction, so a directory added this way would go unfollowed.
    // make_private_dir is the way that registers a new one.
    if (path.starts_with(root_ + "/")) {
        throw std::logic_error("power cut model: a directory made below the root");
    }
    inner().make_dir(path, mode);
}

std::unique_ptr<zenta::host::HostDir> PowerCutFileSystem::make_private_dir(
    zenta::host::HostDir& in, const std::string& name) {
    auto made = inner().make_private_dir(in, name);
    const std::string path = zenta::host::join_path(in.path(), name);
    if (tracked(path)) {
        // An empty entry makes later opens in the directory tracked. durable_ gets no key for it
        // until it is synced.
        live_[path];
        private_dirs_.push_back(path);
    }
    return made;
}

void PowerCutFileSystem::place(zenta::host::HostDir& from, const std::string& from_name,
                               zenta::host::HostDir& to, const std::string& to_name,
                               zenta::host::Placement how) {
    const std::string source = zenta::host::join_path(from.path(), from_name);
    const std::string target = zenta::host::join_path(to.path(), to_name);
    const int id = live_id(source);
    inner().place(from, from_name, to, to_name, how);
    // A link keeps its source name, so both names share one id and a sync through either covers
    // both.
    if (how != zenta::host::Placement::Link) {
        if (const auto where = tracked(source)) live_[where->first].erase(where->second);
    }
    if (const auto where = tracked(target)) {
        if (id < 0) throw std::logic_error("power cut model: a file moved in from outside");
        live_[where->first][where->second] = id;
    }
}

void PowerCutFileSystem::remove_in(zenta::host::HostDir& in, const std::string& name,
                                   zenta::host::EntryKind kind) {
    inner().remove_in(in, name, kind);
    const std::string path = zenta::host::join_path(in.path(), name);
    // Removing a directory takes effect on the durable side at once, without waiting for a sync of
    // its parent.
    if (kind == zenta::host::EntryKind::Directory) {
        live_.erase(path);
        durable_.erase(path);
        std::erase(private_dirs_, path);
        return;
    }
    if (const auto where = tracked(path)) live_[where->first].erase(where->second);
}

// Copies the directory's whole map, so one sync makes all its earlier additions, renames and
// removals durable, but not the contents of the files. The name must be spelled as the scan
// spelled it; any other goes to the inner file system.
void PowerCutFileSystem::sync_dir(const std::string& dir) {
    const auto found = live_.find(dir);
    if (found == live_.end()) return inner().sync_dir(dir);
    durable_[dir] = found->second;
}

// The shadow descriptor follows the inode, so this records the right file even after a rename or
// removal.
void PowerCutFileSystem::file_synced(int id, int shadow_fd) {
    files_[id] = {read_all(shadow_fd), mode_of(shadow_fd)};
}

// Empties the followed directories of regular files, then rebuilds them from the durable maps.
// Files opened earlier refer to unlinked inodes afterwards and should not be used.
void PowerCutFileSystem::restore_durable_state() {
    std::map<int, std::string> made;  // file id -> the first path given to it
    for (const auto& [dir, live_entries] : live_) {
        DIR* handle = ::opendir(dir.c_str());
        if (handle == nullptr) throw std::runtime_error("power cut model: cannot list " + dir);
        // Names are gathered first and unlinked once the listing is closed, so the directory does
        // not change while it is read.
        std::vector<std::string> doomed;
        while (const dirent* entry = ::readdir(handle)) {
            const std::string path = joined(dir, entry->d_name);
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) doomed.push_back(path);
        }
        ::closedir(handle);
        for (const std::string& path : doomed) ::unlink(path.c_str());
    }
    // A run's private directory never outlives the cut here, nor its files.
    for (const std::string& dir : private_dirs_) {
        ::rmdir(dir.c_str());
        // A private directory that was synced has a durable map; left in, the rebuild would try to
        // write into a directory that is gone. rmdir works only on an empty directory, hence after
        // the unlinking above.
        durable_.erase(dir);
    }
    private_dirs_.clear();
    for (const auto& [dir, entries] : durable_) {
        for (const auto& [name, id] : entries) {
            const std::string path = joined(dir, name);
            const auto first = made.find(id);
            if (first != made.end()) {
                // A further name of a file already written becomes a hard link, so both names
                // share one inode again.
                if (::link(first->second.c_str(), path.c_str()) != 0) {
                    throw std::runtime_error("power cut model: cannot link " + path);
                }
                continue;
            }
            const Durable& file = files_.at(id);
            // Created with 0600 so that it can be written whatever its recorded mode. A file with
            // no durable bytes is still created, empty.
            Descriptor fd{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
            if (fd.fd < 0) throw std::runtime_error("power cut model: cannot write " + path);
            std::size_t done = 0;
            while (done < file.bytes.size()) {
                // write may store less than asked, so the loop goes on from the bytes already
                // stored.
                const ssize_t put =
                    ::write(fd.fd, file.bytes.data() + done, file.bytes.size() - done);
                if (put <= 0) throw std::runtime_error("power cut model: cannot write " + path);
                done += static_cast<std::size_t>(put);
            }
            // fchmod ignores the umask, so the recorded mode comes back exactly.
            if (::fchmod(fd.fd, static_cast<mode_t>(file.mode)) != 0) {
                throw std::runtime_error("power cut model: cannot chmod " + path);
            }
            made.emplace(id, path);
        }
    }
    // The model now matches the disk again, so another run can start from here.
    live_ = durable_;
}

}  // namespace testing_support
