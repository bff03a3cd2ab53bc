// Where an output named on the command line may be written: the one rule for
// every output option of every program (arealist's lists and pages,
// laurelboard's page). An output option's value is a host path (a relative
// one from the run's current directory), and an output goes only where a file
// belongs, so a mistyped value never replaces a device, a directory or a
// board file. The checks only look: the run makes them before it reads the
// board, and refuses with status 2, telling `output_refusal_line`.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_paths.h"
#include "os/file_system.h"

namespace zenta {

enum class OutputShape { File, Directory };
enum class Symlinks { Refuse, Follow };

enum class OutputRefusal {
    EmptyValue,
    StandardOutputIsNoDirectory,
    NotAFile,  // a device, FIFO or socket
    Directory,
    Symlink,
    LinkLoop,
    NoDirectory,    // a directory option's directory does not exist
    NotADirectory,  // a directory option's value names something else
    BoardFile,
};

struct OutputTarget {
    // The absolute host path that is replaced (where a followed link leads);
    // empty for standard output.
    std::string path;
    bool standard_output = false;
};

struct OutputCheck {
    OutputTarget target;
    std::optional<OutputRefusal> refusal;
};

// The check of an output option's value. An empty value is refused; "-" alone
// is standard output, for an option that names a file. A File names a regular
// file or a missing name (a directory missing on the way is left to the
// write, which fails); a device, FIFO, socket or directory is refused, and so
// is a symbolic link unless the run follows links (`--follow`): then the file
// the link leads to is the one replaced, under this rule. A Directory
// (`--files-bbs DIR`) names an existing directory (a symbolic link to one is
// a directory); each file written in it is checked as a file option's value
// is (`check_output_file`).
OutputCheck check_output(host::FileSystem& fs, std::string_view current_dir, std::string_view value,
                         OutputShape shape, Symlinks symlinks);

// The check of one file an output writes at absolute host path `path` (a
// file in a directory option's directory).
OutputCheck check_output_file(host::FileSystem& fs, const std::string& path, Symlinks symlinks);

// The board's own files in its home, as DOS paths relative to it: the
// configuration, the settings, ERROR.LOG, the lock, and the user file and
// message index where the board keeps them there.
std::vector<std::string> home_board_files();

// The host paths of the board files at `dos_paths`; one that cannot be
// resolved (its drive has no entry) is left out: no output reaches it.
std::vector<std::string> board_host_paths(host::DosPaths& paths,
                                          const std::vector<std::string>& dos_paths);

// The first of `board_files` (host paths) that is the same file (same device
// and inode) as one of `outputs` (host paths; standard output, empty, is
// none), which the run then refuses too; nullopt when there is none. A file
// that does not exist is none.
std::optional<std::string> board_file_among(host::FileSystem& fs,
                                            const std::vector<std::string>& outputs,
                                            const std::vector<std::string>& board_files);

// "--text /dev/null: a device, FIFO or socket, not a regular file"; `detail`
// follows in brackets when given (the board file's host path).
std::string output_refusal_line(std::string_view option, std::string_view value,
                                OutputRefusal refusal, std::string_view detail = {});

// Writes an output named "-" to standard output as it is (never put in
// place); a failed write throws 57 (device fault).
void put_standard_output(std::ostream& out, std::string_view bytes);

// The permission bits a replaced output keeps: those of the file it
// replaces, without set-user-ID, set-group-ID and sticky.
inline std::uint32_t output_mode(std::uint32_t old_mode) {
    return old_mode & 0777;
}

}  // namespace zenta
