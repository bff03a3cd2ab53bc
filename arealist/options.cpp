/*
 * Turns the argument list into `ListOptions`, or into one line that refuses the run.
 * `scan_host_options` sorts the arguments by the joined option tables, then `parse_command_line`
 * checks them in a fixed order and returns at the first problem. Values are checked one by one
 * first, and how they fit together comes last. Only a result without `refusal` has options fit for
 * use.
 */
#include "arealist/options.h"

#include <charconv>

#include "host/host_options.h"

namespace arealist {

namespace {

// The longest window a day count takes: a century.
constexpr int kMostDays = 36'525;
// The most entries a catalogue holds, and so the most a page needs.
constexpr int kMostEntries = 32'767;

// The options of a refused line stay at their defaults, so a caller must look at `refusal` first.
CommandLine refused(std::string reason) {
    CommandLine line;
    line.refusal = std::move(reason) + " (try --help)";
    return line;
}

// Adds to the letters already selected, so calls add up: "ab" and then "F" select places 1, 2 and
// 6. False can leave some letters marked, which does no harm as the caller then refuses the whole
// line.
bool select_sections(ListOptions& options, std::string_view letters) {
    if (letters.empty()) return false;
    options.all_sections = false;
    for (const char c : letters) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') return false;
        options.selected[static_cast<std::size_t>(upper - 'A' + 1)] = true;
    }
    return true;
}

std::optional<int> day_count(std::string_view text) {
    int value = 0;
    // `from_chars` stops at the first character that is no digit, so "7x" gives 7 with `end` short
    // of the text's end, and is refused by that. It takes a minus sign, hence the check below 0,
    // and reports an overflow as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > kMostDays) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::span<const zenta::HostOption> host_options() {
    // Static, so the span returned stays good after the call; the table is built once, at the
    // first call.
    static const std::vector<zenta::HostOption> options = [] {
        std::vector<zenta::HostOption> all(kOutputOptions.begin(), kOutputOptions.end());
        all.insert(all.end(), kChoiceOptions.begin(), kChoiceOptions.end());
        return all;
    }();
    return options;
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
    const zenta::HostOptions host = zenta::scan_host_options(args, host_options());
    if (host.unknown) return refused("unknown option '" + *host.unknown + "'");
    if (host.missing_value) return refused("option '" + *host.missing_value + "' needs a value");
    if (!host.rest.empty()) return refused("takes options only, not '" + host.rest.front() + "'");
    for (const zenta::HostOption& option : host_options()) {
        // `--sections` may be repeated because its letters add up; for another option a second
        // value would leave it unclear which one counts.
        if (option.name != "--sections" && host.times_given(option.name) > 1) {
            return refused(std::string(option.name) + " is given more than once; it takes one " +
                           std::string(option.value));
        }
    }

    CommandLine line;
    ListOptions& options = line.options;
    options.dry_run = host.dry_run;
    if (const auto given = host.all_values.find("--sections"); given != host.all_values.end()) {
        for (const std::string& letters : given->second) {
            if (!select_sections(options, letters)) {
                return refused("--sections takes section letters A to Z, not '" + letters + "'");
            }
        }
    }
    if (const auto since = host.value("--new-since")) {
        options.new_since = parse_option_date(*since);
        if (!options.new_since) {
            return refused("--new-since takes a date MM-DD-YY or YYYY-MM-DD, not '" + *since + "'");
        }
        options.new_since_text = *since;
    }
    if (const auto days = host.value("--new-days")) {
        // Only the count is kept here; `facts_of` in run.cpp turns it into a date by the run's
        // clock. 0 is taken and means today.
        options.new_days = day_count(*days);
        if (!options.new_days)
            return refused("--new-days takes a number of days, not '" + *days + "'");
        if (options.new_since)
            return refused("--new-since and --new-days both give the date; give one");
    }
    if (const auto days = host.value("--feed-days")) {
        const auto count = day_count(*days);
        if (!count) return refused("--feed-days takes a number of days, not '" + *days + "'");
        options.feed_days = *count;
    }
    if (const auto size = host.value("--page-size")) {
        // `day_count` serves as the number parser, and its own limit of 36,525 lies above this
        // one: 40000 already fails there, 35000 passes it and fails against `kMostEntries`.
        const auto count = day_count(*size);
        if (!count || *count < 1 || *count > kMostEntries) {
            return refused("--page-size takes a number of entries from 1 to 32767, not '" + *size +
                           "'");
        }
        options.page_size = static_cast<std::size_t>(*count);
    }
    if (const auto style = host.value("--files-bbs-style")) {
        if (*style == "dir") {
            options.files_bbs_form.style = FilesBbsStyle::Dir;
        } else if (*style != "common") {
            // "common" is let through and leaves the form as it was.
            return refused("--files-bbs-style takes common or dir, not '" + *style + "'");
        }
    }
    options.files_bbs_form.counts = host.given("--files-bbs-counts");
    options.raw = host.given("--raw");
    options.partial = host.given("--partial");
    options.follow = host.given("--follow");
    // An empty text given and no option at all come out the same for these two.
    options.title = host.value("--title").value_or("");
    options.base_url = host.value("--base-url").value_or("");
    options.text = host.value("--text");
    options.html = host.value("--html");
    options.html_dir = host.value("--html-dir");
    options.json = host.value("--json");
    options.files_bbs = host.value("--files-bbs");
    options.feed = host.value("--feed");
    // A choice for an output that is not written would do nothing.
    const struct {
        // Whether the option was on the command line, not its value: `feed_days` and `page_size`
        // have defaults, so their values cannot tell.
        bool given;
        const char* choice;
        bool output;
        const char* needs;
    } choices[] = {
        {host.value("--files-bbs-style").has_value(), "--files-bbs-style",
         options.files_bbs.has_value(), "--files-bbs"},
        {options.files_bbs_form.counts, "--files-bbs-counts", options.files_bbs.has_value(),
         "--files-bbs"},
        {options.raw, "--raw", options.json.has_value(), "--json"},
        {host.value("--feed-days").has_value(), "--feed-days", options.feed.has_value(), "--feed"},
        {host.value("--page-size").has_value(), "--page-size", options.html_dir.has_value(),
         "--html-dir"},
    };
    for (const auto& c : choices) {
        if (c.given && !c.output) {
            return refused(std::string(c.choice) + " is for " + c.needs + ", which is not given");
        }
    }
    // A dry run needs an output too, as it counts what that output would hold.
    if (!options.text && !options.html && !options.html_dir && !options.json &&
        !options.files_bbs && !options.feed) {
        return refused(
            "nothing to write: give --text, --html, --html-dir, --json, --files-bbs or --feed");
    }
    return line;
}

}  // namespace arealist
