/*
 * Makes a directory under the temporary or a given parent directory and keeps its path, on which
 * the other members build their host paths. Files go in and come out in binary mode, so CR LF and
 * zero bytes survive unchanged. The object owns the directory: its destructor deletes the tree, so
 * paths taken from it are good only while it lives. The free functions below build and split the
 * text that such files hold, and turn a thrown board error into a value a test can compare.
 */
#include "tests/support/board_dir.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

BoardDir::BoardDir(const std::string& parent) {
    const fs::path base = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
    std::string pattern = (base / "zenta-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters in place, so the path is taken from
    // pattern only after this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

BoardDir::~BoardDir() {
    std::error_code ignored;
    // Make everything writable again so removal cannot fail on a test's chmod.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The permissions are added before the iterator moves on, since that step is what descends
        // into this directory; without them a directory stripped by a test could not be listed.
        if (it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string BoardDir::at(const std::string& relative) const {
    return relative.empty() ? path_ : path_ + "/" + relative;
}

void BoardDir::write(const std::string& relative, std::string_view bytes) const {
    fs::path p = at(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string BoardDir::read(const std::string& relative) const {
    std::ifstream in(at(relative), std::ios::binary);
    if (!in) throw std::runtime_error("missing " + relative);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool BoardDir::exists(const std::string& relative) const {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link whose target is gone still
    // counts as existing.
    return fs::exists(fs::symlink_status(at(relative), ec));
}

void BoardDir::make_dir(const std::string& relative) const {
    fs::create_directories(at(relative));
}

void BoardDir::remove(const std::string& relative) const {
    std::error_code ignored;
    // A name that is not there is no error. An empty directory is removed as well, while one with
    // entries stays.
    fs::remove(at(relative), ignored);
}

std::vector<std::string> BoardDir::names_in(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code ec;
    // When the directory cannot be opened, the error code makes this an end iterator and the
    // result is an empty list.
    for (const auto& entry : fs::directory_iterator(at(relative), ec)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::uint32_t BoardDir::mode(const std::string& relative) const {
    struct stat st {};
    if (::stat(at(relative).c_str(), &st) != 0) throw std::runtime_error("missing " + relative);
    // Masks off the file type bits and keeps the permissions with set-user-ID, set-group-ID and
    // sticky: a regular file of mode 0644 has st_mode 0100644 and gives 0644.
    return st.st_mode & 07777;
}

void BoardDir::set_mode(const std::string& relative, std::uint32_t mode) const {
    ::chmod(at(relative).c_str(), mode);
}

std::vector<std::pair<std::string, std::string>> BoardDir::snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), path_).string();
        // The whole relative path is compared, so a ZENTA.LCK in a subdirectory is kept, as is one
        // at the top that holds bytes.
        if (rel == "ZENTA.LCK" && fs::file_size(entry.path()) == 0) continue;
        files.emplace_back(rel, read(rel));
    }
    // Directory iteration has no fixed order; sorting by path lets two snapshots be compared
    // directly.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<zenta::ErrorCode> board_code_of(const std::function<void()>& action) {
    // Only a BoardError becomes a value; other exceptions pass through to the caller.
    try {
        action();
    } catch (const zenta::BoardError& error) {
        return error.code();
    }
    return std::nullopt;
}

std::string on_board(std::string text, const BoardDir& board) {
    for (auto at = text.find("{board}"); at != std::string::npos; at = text.find("{board}")) {
        text.replace(at, 7, board.path());
    }
    return text;
}

bool make_socket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating zero must both fit in sun_path, so a path exactly as long as
    // the array is refused.
    if (fd < 0 || path.size() >= sizeof address.sun_path) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\r\n";
    return out;
}

std::string record(const std::vector<std::string>& lines, std::size_t length, char fill) {
    std::string out = crlf(lines);
    // Lines already longer than `length` are not cut. "A" and "B" take 6 bytes with their line
    // ends, so length 8 adds two fill bytes and length 4 returns all 6.
    if (out.size() < length) out.append(length - out.size(), fill);
    return out;
}

std::vector<std::string> lines_ending_in(const std::string& text, std::string_view line_end) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines are kept: "A\r\n\r\nB" split at CR LF gives "A" and "", and the unended "B" is
    // dropped.
    for (std::size_t end; (end = text.find(line_end, start)) != std::string::npos;
         start = end + line_end.size()) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::vector<std::string> crlf_lines(const std::string& text) {
    return lines_ending_in(text, "\r\n");
}

bool any_line_holds(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace testing_support
