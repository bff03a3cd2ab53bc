// The host's own options on a program's command line, and the one table that
// declares them. Every word that starts with "-" is a host option (`-h` and
// `-?` are taken as `--help`); every other argument belongs to the program's
// DOS-style command line and is handed back untouched, in order, in `rest`. A
// program declares its own options in a table of `HostOption` (laurelboard's
// `--html FILE`), and that table is all there is to it: the scan takes what
// it declares, and `host_options_usage` tells it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zenta {

// One host option as a program declares it.
struct HostOption {
    std::string_view name;   // with its dashes: "--html"
    std::string_view value;  // what its value is, as the usage names it ("FILE"); empty for a flag
    std::string_view help;   // its line in the usage
};

// The options every program takes, in the order the usage tells them.
extern const std::span<const HostOption> kCommonHostOptions;

// `--settle SECONDS`, the row of each program that replaces a file the
// board may still be writing through a descriptor opened just before: how
// long the old file is watched, once per run, at its end.
extern const HostOption kSettleOption;
inline constexpr std::chrono::milliseconds kDefaultSettle = std::chrono::seconds(2);

// The settle time from `--settle SECONDS` (a number from 0 to 600, a
// fraction allowed); nothing when the text is no such number.
std::optional<std::chrono::milliseconds> parse_settle(std::string_view seconds);
// The line that refuses such a text; `watched` names what is watched ("a
// replaced catalogue").
std::string settle_refusal(std::string_view watched, std::string_view given);

struct HostOptions {
    bool dry_run = false;
    bool help = false;
    bool version = false;
    bool quiet = false;
    // Every flag given, a program's own too, by its name ("--follow").
    std::set<std::string, std::less<>> flags;
    // Options with a value, by their name; the last one given wins.
    std::map<std::string, std::string, std::less<>> values;
    // Every value given, by option, in the order given: a program that
    // refuses a repeated option, or merges its values, looks here.
    std::map<std::string, std::vector<std::string>, std::less<>> all_values;
    std::optional<std::string> unknown;        // the first unknown option, as given
    std::optional<std::string> missing_value;  // an option given without its value
    std::vector<std::string> rest;             // the DOS-style arguments, in order

    // The run must be refused: an unknown option, or one without its value.
    bool refused() const { return unknown.has_value() || missing_value.has_value(); }
    // Whether a flag was given.
    bool given(std::string_view name) const { return flags.contains(name); }
    // The value of an option with a value, when it was given.
    std::optional<std::string> value(std::string_view name) const;
    // How many times an option with a value was given.
    std::size_t times_given(std::string_view name) const;
};

// `own` is the program's table; the common options are always known. An
// option with a value takes it after "=" ("--html=FILE") or as the next
// argument ("--html FILE"), which may not start with "-" unless it is "-"
// alone (standard output), so a forgotten value never swallows the next
// option. A flag refuses a value ("--quiet=yes" is unknown). The scan never
// fails: an argument it does not know is kept in `unknown` (the first one
// only) and an option whose value is missing in `missing_value`, so the
// program can refuse the run (status 2) before it reads, locks or changes
// anything. An unknown option wins over `--help`.
HostOptions scan_host_options(const std::vector<std::string>& args,
                              std::span<const HostOption> own = {});

// The usage's block "Host options:", one line per option: the program's own
// first, then the common ones, their help texts in one column.
std::string host_options_usage(std::span<const HostOption> own = {});

}  // namespace zenta
