// A file system that forwards every operation to another one: the base of a
// file system that changes a few operations of the one beneath it and keeps
// the rest. It overrides only those, and everything else reaches `inner()`
// unchanged, the operations added to FileSystem later included. The files,
// directories and locks it gives are the inner file system's own. A wrapper
// must not outlive the file system it wraps. Not for a guard that must refuse
// what it does not know: such a file system derives from FileSystem itself,
// so that every operation, a new one too, is decided there
// (ReadOnlyFileSystem).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace zenta::host {

class FileSystemWrapper : public FileSystem {
public:
    explicit FileSystemWrapper(FileSystem& inner) : inner_(inner) {}
    // No copies: a wrapper given another wrapper wraps it, never copies its inner.
    FileSystemWrapper(const FileSystemWrapper&) = delete;
    FileSystemWrapper& operator=(const FileSystemWrapper&) = delete;

    FileSystem& inner() const { return inner_; }

    // Every open of a file comes through here: a wrapper that changes what
    // an open does or gives (counts or fails it, wraps or records the file)
    // overrides this one and calls it to make the open beneath. So that it
    // sees them all, `length_of` is not forwarded: it is FileSystem's, made
    // of this `open`.
    std::unique_ptr<HostFile> open(const std::string& path, const Opening& how,
                                   HostDir* in = nullptr) override {
        return inner_.open(path, how, in);
    }
    std::unique_ptr<HostDir> open_dir(const std::string& path) override {
        return inner_.open_dir(path);
    }
    EntryInfo stat(const std::string& path) override { return inner_.stat(path); }
    std::vector<std::string> list(const std::string& dir) override { return inner_.list(dir); }
    bool lists_concurrently() const override { return inner_.lists_concurrently(); }
    void remove(const std::string& path) override { inner_.remove(path); }
    void rename(const std::string& from, const std::string& to) override {
        inner_.rename(from, to);
    }
    void make_dir(const std::string& path, std::uint32_t mode = 0777) override {
        inner_.make_dir(path, mode);
    }
    void set_mode(const std::string& path, std::uint32_t mode) override {
        inner_.set_mode(path, mode);
    }
    void sync_dir(const std::string& dir) override { inner_.sync_dir(dir); }
    std::unique_ptr<HostLock> lock(const std::string& path, LockMode kind) override {
        return inner_.lock(path, kind);
    }
    std::unique_ptr<HostDir> make_private_dir(HostDir& in, const std::string& name) override {
        return inner_.make_private_dir(in, name);
    }
    std::unique_ptr<HostDir> take_private_dir(HostDir& in, const std::string& name) override {
        return inner_.take_private_dir(in, name);
    }
    EntryInfo entry_in(HostDir& in, const std::string& name) override {
        return inner_.entry_in(in, name);
    }
    std::string link_target(HostDir& in, const std::string& name) override {
        return inner_.link_target(in, name);
    }
    void place(HostDir& from, const std::string& from_name, HostDir& to, const std::string& to_name,
               Placement how) override {
        inner_.place(from, from_name, to, to_name, how);
    }
    void remove_in(HostDir& in, const std::string& name, EntryKind kind) override {
        inner_.remove_in(in, name, kind);
    }
    std::unique_ptr<HostLock> lock_file(const std::string& path, LockMode kind,
                                        LockFile file) override {
        return inner_.lock_file(path, kind, file);
    }

private:
    FileSystem& inner_;
};

}  // namespace zenta::host
