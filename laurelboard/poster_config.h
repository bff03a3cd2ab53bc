// LAURLCFG.DAT and the run state laurelboard derives from it.
//
// The file holds eight settings picked by line position, each line a label,
// "=", one separator character and the value. `read_config` keeps each line's
// head (everything up to and including the character after the first "=")
// so the rewrite gives the labels back unchanged. The values of lines 1, 2, 3
// and 8 are upper-cased with the board's code page 437 rule.
//
// `decide_outputs` turns the settings into the `PosterRun` (which outputs are
// on, the counter, whether this run posts); `step_day_counter` advances the
// counter and `rewrite_config` replaces LAURLCFG.DAT with the nine lines
// (eight settings and an empty line). The rewrite goes to a replacement file
// and is committed whole, so a failure leaves the old settings in place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/data_file.h"
#include "laurelboard/put_in_place.h"

namespace laurelboard {

inline constexpr std::string_view kConfigPath = "LAURLCFG.DAT";
inline constexpr int kConfigLines = 8;

struct PosterConfig {
    std::string board_dir;        // 1, upper-cased
    std::string message_dir;      // 2, upper-cased; "NO" turns posting off
    std::string text_file;        // 3, upper-cased; "NO" turns the text section off
    std::string update_interval;  // 4
    std::string day_counter;      // 5, rewritten every run
    std::string sender_name;      // 6
    std::string sender_city;      // 7
    std::string sender_region;    // 8, upper-cased
    std::array<std::string, kConfigLines> line_heads;
    // LAURLCFG.DAT as it was when read: the rewrite replaces only that file,
    // never one edited meanwhile.
    zenta::host::EntryInfo read_from;
};

// The field of each line, in file order, and whether its value is upper-cased.
struct ConfigField {
    std::string PosterConfig::*value;
    bool upper_cased;
};
inline constexpr std::array<ConfigField, kConfigLines> kConfigFields = {{
    {&PosterConfig::board_dir, true},
    {&PosterConfig::message_dir, true},
    {&PosterConfig::text_file, true},
    {&PosterConfig::update_interval, false},
    {&PosterConfig::day_counter, false},
    {&PosterConfig::sender_name, false},
    {&PosterConfig::sender_city, false},
    {&PosterConfig::sender_region, true},
}};

struct PosterRun {
    std::int16_t posting_on = 1;
    std::int16_t text_on = 1;
    std::int16_t counter = 0;      // the day counter after this run's step
    std::int16_t due = 0;          // this run counts as a posting run
    std::int16_t pass_count = 0;   // 0: two passes to make; 1: one left; 2: done
    std::int16_t base_number = 0;  // 1 ("A") to 26 ("Z"), 0 for no base letter
};

struct ConfigLine {
    std::string head;
    std::string value;
};

// A line split at its first "=": the head takes the character after it too.
// A line without "=" has its first character as head.
ConfigLine split_config_line(std::string_view line);

// 1..26 for a last character "A".."Z", else 0.
std::int16_t base_number_of(std::string_view message_dir);

// Reads the first eight lines of LAURLCFG.DAT (53 when missing, 62 when short).
PosterConfig read_config(zenta::DataFiles& files);

// What the reading made of lines that are probably not what was meant, one
// line each (board/settings_check.h): a line with no blank after "=" (its
// value then loses its first character: "Update Interval=7" reads as 0, and
// "Day Counter=3" is written back as "Day Counter=31"), a value with blanks
// at either end, and "NO " on lines 2 and 3, which turns nothing off.
std::vector<std::string> config_warnings(const PosterConfig& config);

// Sets posting_on, text_on, counter, due, base_number and the first pass_count.
// Throws 6 for a day counter outside the 16-bit range.
PosterRun decide_outputs(const PosterConfig& config);

bool any_output_on(const PosterRun& run);

// Advances the counter (back to 0 on reaching the interval, which makes the
// run due) and puts its text into `config.day_counter`.
void step_day_counter(PosterConfig& config, PosterRun& run);

// A run with the text section off that has not reached the interval ends after
// the rewrite. The test is on the counter, not on `due`.
bool posting_only_not_due(const PosterRun& run);

// Whether the run, once past its step, makes the message pass: with the text
// section on when it is due, with it off when the counter is back at 0 (the
// same test as above, so a hand-set counter equal to the interval posts only
// with the text section on).
bool posts_this_run(const PosterRun& run);

// Replaces LAURLCFG.DAT with nine CR LF lines: each head and value, then an
// empty line. A head that ends at its "=" (or an empty one) gets a blank
// before a value, so the file reads back as it was written.
// LeftAsFound when LAURLCFG.DAT changed since it was read: it stays as it is.
zenta::Kept rewrite_config(zenta::DataFiles& files, const PosterConfig& config);

}  // namespace laurelboard
