#include "areakeep/board_config.h"

#include <algorithm>

#include "linefile/text_forms.h"

namespace areakeep {

using linefile::DataFiles;

std::string squeeze_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string config_value(std::string_view line) {
    const auto equals = line.find('=');
    return squeeze_blanks(equals == std::string_view::npos ? line : line.substr(equals + 1));
}

namespace {

// Reads ZENTACFG.INI on the main handle, one step per count and per line.
class BlockReader {
public:
    BlockReader(ErrorTrap& trap, DataFiles& files) : trap_(trap), files_(files) {}

    std::int16_t count() {
        std::int16_t value = 0;
        read([&] { value = linefile::to_integer(files_.read_number(kMainHandle)); });
        return value;
    }

    void value_into(std::string& into) {
        read([&] { into = config_value(files_.read_line(kMainHandle)); });
    }

    void skip_lines(int from, int to) {
        for (int i = from; i <= to; ++i) read([&] { files_.read_line(kMainHandle); });
    }

    void skip_block() { skip_lines(1, count()); }

    // Lines 1 to the block's count; the first 26 go to `places` 1 to 26.
    std::int16_t section_block(std::array<std::string, kMaxSections + 1>& places) {
        const std::int16_t lines = count();
        std::string beyond;
        for (int i = 1; i <= lines; ++i) value_into(i <= kMaxSections ? places[i] : beyond);
        return lines;
    }

    // Values are known only by their place in the file: once a read has
    // been passed over, every later value may stand in the wrong place.
    void end_if_out_of_step() {
        if (missed_ != linefile::ErrorCode{}) throw RunEnded{trap_.handle(missed_)};
    }

private:
    template <typename Body>
    void read(Body&& body) {
        if (!trap_.step(body) && missed_ == linefile::ErrorCode{}) {
            missed_ = static_cast<linefile::ErrorCode>(trap_.last_error());
        }
    }

    ErrorTrap& trap_;
    DataFiles& files_;
    linefile::ErrorCode missed_{};
};

}  // namespace

std::optional<BoardConfig> read_board_config(ErrorTrap& trap, DataFiles& files) {
    trap.clear_last_error();
    trap.step([&] { files.open_file("ZENTACFG.INI", kMainHandle, linefile::OpenMode::Input); });
    if (trap.last_error() != 0) {
        trap.step([&] { files.close_file(kMainHandle); });
        return std::nullopt;
    }

    BoardConfig config;
    BlockReader reader(trap, files);
    reader.skip_block();
    reader.skip_block();

    const std::int16_t block3 = reader.count();
    reader.value_into(config.home_drive);
    if (config.home_drive.size() > 2) config.home_drive.resize(2);
    reader.skip_lines(2, 12);
    reader.value_into(config.cdrom_root);
    reader.skip_lines(14, block3);

    const std::int16_t block4 = reader.section_block(config.section_dir);
    reader.skip_block();
    reader.skip_block();
    const std::int16_t block7 = reader.section_block(config.section_title);

    config.section_count = std::min<std::int16_t>(block7, kMaxSections);
    config.listed_sections = std::max(block4, block7);
    trap.step([&] { files.close_file(kMainHandle); });
    reader.end_if_out_of_step();
    return config;
}

}  // namespace areakeep
