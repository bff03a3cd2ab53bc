// DOS paths onto host paths (zenta::host::DosPaths), over a small tree
// with drives C: and D:. The input is three texts split at the first two
// NUL bytes: a drive map, a DOS path and a DOS pattern.
//
// Whatever they hold: a drive map parses to upper-case letters with
// directories; a path resolves to a place under its drive (never above it,
// however many ".." it holds) or fails with a board code; a pattern matches
// only existing files of that drive; and every name matches itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "dos/dos_paths.h"
#include "fuzz/fuzz_board.h"

namespace {

std::string_view next_part(std::string_view& rest) {
    const std::size_t nul = rest.find('\0');
    const std::string_view part = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    return part;
}

bool under(const std::string& path, const std::string& dir) {
    return path == dir || path.starts_with(dir + "/");
}

void make_tree() {
    for (const char* name : {"c/BBS/USERFILE.DAT", "c/BBS/Index.Msb", "c/FILES/A/XFERFILE.DAT",
                             "c/FILES/A/game.zip", "c/FILES/A/GAME.ZIP", "d/DISC/X.ZIP"}) {
        fuzz::scratch().write(name, "x");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool tree = (make_tree(), true);
    (void)tree;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view map_text = next_part(rest);
    const std::string_view dos_path = next_part(rest);
    const std::string_view pattern = rest;

    for (const auto& [letter, dir] : zenta::host::DriveMap::parse(map_text).drives) {
        fuzz::require(letter >= 'A' && letter <= 'Z', "drive letters in capitals");
        fuzz::require(!dir.empty(), "a drive has a directory");
    }

    const std::string c = fuzz::scratch().at("c");
    const std::string d = fuzz::scratch().at("d");
    zenta::host::PosixFileSystem fs;
    zenta::host::DosPaths paths(fs, zenta::host::DriveMap::parse("C=" + c + ";D:=" + d),
                                c + "/BBS");
    const bool on_d =
        dos_path.size() >= 2 && dos_path[1] == ':' && (dos_path[0] == 'd' || dos_path[0] == 'D');
    try {
        const std::string host = paths.to_host(dos_path);
        fuzz::require(under(host, on_d ? d : c), "a path stays under its drive");
    } catch (const zenta::BoardError&) {
    }
    const bool pattern_on_d =
        pattern.size() >= 2 && pattern[1] == ':' && (pattern[0] == 'd' || pattern[0] == 'D');
    try {
        for (const std::string& file : paths.matching(pattern)) {
            fuzz::require(under(file, pattern_on_d ? d : c), "matches stay under their drive");
            fuzz::require(fs.stat(file).kind == zenta::host::EntryKind::File, "matches are files");
        }
    } catch (const zenta::BoardError&) {
    }
    fuzz::require(zenta::host::wildcard_match(pattern, pattern), "a name matches itself");
    return 0;
}
