// The host's own options on a program's command line.
//
// An argument that starts with "--" is a host option; every other argument
// belongs to the program's DOS-style command line and is handed back
// untouched, in order, in `rest`. The options every program knows are
// `--dry-run`, `--version`, `--help` and `--quiet`; a program names the
// options of its own that take a value (`--html`), given either as the next
// argument ("--html FILE") or after "=" ("--html=FILE"). An option that takes
// no value refuses one ("--quiet=yes" is unknown).
//
// The scan never fails: an argument it does not know is kept in `unknown`
// (the first one only) and an option whose value is missing in
// `missing_value`, so the program can refuse the run (status 2) before it
// reads, locks or changes anything. An unknown option wins over `--help`.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zenta {

struct HostOptions {
    bool dry_run = false;
    bool help = false;
    bool version = false;
    bool quiet = false;
    // Options with a value, by their name with the dashes ("--html"); the
    // last one given wins.
    std::map<std::string, std::string, std::less<>> values;
    std::optional<std::string> unknown;        // the first unknown option, as given
    std::optional<std::string> missing_value;  // an option given without its value
    std::vector<std::string> rest;             // the DOS-style arguments, in order

    // The run must be refused: an unknown option, or one without its value.
    bool refused() const { return unknown.has_value() || missing_value.has_value(); }
    // The value of an option with a value, when it was given.
    std::optional<std::string> value(std::string_view name) const;
};

HostOptions scan_host_options(const std::vector<std::string>& args,
                              std::span<const std::string_view> with_value = {});

}  // namespace zenta
