// ZENTACFG.INI, the board's configuration, as the board's tools read it:
// once, from the current directory, as counted blocks (a count line, then
// that many lines). Only blocks 1 to 7 are read and values are taken by
// position: block 3 line 1 gives `home_drive` (its first two characters),
// block 3 line 13 `cdrom_root`, block 4 the `section_dir`s, block 7 the
// `section_title`s and, through its count, `section_count`. Block 3 always
// gives 13 lines, whatever its count says. Sections beyond 26 have no place:
// their lines are read and passed over, `section_count` stops at 26, and
// `listed_sections` keeps the larger count so a program can say so.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "board/data_file.h"
#include "dos/dos_paths.h"

namespace zenta {

inline constexpr int kMaxSections = 26;

// Where the reads of the values began in the file (byte offsets), for the
// warnings about them; a value that was never read stays at kNotRead.
struct ConfigPlaces {
    static constexpr std::uint64_t kNotRead = ~std::uint64_t{0};
    std::array<std::uint64_t, 8> count_at;  // the counts of blocks 1 to 7
    std::uint64_t home_drive_at = kNotRead;
    std::uint64_t cdrom_root_at = kNotRead;
    std::array<std::uint64_t, kMaxSections + 1> dir_at;
    std::array<std::uint64_t, kMaxSections + 1> title_at;
    ConfigPlaces() {
        count_at.fill(kNotRead);
        dir_at.fill(kNotRead);
        title_at.fill(kNotRead);
    }
};

struct BoardConfig {
    std::string home_drive;
    std::string cdrom_root;
    // Index 1 to 26; place 0 is not used.
    std::array<std::string, kMaxSections + 1> section_dir{};
    std::array<std::string, kMaxSections + 1> section_title{};
    std::int16_t section_count = 0;
    // The larger of the counts of blocks 4 and 7, before the cut to 26.
    std::int16_t listed_sections = 0;
    ConfigPlaces places;
};

// How a program runs each read of the file.
class ConfigReads {
public:
    virtual ~ConfigReads() = default;
    // Runs `read`. Empty when it completed; the failure that was passed over
    // otherwise. A failure that is not passed over leaves by a throw.
    virtual std::optional<Failure> read(const std::function<void()>& read) = 0;
};

// Every failure goes straight through: the first one ends the reading.
class FirstFailureEnds final : public ConfigReads {
public:
    std::optional<Failure> read(const std::function<void()>& read) override {
        read();
        return std::nullopt;
    }
};

struct ConfigRead {
    // Empty when the file could not be opened (a failure passed over).
    std::optional<BoardConfig> config;
    // The first read passed over after the open, when there was one.
    std::optional<Failure> out_of_step;
};

// Reads ZENTACFG.INI on file number `number`, closed again at the end. Each
// read (the open, every count and line, the close) goes through `reads`,
// which decides what a failure means: areakeep's error trap passes over some
// codes and ends the run on others; a program that handles no failure lets
// the first one through. A failed open that is passed over gives no
// configuration; any other read passed over would put every later value in
// the wrong place, so the reader reports the first one (`out_of_step`) once
// the file is closed, and the caller must not use the values read.
ConfigRead read_board_config(ConfigReads& reads, DataFiles& files, int number);

// What the reading made of lines that are probably not what was meant, one
// line each (board/settings_check.h): a count that is not a number, a board
// that reads as no sections, a home drive that is no drive select (still run
// as the command at the end, as the board runs it), a tab in a value. `start`
// is the file's start as settings_start read it.
std::vector<std::string> config_warnings(const BoardConfig& config, std::string_view start);

// The line (1 for the first) of `start` in which the read at byte `at`
// began; 0 when `start` does not reach it.
int config_line_at(std::string_view start, std::uint64_t at);

// Where section `section`'s catalogue directory comes from, for a failure
// that cannot reach it: "ZENTACFG.INI line 22 gives the directory
// 'C:\FILES\B'" (the CD-ROM root's line for a CD-ROM section); "" when the
// line is not known.
std::string section_dir_source(const BoardConfig& config, int section, std::string_view start);

// The cause of a section's directory not found at `host_path`: where its
// directory came from (above), and a drive mapped to nowhere.
std::string unreached_section_cause(const BoardConfig& config, int section, std::string_view start,
                                    host::DosPaths& paths, const std::string& host_path);

// Blanks removed at both ends, every run of blanks inside reduced to one.
std::string squeeze_blanks(std::string_view text);
// The squeezed text after the first "=", or the whole line without one.
std::string config_value(std::string_view line);

// Where a section keeps its catalogue: its `section_dir`, or, for a section
// whose `section_dir` holds "/CDROM", `cdrom_root` + "\" + its letter.
struct CatalogueLocation {
    std::string catalogue_dir;
    bool is_cdrom_section = false;

    std::string catalogue_path() const { return host::dos_join(catalogue_dir, "XFERFILE.DAT"); }
    std::string backup_path() const { return host::dos_join(catalogue_dir, "XFERFILE.BAK"); }
    // Into `path`, whose buffer serves every listed file of a section.
    void file_path(std::string_view file_name, std::string& path) const {
        host::dos_join_into(catalogue_dir, file_name, path);
    }
};

CatalogueLocation catalogue_location(const BoardConfig& config, int section);

// The letter of section 1 to 26 ("A" for 1); message bases are lettered
// alike.
inline char section_letter(int section) {
    return static_cast<char>('A' + section - 1);
}

}  // namespace zenta
