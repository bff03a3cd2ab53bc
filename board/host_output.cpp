/*
 * Writes one output in pieces and replaces its target only once all the bytes are durable. A file
 * output gathers bytes in memory, sends them in chunks to a temporary beside the target, and swaps
 * that in at the end; destroying the object earlier discards it. The same calls serve a stream,
 * which gets the bytes directly, and a dry run, which only adds up sizes. Construct, write as
 * often as needed, then put in place, which finishes first.
 */
#include "board/host_output.h"

#include <utility>
#include <vector>

#include "base/error.h"
#include "board/output_target.h"
#include "board/put_in_place.h"
#include "board/temporary_file.h"

namespace zenta {

namespace {

// Bytes gathered before one write: a few system calls for a long list, and
// little memory.
constexpr std::size_t kWriteChunk = 64 * 1024;

}  // namespace

std::string absolute_host_path(std::string_view current_dir, std::string_view given) {
    if (given.starts_with('/')) return std::string(given);
    return host::join_path(std::string(current_dir), given);
}

// The directory is tested first, so a missing one is told as 76. A target that does not exist yet
// passes.
void check_host_file(host::FileSystem& fs, const std::string& host_path) {
    if (!host::directory_there(fs, host_path)) raise(ErrorCode::PathNotFound);
    if (fs.stat(host_path).kind == host::EntryKind::Directory) raise(ErrorCode::PathFileAccess);
}

HostOutput::HostOutput(host::FileSystem& fs, std::string host_path, Mode mode, unsigned open_beside)
    : fs_(&fs), path_(std::move(host_path)), counting_(mode == Mode::Count) {
    if (counting_) {
        check_host_file(fs, path_);
        return;
    }
    // An output's directory is cleaned of what a stopped run left, as a
    // board file's is (nobody is told: the sysop's own web root).
    const std::string dir = host::parent_of(path_);
    try {
        std::vector<std::string> names = fs.list(dir);
        std::erase_if(names, [](const std::string& name) { return !is_leftover_name(name); });
        clean_leftovers(fs, dir, names, host::run_user(), {});
    } catch (const BoardError&) {
        // A directory that cannot be listed: the make below says why.
    }
    // Throws before there is a temporary when the directory is missing or the name is a symbolic
    // link that may not be replaced.
    Target target = find_target(fs, path_);
    unsigned counter = open_beside;
    temp_ = make_temporary(fs, std::move(target.dir), std::move(target.name), counter);
    file_ = std::move(temp_.handle);
}

HostOutput::HostOutput(std::ostream& out, Mode mode)
    : stream_(mode == Mode::Count ? nullptr : &out),
      path_("standard output"),
      counting_(mode == Mode::Count) {}

HostOutput::HostOutput(HostOutput&& other) noexcept
    : fs_(other.fs_),
      stream_(other.stream_),
      path_(std::move(other.path_)),
      temp_(std::move(other.temp_)),
      file_(std::move(other.file_)),
      pending_(std::move(other.pending_)),
      written_(other.written_),
      counting_(other.counting_),
      finished_(other.finished_) {}

HostOutput::~HostOutput() {
    drop();
}

void HostOutput::drop() noexcept {
    // While writing, file_ and not temp_ owns the handle, so it is closed here. Only a file output
    // has temp_.dir, so a stream's null fs_ is never followed.
    file_.reset();
    if (temp_.dir) discard_temporary(*fs_, temp_);
}

void HostOutput::flush() {
    if (pending_.empty() || counting_) return;
    if (stream_) {
        stream_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        stream_->flush();
        if (!*stream_) raise(ErrorCode::DeviceFailure);
        written_ += pending_.size();
        pending_.clear();
        return;
    }
    // written_ is also the file offset: after a first chunk of 65,600 bytes the next starts at
    // 65,600.
    if (file_->write_at(written_, pending_.data(), pending_.size()) < pending_.size()) {
        raise(ErrorCode::DiskFull);
    }
    written_ += pending_.size();
    pending_.clear();
}

void HostOutput::write(std::string_view bytes) {
    if (counting_) {
        written_ += bytes.size();
        return;
    }
    pending_ += bytes;
    if (pending_.size() >= kWriteChunk) flush();
}

void HostOutput::finish() {
    if (finished_ || counting_) {
        finished_ = true;
        return;
    }
    flush();
    if (stream_) {
        finished_ = true;
        return;
    }
    file_->sync();
    finished_ = true;
}

void HostOutput::put_in_place() {
    finish();
    if (counting_ || stream_) return;
    // Owner, bits and the last sync go through temp_.handle, so the handle the constructor took
    // out must go back first.
    temp_.handle = std::move(file_);
    PutRequest request;
    request.output = true;
    request.sync_directory = true;
    const PutResult put = zenta::put_in_place(*fs_, temp_, request, host::run_user());
    // A refused owner comes back as a result, not an exception; raising it keeps a caller from
    // taking the unchanged target for a success.
    if (put.kept == Kept::LeftForOwner) raise(Failure{ErrorCode::PathFileAccess, {}, path_});
}

void put_host_file(host::FileSystem& fs, const std::string& host_path, std::string_view bytes) {
    HostOutput output(fs, host_path);
    output.write(bytes);
    output.put_in_place();
}

}  // namespace zenta
