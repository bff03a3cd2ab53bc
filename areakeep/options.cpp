#include "areakeep/options.h"

#include <algorithm>

#include "text/letter_case.h"

namespace areakeep {

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::span<const zenta::HostOption> host_options() {
    static const std::vector<zenta::HostOption> options = {};
    return options;
}

std::string command_tail(const std::vector<std::string>& args) {
    std::string tail;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != 0) tail += ' ';
        tail += args[i];
    }
    const auto first = tail.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : tail.substr(first);
}

RunOptions parse_command_line(std::string_view tail, std::int16_t section_count) {
    RunOptions options;
    options.option_line = zenta::board_upper("AREAKEEP " + std::string(tail));
    const std::string_view line = options.option_line;
    options.sort_catalogue = contains(line, "/1");
    options.fix_sizes = contains(line, "/2");
    options.drop_missing = contains(line, "/3");
    for (int n = 1; n <= kMaxSections; ++n) {
        const char option[] = {'/', static_cast<char>('A' + n - 1), '\0'};
        if (contains(line, option)) {
            options.any_section = true;
            options.section_selected[n] = true;
        }
    }
    if (contains(line, "/ALL")) {
        options.any_section = true;
        const int last = std::min<int>(section_count, kMaxSections);
        for (int n = 1; n <= last; ++n) options.section_selected[n] = true;
    }
    options.help_requested = contains(tail, "/HELP");
    return options;
}

}  // namespace areakeep
