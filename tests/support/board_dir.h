// A scratch board for tests and fuzz targets: a fresh temporary directory,
// removed again when the test (or the fuzzing process) ends, and the calls
// that put files into it and read them back as exact bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace testing_support {

class BoardDir {
public:
    // Creates PARENT/zenta-test-XXXXXX; the temporary directory when
    // `parent` is empty.
    explicit BoardDir(const std::string& parent = "");
    ~BoardDir();  // removes it with everything in it
    BoardDir(const BoardDir&) = delete;
    BoardDir& operator=(const BoardDir&) = delete;

    const std::string& path() const { return path_; }
    // Host path of a name relative to the board ("FILES/A/XFERFILE.DAT").
    std::string at(const std::string& relative) const;

    // Writes bytes (parents created as needed).
    void write(const std::string& relative, std::string_view bytes) const;
    // The file's bytes; throws std::runtime_error when it is missing.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    void make_dir(const std::string& relative) const;
    // Removes a file if it is there.
    void remove(const std::string& relative) const;
    // The names in a directory of the board, in no particular order.
    std::vector<std::string> names_in(const std::string& relative) const;
    std::uint32_t mode(const std::string& relative) const;
    void set_mode(const std::string& relative, std::uint32_t mode) const;
    // Every regular file below the board with its bytes, "rel/path" -> bytes;
    // not an empty ZENTA.LCK in the board's top directory, the lock that the
    // first real run makes and that holds nothing.
    std::vector<std::pair<std::string, std::string>> snapshot() const;

private:
    std::string path_;
};

// `text` with every "{board}" as the board's directory (a table's texts that
// name a place on a scratch board).
std::string on_board(std::string text, const BoardDir& board);

// A socket bound at the host path, left there when its descriptor closes;
// false when it cannot be made.
bool make_socket(const std::string& path);

// The board code that `action` throws as a BoardError; nullopt when it
// throws none.
std::optional<zenta::ErrorCode> board_code_of(const std::function<void()>& action);

// Lines joined with CR LF after each ("A", "B" -> "A\r\nB\r\n").
std::string crlf(const std::vector<std::string>& lines);
// The lines of a text that each end in `line_end`, without it (a last piece
// without one is no line).
std::vector<std::string> lines_ending_in(const std::string& text, std::string_view line_end);
// The lines of a CR LF text (lines_ending_in).
std::vector<std::string> crlf_lines(const std::string& text);
// Whether one of the lines holds `text` somewhere.
bool any_line_holds(const std::vector<std::string>& lines, std::string_view text);
// A record of `length` bytes: the lines with CR LF, then `fill` bytes.
std::string record(const std::vector<std::string>& lines, std::size_t length, char fill = '\0');

}  // namespace testing_support
