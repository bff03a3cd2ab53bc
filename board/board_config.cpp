#include "board/board_config.h"

#include <algorithm>

#include "board/settings_check.h"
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

    // The count of the next block; where it was read goes to `count_at`.
    std::int16_t count(ConfigPlaces& places) {
        std::int16_t value = 0;
        read([&] {
            const double number = files_.read_number(number_);
            try {
                value = to_integer(number);
            } catch (BoardError& e) {
                // 6: the count is too large for the board's 16 bits.
                e.about("ZENTACFG.INI");
                e.because(line_cause("is block " + std::to_string(block_ + 1) +
                                     "'s count, above 32,767"));
                throw;
            }
        });
        places.count_at[static_cast<std::size_t>(++block_)] = read_at_;
        return value;
    }

    // Where the value was read.
    std::uint64_t value_into(std::string& into) {
        read([&] { into = config_value(files_.read_line(number_)); });
        return read_at_;
    }

    void skip_lines(int from, int to) {
        for (int i = from; i <= to; ++i) read([&] { files_.read_line(number_); });
    }

    void skip_block(ConfigPlaces& places) { skip_lines(1, count(places)); }

    // Lines 1 to the block's count; the first 26 go to `values` 1 to 26,
    // their line numbers to `lines`.
    std::int16_t section_block(ConfigPlaces& places,
                               std::array<std::string, kMaxSections + 1>& values,
                               std::array<std::uint64_t, kMaxSections + 1>& lines) {
        const std::int16_t count_read = count(places);
        std::string beyond;
        for (int i = 1; i <= count_read; ++i) {
            if (i <= kMaxSections) {
                lines[static_cast<std::size_t>(i)] = value_into(values[i]);
            } else {
                value_into(beyond);
            }
        }
        return count_read;
    }

    std::optional<Failure> missed() const { return missed_; }

    // "line 22: '99999' WHAT" of the line the latest read began in, read
    // again from the file's start (only on the way to a failure).
    std::string line_cause(const std::string& what) {
        const std::string start = settings_start(files_, "ZENTACFG.INI").value_or("");
        const int line = config_line_at(start, read_at_);
        if (line == 0) return {};
        const std::vector<std::string_view> lines = settings_lines(start);
        const std::string_view text =
            static_cast<std::size_t>(line) <= lines.size() ? lines[line - 1] : "";
        return "line " + std::to_string(line) + ": '" + settings_quote(text) + "' " + what;
    }

private:
    void read(const std::function<void()>& body) {
        read_at_ = files_.is_open(number_) ? files_.file(number_).position : ConfigPlaces::kNotRead;
        const std::optional<Failure> failure = reads_.read(body);
        if (failure && !missed_) missed_ = failure;
    }

    ConfigReads& reads_;
    DataFiles& files_;
    const int number_;
    std::optional<Failure> missed_;
    std::uint64_t read_at_ = ConfigPlaces::kNotRead;  // where the latest read began
    int block_ = 0;                                   // the block of the latest count
};

}  // namespace

ConfigRead read_board_config(ConfigReads& reads, DataFiles& files, int number) {
    if (reads.read([&] { files.open_file("ZENTACFG.INI", number, OpenMode::Input); })) {
        reads.read([&] { files.close_file(number); });
        return {};
    }

    BoardConfig config;
    ConfigPlaces& places = config.places;
    BlockReader reader(reads, files, number);
    reader.skip_block(places);
    reader.skip_block(places);

    const std::int16_t block3 = reader.count(places);
    places.home_drive_at = reader.value_into(config.home_drive);
    if (config.home_drive.size() > 2) config.home_drive.resize(2);
    reader.skip_lines(2, 12);
    places.cdrom_root_at = reader.value_into(config.cdrom_root);
    reader.skip_lines(14, block3);

    const std::int16_t block4 = reader.section_block(places, config.section_dir, places.dir_at);
    reader.skip_block(places);
    reader.skip_block(places);
    const std::int16_t block7 = reader.section_block(places, config.section_title, places.title_at);

    config.section_count = std::min<std::int16_t>(block7, kMaxSections);
    config.listed_sections = std::max(block4, block7);
    reads.read([&] { files.close_file(number); });
    return {std::move(config), reader.missed()};
}

