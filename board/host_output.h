// A file the sysop names by its host path (a web root, a download area),
// written whole: for the pages and lists made from the board. The path is
// never resolved through the drive map; a relative one is taken from the
// run's current directory. The bytes go, as they are produced, into a
// temporary in a directory of the run's own beside the target
// (temporary_file.h), so a long list never has to be held whole, and are put
// in place as every file is (put_in_place.h): readers of the target (a web
// server, a caller's download) see the old file or the new one, never a part.
// An output dropped before it is put in place (a failure, a run that decides
// to replace nothing) removes its temporary and leaves the target as it was.
// Every failure throws the board's code.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "board/temporary_file.h"
#include "os/file_system.h"

namespace zenta {

std::string absolute_host_path(std::string_view current_dir, std::string_view given);

class HostOutput {
public:
    // Count (a dry run) writes nothing: it looks where a write would fail
    // (a missing directory 76, a directory in the target's place 75) and
    // counts the bytes.
    enum class Mode { Write, Count };
    // `open_beside`: how many outputs of this run are open in the same
    // directory now (pages of one site), so the numbers of its private
    // directory start past theirs instead of trying each taken one.
    HostOutput(host::FileSystem& fs, std::string host_path, Mode mode = Mode::Write,
               unsigned open_beside = 0);
    // Standard output ("-"), written as produced and never put in place
    // (nothing when `mode` is Count); a failed write there throws 57 (device
    // fault).
    HostOutput(std::ostream& out, Mode mode = Mode::Write);
    HostOutput(HostOutput&&) noexcept;
    HostOutput& operator=(HostOutput&&) = delete;
    HostOutput(const HostOutput&) = delete;
    HostOutput& operator=(const HostOutput&) = delete;
    ~HostOutput();  // removes the temporary file unless put in place

    // The target's host path, "standard output" for standard output.
    const std::string& path() const { return path_; }
    bool on_standard_output() const { return stream_ != nullptr; }
    std::uint64_t size() const { return written_ + pending_.size(); }

    void write(std::string_view bytes);
    // The bytes durable and the file closed; nothing can be written after.
    void finish();
    // Over the target (finishing first where needed): owner, group and bits
    // of the file replaced, renamed over it in one step from the run's
    // directory, and the rename made durable.
    void put_in_place();

private:
    void flush();
    void drop() noexcept;

    host::FileSystem* fs_ = nullptr;
    std::ostream* stream_ = nullptr;
    std::string path_;
    Temporary temp_;  // none once put in place or dropped
    std::unique_ptr<host::HostFile> file_;
    std::string pending_;
    std::uint64_t written_ = 0;
    bool counting_ = false;
    bool finished_ = false;
};

// One whole output written and put in place at once.
void put_host_file(host::FileSystem& fs, const std::string& host_path, std::string_view bytes);

// Throws where a write of `host_path` would fail as a counting output sees
// it: 76 for a missing directory, 75 for a directory at the name.
void check_host_file(host::FileSystem& fs, const std::string& host_path);

}  // namespace zenta
