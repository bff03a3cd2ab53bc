/*
 * Sorts a command line into flags, options with values and leftover arguments in one pass, and
 * lays out the usage from the same tables. The scan looks up each dashed word with declared,
 * records it through set_flag or set_value, or notes the first failure of its kind and carries on.
 * Nothing here prints or ends the run; callers act on the returned HostOptions. Values are stored
 * unexamined, so a settle time is checked only when parse_settle gets its text.
 */
#include "host/host_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "screen/diagnostics.h"

namespace zenta {

namespace {

constexpr std::array kCommon = {
    HostOption{"--dry-run", "",
               "change nothing; tell on standard error what a real run would change"},
    HostOption{"--quiet", "", "no screen transcript when standard output is not a terminal"},
    HostOption{"--help", "", "this text (also -h, -?)"},
    HostOption{"--version", "", "the version"},
};

// The common table is searched first, so a program's own row under a common name is never found.
// The result points into the table, whose rows must outlive its use.
const HostOption* declared(std::span<const HostOption> own, std::string_view name) {
    for (const auto table : {std::span<const HostOption>(kCommon), own}) {
        const auto found = std::find_if(table.begin(), table.end(),
                                        [name](const HostOption& o) { return o.name == name; });
        if (found != table.end()) return &*found;
    }
    return nullptr;
}

// The short spellings a sysop reaches for first.
std::string_view long_name(std::string_view name) {
    return name == "-h" || name == "-?" ? std::string_view("--help") : name;
}

void set_flag(HostOptions& options, std::string_view name) {
    options.flags.emplace(name);
    options.dry_run = options.dry_run || name == "--dry-run";
    options.help = options.help || name == "--help";
    options.version = options.version || name == "--version";
    options.quiet = options.quiet || name == "--quiet";
}

void set_value(HostOptions& options, std::string_view name, std::string value) {
    // This copy must come first: the next line moves the value away.
    options.all_values[std::string(name)].push_back(value);
    options.values[std::string(name)] = std::move(value);
}

// A next argument that can be a value: not another option.
bool can_be_value(std::string_view arg) {
    // A negative number is no value here: "--settle -1" leaves --settle without one, while
    // "--settle=-1" reaches parse_settle and is refused there.
    return !arg.starts_with('-') || arg == "-";
}

}  // namespace

const std::span<const HostOption> kCommonHostOptions = kCommon;

const HostOption kSettleOption{
    "--settle", "SECONDS",
    "watch a replaced board file this long for the board's late writes (default 2; 0 for a "
    "board that is down)"};

std::optional<std::chrono::milliseconds> parse_settle(std::string_view seconds) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    // The parse stops at the first character it cannot use, so "2s" is caught by the end test. The
    // negated range also refuses "nan", which fails both comparisons.
    if (seconds.empty() || error != std::errc() || end != seconds.data() + seconds.size() ||
        !(value >= 0 && value <= 600)) {
        return std::nullopt;
    }
    // Rounds to the nearest millisecond: "1.5" gives 1500, "0.0004" gives 0.
    return std::chrono::milliseconds(std::lround(value * 1000));
}

std::string settle_refusal(std::string_view watched, std::string_view given) {
    return "--settle takes the seconds to watch " + std::string(watched) +
           ", from 0 to 600, not \"" + host::shown(given) + "\"";
}

std::optional<std::string> HostOptions::value(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

// Flags count as 0 here however often they are given, since only set_value fills all_values.
std::size_t HostOptions::times_given(std::string_view name) const {
    const auto found = all_values.find(name);
    return found == all_values.end() ? 0 : found->second.size();
}

HostOptions scan_host_options(const std::vector<std::string>& args,
                              std::span<const HostOption> own) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with('-')) {
            options.rest.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Only the first "=" splits, so "--html=a=b" has the value "a=b"; without one, substr
        // takes the whole word.
        const std::string_view name = long_name(std::string_view(arg).substr(0, equals));
        const HostOption* option = name.starts_with("--") ? declared(own, name) : nullptr;
        if (option && !option->value.empty()) {
            // "--html=" counts as given, with an empty value, not as missing.
            if (equals != std::string::npos) {
                set_value(options, name, arg.substr(equals + 1));
            } else if (i + 1 < args.size() && can_be_value(args[i + 1])) {
                // Stepping i here keeps the value from being scanned again as an argument of its
                // own.
                set_value(options, name, args[++i]);
            } else if (!options.missing_value) {
                options.missing_value = std::string(name);
            }
        } else if (option && equals == std::string::npos) {
            set_flag(options, name);
        } else if (!options.unknown) {
            options.unknown = arg;
        }
    }
    return options;
}

std::string host_options_usage(std::span<const HostOption> own) {
    const auto shown = [](const HostOption& o) {
        return std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value);
    };
    // Both tables are measured before a row is written, so the padding below cannot go negative.
    // With "--settle SECONDS" widest at 16, "--quiet" gets 16 - 7 + 2 = 11 spaces.
    std::size_t width = 0;
    for (const auto table : {own, std::span<const HostOption>(kCommon)}) {
        for (const HostOption& o : table) width = std::max(width, shown(o).size());
    }
    std::string text = "Host options:\n";
    for (const auto table : {own, std::span<const HostOption>(kCommon)}) {
        for (const HostOption& o : table) {
            const std::string left = shown(o);
            text += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(o.help) +
                    '\n';
        }
    }
    return text;
}

}  // namespace zenta
