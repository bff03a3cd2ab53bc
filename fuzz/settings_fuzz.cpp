// LAURLCFG.DAT as laurelboard reads and rewrites it: the input is the file.
// Whatever it holds, reading it gives eight settings or a board code; the
// outputs and the day counter step follow or fail with a board code; and
// the rewritten file, read again, gives back every setting as it was read,
// the new day counter, and the same line heads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_board.h"
#include "laurelboard/poster_config.h"
#include "text/letter_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::scratch().write("LAURLCFG.DAT", input);
    fuzz::Board board;
    laurelboard::PosterConfig config;
    try {
        config = laurelboard::read_config(board.files);
    } catch (const zenta::BoardError&) {
        fuzz::require(fuzz::scratch().read("LAURLCFG.DAT") == input,
                      "a file that cannot be read stays");
        return 0;
    }
    for (const auto& field : laurelboard::kConfigFields) {
        if (field.upper_cased) {
            fuzz::require(zenta::board_upper(config.*field.value) == config.*field.value,
                          "upper-cased values");
        }
    }
    laurelboard::PosterRun run;
    try {
        run = laurelboard::decide_outputs(config);
        if (!laurelboard::any_output_on(run)) return 0;
        laurelboard::step_day_counter(config, run);
    } catch (const zenta::BoardError&) {
        fuzz::require(fuzz::scratch().read("LAURLCFG.DAT") == input, "a counter that cannot step");
        return 0;
    }
    laurelboard::rewrite_config(board.files, config);

    fuzz::Board again;
    const laurelboard::PosterConfig reread = laurelboard::read_config(again.files);
    for (std::size_t i = 0; i < laurelboard::kConfigFields.size(); ++i) {
        const auto& field = laurelboard::kConfigFields[i];
        fuzz::require(reread.*field.value == config.*field.value, "a setting read back");
    }
    // A head without its separator gains a blank before a new day counter.
    for (std::size_t i = 0; i < reread.line_heads.size(); ++i) {
        const std::string& head = config.line_heads[i];
        fuzz::require(reread.line_heads[i] == head || reread.line_heads[i] == head + " ",
                      "a line head read back");
    }
    for (const std::string& name : fuzz::scratch().names_in("")) {
        fuzz::require(!name.starts_with(".LAURLCFG.DAT.new"), "no temporary file left");
    }
    return 0;
}
