#include "fuzz/fuzz_board.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Made on first use, removed at the end of the process.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "zenta-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& scratch() {
    static const Scratch dir;
    return dir.path();
}

std::string at(std::string_view relative) {
    return scratch() + "/" + std::string(relative);
}

void write(std::string_view relative, std::string_view bytes) {
    const fs::path p = at(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string read(std::string_view relative) {
    std::ifstream in(at(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(std::string_view relative) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(at(relative), ec));
}

void remove(std::string_view relative) {
    std::error_code ignored;
    fs::remove(at(relative), ignored);
}

std::vector<std::string> names_in(std::string_view relative) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(at(relative), ec)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

Board::Board()
    : paths(fs, linefile::host::DriveMap::parse("C=" + scratch()), scratch()),
      files(paths),
      clock(linefile::host::LocalTime{1993, 1, 15, 14, 5, 9, 0}),
      console(display, clock) {}

}  // namespace fuzz
