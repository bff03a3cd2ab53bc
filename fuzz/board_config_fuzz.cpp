// ZENTACFG.INI as areakeep reads it: the input is the file. Whatever it
// holds, the reader gives a configuration that fits its 26 places or ends
// the run through the error trap, and every value it keeps is squeezed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "areakeep/board_config.h"
#include "areakeep/error_trap.h"
#include "fuzz/fuzz_board.h"

namespace {

// Only the blank character counts: an empty value passes, "A B" passes, and "A  B" or "A " fails.
bool squeezed(std::string_view value) {
    return !value.starts_with(' ') && !value.ends_with(' ') &&
           value.find("  ") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::scratch().write("ZENTACFG.INI", input);
    // The scratch board outlives one input, so a log left by an earlier one would fail the checks
    // below.
    fuzz::scratch().remove("ERROR.LOG");
    fuzz::Board board;
    areakeep::ErrorTrap trap(board.files, board.console, board.clock, board.diagnostics);
    try {
        const auto config = areakeep::read_board_config(trap, board.files);
        fuzz::require(config.has_value(), "a file that is there gives a configuration");
        fuzz::require(config->section_count <= areakeep::kMaxSections, "at most 26 sections");
        // The file may list more sections than are kept, so this count may exceed section_count
        // but never fall below it.
        fuzz::require(config->listed_sections >= config->section_count, "listed sections");
        fuzz::require(config->home_drive.size() <= 2, "home drive of two characters");
        fuzz::require(squeezed(config->cdrom_root), "CD-ROM root squeezed");
        // Places are numbered from 1, and all of them are checked, not just the first
        // section_count; a place left empty passes.
        for (int i = 1; i <= areakeep::kMaxSections; ++i) {
            fuzz::require(squeezed(config->section_dir[i]), "section directory squeezed");
            fuzz::require(squeezed(config->section_title[i]), "section title squeezed");
        }
        fuzz::require(!fuzz::scratch().exists("ERROR.LOG"), "no log line for a run that goes on");
    } catch (const areakeep::RunEnded& ended) {
        // Only RunEnded is an accepted failure; another exception type would leave the target
        // uncaught and stop the fuzzer.
        fuzz::require(ended.status == 1, "a run ended by the trap fails");
        const std::string log = fuzz::scratch().read("ERROR.LOG");
        // The first line feed must also be the last byte, which rules out a second line and any
        // text after the first.
        fuzz::require(log.starts_with("Error -") && log.ends_with(" - AREAKEEP\r\n") &&
                          log.find('\n') == log.size() - 1,
                      "one whole log line");
    }
    // Reached after both outcomes, so a run ended by the trap must leave the file untouched too.
    fuzz::require(fuzz::scratch().read("ZENTACFG.INI") == input, "ZENTACFG.INI is only read");
    return 0;
}
