#include "board/board_config.h"

#include <algorithm>

#include "dos/dos_paths.h"
#include "text/text_forms.h"

namespace zenta {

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

CatalogueLocation catalogue_location(const BoardConfig& config, int section) {
    const std::string& dir = config.section_dir[section];
    if (dir.find("/CDROM") == std::string::npos) return {dir, false};
    return {host::dos_join(config.cdrom_root, std::string(1, section_letter(section))), true};
}

namespace {

// Reads the file on its number, one read per count and per line.
class BlockReader {
public:
    BlockReader(ConfigReads& reads, DataFiles& files, int number)
        : reads_(reads), files_(files), number_(number) {}

    std::int16_t count() {
        std::int16_t value = 0;
        read([&] { value = to_integer(files_.read_number(number_)); });
        return value;
    }

    void value_into(std::string& into) {
        read([&] { into = config_value(files_.read_line(number_)); });
    }

    void skip_lines(int from, int to) {
        for (int i = from; i <= to; ++i) read([&] { files_.read_line(number_); });
    }

    void skip_block() { skip_lines(1, count()); }

    // Lines 1 to the block's count; the first 26 go to `places` 1 to 26.
    std::int16_t section_block(std::array<std::string, kMaxSections + 1>& places) {
        const std::int16_t lines = count();
        std::string beyond;
        for (int i = 1; i <= lines; ++i) value_into(i <= kMaxSections ? places[i] : beyond);
        return lines;
    }

    std::optional<Failure> missed() const { return missed_; }

private:
    void read(const std::function<void()>& body) {
        const std::optional<Failure> failure = reads_.read(body);
        if (failure && !missed_) missed_ = failure;
    }

    ConfigReads& reads_;
    DataFiles& files_;
    const int number_;
    std::optional<Failure> missed_;
};

}  // namespace

ConfigRead read_board_config(ConfigReads& reads, DataFiles& files, int number) {
    if (reads.read([&] { files.open_file("ZENTACFG.INI", number, OpenMode::Input); })) {
        reads.read([&] { files.close_file(number); });
        return {};
    }

    BoardConfig config;
    BlockReader reader(reads, files, number);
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
    reads.read([&] { files.close_file(number); });
    return {std::move(config), reader.missed()};
}

}  // namespace zenta