namespace {

// A count as a sysop writes one: digits, perhaps a sign, blanks around.
bool plain_count(std::string_view text) {
    const std::string squeezed = squeeze_blanks(text);
    std::string_view digits = squeezed;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool drive_select(std::string_view home_drive) {
    return home_drive.size() == 2 && home_drive[1] == ':' &&
           ((home_drive[0] >= 'A' && home_drive[0] <= 'Z') ||
            (home_drive[0] >= 'a' && home_drive[0] <= 'z'));
}

}  // namespace

int config_line_at(std::string_view start, std::uint64_t at) {
    if (at == ConfigPlaces::kNotRead || at >= start.size()) return 0;
    int line = 1;
    for (std::size_t i = start.find("\r\n"); i != std::string_view::npos && i + 2 <= at;
         i = start.find("\r\n", i + 2)) {
        ++line;
    }
    return line;
}

std::string section_dir_source(const BoardConfig& config, int section, std::string_view start) {
    const CatalogueLocation where = catalogue_location(config, section);
    const std::uint64_t at = where.is_cdrom_section
                                 ? config.places.cdrom_root_at
                                 : config.places.dir_at[static_cast<std::size_t>(section)];
    const int line = config_line_at(start, at);
    if (line == 0) return {};
    const std::string& value =
        where.is_cdrom_section ? config.cdrom_root : config.section_dir[section];
    return "ZENTACFG.INI line " + std::to_string(line) + " gives the " +
           (where.is_cdrom_section ? "CD-ROM root '" : "directory '") + settings_quote(value) + "'";
}

std::string unreached_section_cause(const BoardConfig& config, int section, std::string_view start,
                                    host::DosPaths& paths, const std::string& host_path) {
    std::string cause = section_dir_source(config, section, start);
    const std::string drive = paths.drive_cause(host_path);
    if (!drive.empty()) cause += (cause.empty() ? "" : "; ") + drive;
    return cause;
}

std::vector<std::string> config_warnings(const BoardConfig& config, std::string_view start) {
    constexpr std::string_view kFile = "ZENTACFG.INI";
    // Each line with where it begins, to find the line a read began in.
    struct Line {
        std::uint64_t at;
        std::string_view text;
    };
    std::vector<Line> lines;
    for (const std::string_view text : settings_lines(start)) {
        lines.push_back({static_cast<std::uint64_t>(text.data() - start.data()), text});
    }
    const auto line_of = [&](std::uint64_t at) -> std::optional<std::size_t> {
        if (at == ConfigPlaces::kNotRead || lines.empty() || at >= start.size()) return {};
        std::size_t n = lines.size();
        while (n > 1 && lines[n - 1].at > at) --n;
        return n;
    };
    std::vector<std::string> warnings;
    const auto warn = [&](std::uint64_t at, const std::string& made_of) {
        if (const auto n = line_of(at)) {
            warnings.push_back(
                settings_warning(kFile, static_cast<int>(*n), lines[*n - 1].text, made_of));
        }
    };
    const ConfigPlaces& places = config.places;
    for (int block = 1; block <= 7; ++block) {
        const std::uint64_t at = places.count_at[static_cast<std::size_t>(block)];
        const auto n = line_of(at);
        if (!n) continue;
        // The count as it stood from where its read began.
        const std::string_view text =
            lines[*n - 1].text.substr(static_cast<std::size_t>(at - lines[*n - 1].at));
        if (plain_count(text)) continue;
        warn(at, "is read for block " + std::to_string(block) +
                     "'s count, which is not a number there; read as " +
                     std::to_string(to_integer(parse_number(
                         text.substr(0, std::min(text.find_first_of(" ,"), text.size()))))));
    }
    if (config.section_count == 0) {
        warn(places.count_at[7],
             "gives block 7's count 0: the board reads as no sections, so no section is "
             "processed");
    }
    if (!drive_select(config.home_drive)) {
        warn(places.home_drive_at,
             "gives the home drive '" + settings_quote(config.home_drive) +
                 "', which is no drive select (a letter and ':'); it is still run as the "
                 "command at the end of a run");
    }
    std::vector<std::uint64_t> value_places = {places.home_drive_at, places.cdrom_root_at};
    for (int n = 1; n <= config.section_count; ++n) {
        value_places.push_back(places.dir_at[static_cast<std::size_t>(n)]);
        value_places.push_back(places.title_at[static_cast<std::size_t>(n)]);
    }
    std::sort(value_places.begin(), value_places.end());
    for (const std::uint64_t at : value_places) {
        const auto n = line_of(at);
        if (!n || lines[*n - 1].text.find('\t') == std::string_view::npos) continue;
        warn(at, "holds a tab (shown as \u25CB), which the board keeps as part of the value");
    }
    return warnings;
}

}  // namespace zenta
