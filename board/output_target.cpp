/*
 * Decides whether an output option's value may be written to, and words the refusal when it may
 * not. A value is first sorted into empty, standard output or a path; a path is then checked as a
 * directory, or as a file whose symbolic links are followed one at a time. Clashes with the
 * board's own files are a separate step: the caller resolves those files to host paths and
 * compares them with its accepted outputs.
 */
#include "board/output_target.h"

#include <memory>

#include "board/host_output.h"
#include "screen/diagnostics.h"

namespace zenta {

namespace {

// More links than this on the way is a loop, as the kernel counts.
constexpr int kMostLinks = 40;

// The target stays empty, with standard_output false, so callers must look at the refusal before
// they use the path.
OutputCheck refused(OutputRefusal why) {
    return OutputCheck{{}, why};
}

OutputCheck directory_output(host::FileSystem& fs, const std::string& path) {
    switch (fs.stat(path).kind) {
        case host::EntryKind::Directory:
            return OutputCheck{{path, false}, std::nullopt};
        case host::EntryKind::Missing:
            return refused(OutputRefusal::NoDirectory);
        default:
            return refused(OutputRefusal::NotADirectory);
    }
}

}  // namespace

// Returns the path where the chain of links ends, not the one given, so that the file is replaced
// and the link stays. With Follow, a link to a missing name is accepted and yields that name.
OutputCheck check_output_file(host::FileSystem& fs, const std::string& path, Symlinks symlinks) {
    std::string at = path;
    for (int links = 0;;) {
        // Each name looked at in its directory, held for the link's text.
        const std::unique_ptr<host::HostDir> dir = fs.open_dir(host::parent_of(at));
        const std::string name = host::name_of(at);
        switch (fs.entry_in(*dir, name).kind) {
            case host::EntryKind::File:
                return OutputCheck{{at, false}, std::nullopt};
            case host::EntryKind::Missing:
                // A directory missing on the way is the write's failure (76).
                return OutputCheck{{at, false}, std::nullopt};
            case host::EntryKind::Directory:
                return refused(OutputRefusal::Directory);
            case host::EntryKind::Other:
                return refused(OutputRefusal::NotAFile);
            case host::EntryKind::Symlink:
                break;
        }
        if (symlinks == Symlinks::Refuse) return refused(OutputRefusal::Symlink);
        // The 40th link is still followed and the 41st refused, which ends a loop such as a to b
        // to a.
        if (++links > kMostLinks) return refused(OutputRefusal::LinkLoop);
        const std::string leads_to = fs.link_target(*dir, name);
        // A relative link counts from the directory that holds it, not from the run's current one:
        // "new.html" found in /srv/www leads to /srv/www/new.html.
        at = leads_to.starts_with('/') ? leads_to : host::join_path(dir->path(), leads_to);
    }
}

OutputCheck check_output(host::FileSystem& fs, std::string_view current_dir, std::string_view value,
                         OutputShape shape, Symlinks symlinks) {
    if (value.empty()) return refused(OutputRefusal::EmptyValue);
    // Only the bare "-" is special; a file of that name can still be given as "./-".
    if (value == "-") {
        if (shape == OutputShape::Directory) {
            return refused(OutputRefusal::StandardOutputIsNoDirectory);
        }
        return OutputCheck{{{}, true}, std::nullopt};
    }
    const std::string path = absolute_host_path(current_dir, value);
    if (shape == OutputShape::Directory) return directory_output(fs, path);
    return check_output_file(fs, path, symlinks);
}

std::vector<std::string> home_board_files() {
    return {"ZENTACFG.INI", "LAURLCFG.DAT", "ERROR.LOG", "ZENTA.LCK", "USERFILE.DAT", "INDEX.MSB"};
}

std::vector<std::string> board_host_paths(host::DosPaths& paths,
                                          const std::vector<std::string>& dos_paths) {
    std::vector<std::string> host_paths;
    for (const std::string& dos_path : dos_paths) {
        // A path that fails is skipped, so the result can be shorter than dos_paths and positions
        // in the two need not match.
        try {
            host_paths.push_back(paths.to_host(dos_path));
        } catch (const BoardError&) {
        }
    }
    return host_paths;
}

// Compares device and inode instead of names, so an output that is a hard link to a board file, or
// another spelling of its path, is found too. The answer is the board file's path, for the
// refusal's detail.
std::optional<std::string> board_file_among(host::FileSystem& fs,
                                            const std::vector<std::string>& outputs,
                                            const std::vector<std::string>& board_files) {
    std::vector<host::EntryInfo> existing;
    for (const std::string& output : outputs) {
        if (output.empty()) continue;
        const host::EntryInfo info = fs.stat(output);
        if (info.kind != host::EntryKind::Missing) existing.push_back(info);
    }
    // Outputs that are all new or standard output cannot be a board file, so the board files need
    // no look.
    if (existing.empty()) return std::nullopt;
    for (const std::string& board_file : board_files) {
        const host::EntryInfo info = fs.stat(board_file);
        if (info.kind == host::EntryKind::Missing) continue;
        for (const host::EntryInfo& output : existing) {
            if (output.device == info.device && output.inode == info.inode) return board_file;
        }
    }
    return std::nullopt;
}

void put_standard_output(std::ostream& out, std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, since a buffered write may fail only when the bytes leave the
    // buffer.
    out.flush();
    if (!out) raise(ErrorCode::DeviceFailure);
}

std::string output_refusal_line(std::string_view option, std::string_view value,
                                OutputRefusal refusal, std::string_view detail) {
    const char* why = "";
    switch (refusal) {
        case OutputRefusal::EmptyValue:
            why = "an output needs a path";
            break;
        case OutputRefusal::StandardOutputIsNoDirectory:
            why = "standard output ('-') is no directory";
            break;
        case OutputRefusal::NotAFile:
            why = "a device, FIFO or socket, not a regular file";
            break;
        case OutputRefusal::Directory:
            why = "a directory, not a regular file";
            break;
        case OutputRefusal::Symlink:
            why = "a symbolic link (--follow writes the file it leads to)";
            break;
        case OutputRefusal::LinkLoop:
            why = "symbolic links that lead round in a loop";
            break;
        case OutputRefusal::NoDirectory:
            why = "no such directory";
            break;
        case OutputRefusal::NotADirectory:
            why = "not a directory";
            break;
        case OutputRefusal::BoardFile:
            why = "one of the board's own files";
            break;
    }
    std::string line = std::string(option);
    // An empty value adds no blank, giving "--text: an output needs a path". Value and detail both
    // pass through host::shown; the option is added as it is.
    if (!value.empty()) line += " " + host::shown(value);
    line += std::string(": ") + why;
    if (!detail.empty()) line += " (" + host::shown(detail) + ")";
    return line;
}

}  // namespace zenta
