/*
 * Runs a test's own write just before chosen file operations, as if another program had got in
 * first. Each override names its operation and path to before(), which asks the moment's predicate
 * and may call its write(), and then passes the operation on to the wrapped file system.
 * when_created and when build such predicates.
 */
#include "tests/support/writes_behind_fs.h"

#include <utility>

namespace testing_support {

using zenta::host::Creation;

// Matches only opens that use CreateNew, since open() reports the others as "open".
std::function<bool(const std::string&, const std::string&)> when_created(std::string name_part) {
    return [part = std::move(name_part)](const std::string& operation, const std::string& path) {
        return operation == "create" && path.find(part) != std::string::npos;
    };
}

std::function<bool(const std::string&, const std::string&)> when(std::string operation,
                                                                 std::string path_part) {
    return [op = std::move(operation), part = std::move(path_part)](const std::string& operation,
                                                                    const std::string& path) {
        return operation == op && path.find(part) != std::string::npos;
    };
}

// Once the moment has happened `times` times, the predicate is no longer asked.
void WritesBehindFileSystem::before(const std::string& operation, const std::string& path) {
    if (happened_ >= moment_.times || !moment_.at(operation, path)) return;
    // Counted before write() runs: with `times` at 1, operations that write() makes through this
    // same object cannot set it off again.
    ++happened_;
    moment_.write();
}

std::unique_ptr<zenta::host::HostFile> WritesBehindFileSystem::open(const std::string& path,
                                                                    const zenta::host::Opening& how,
                                                                    zenta::host::HostDir* in) {
    before(how.creation == Creation::CreateNew ? "create" : "open", path);
    return FileSystemWrapper::open(path, how, in);
}

zenta::host::EntryInfo WritesBehindFileSystem::stat(const std::string& path) {
    before("stat", path);
    return FileSystemWrapper::stat(path);
}

void WritesBehindFileSystem::remove(const std::string& path) {
    before("remove", path);
    FileSystemWrapper::remove(path);
}

void WritesBehindFileSystem::rename(const std::string& from, const std::string& to) {
    // The new name is what the predicate sees; the old one is not reported.
    before("rename", to);
    FileSystemWrapper::rename(from, to);
}

void WritesBehindFileSystem::place(zenta::host::HostDir& from, const std::string& from_name,
                                   zenta::host::HostDir& to, const std::string& to_name,
                                   zenta::host::Placement how) {
    // Reported by its target's full path, so a predicate matches it just as it would a plain
    // rename. A link has its own operation name, and every other placement counts as "rename".
    before(how == zenta::host::Placement::Link ? "link" : "rename",
           zenta::host::join_path(to.path(), to_name));
    FileSystemWrapper::place(from, from_name, to, to_name, how);
}

void WritesBehindFileSystem::remove_in(zenta::host::HostDir& in, const std::string& name,
                                       zenta::host::EntryKind kind) {
    before("remove", zenta::host::join_path(in.path(), name));
    FileSystemWrapper::remove_in(in, name, kind);
}

zenta::host::EntryInfo WritesBehindFileSystem::entry_in(zenta::host::HostDir& in,
                                                        const std::string& name) {
    // Shares the name "stat" with stat(), so one predicate covers lookups by path and by
    // directory.
    before("stat", zenta::host::join_path(in.path(), name));
    return FileSystemWrapper::entry_in(in, name);
}

}  // namespace testing_support
