/*
 * Turns the arguments into run options and finds the parts of them that would have no effect.
 * command_tail joins the arguments into one text; parse_command_line searches it for options by
 * substring, and passed_over splits it to name what that search ignores. The two must agree on
 * what an option is, so a change to one needs its match in the other. hidden_host_option looks at
 * the arguments before they are joined.
 */
#include "areakeep/options.h"

#include <algorithm>

#include "board/board_config.h"
#include "text/letter_case.h"

namespace areakeep {

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::span<const zenta::HostOption> host_options() {
    // Static because the returned span only points at the elements, which must outlive the call.
    static const std::vector<zenta::HostOption> options = {
        {"--backups", "N", "keep the last N replaced catalogues of each section in BACKUP/"},
        {"--backup-dir", "DIR", "keep them in DIR (a host path) instead of BACKUP/"},
        zenta::kSettleOption,
    };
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
    // "/ALL" contains "/A" and "/HELP" contains "/H", so they also set sections 1 and 8 here.
    for (int n = 1; n <= kMaxSections; ++n) {
        const char option[] = {'/', zenta::section_letter(n), '\0'};
        if (contains(line, option)) {
            options.any_section = true;
            options.section_selected[n] = true;
        }
    }
    if (contains(line, "/ALL")) {
        options.any_section = true;
        // The cap keeps the index inside the array: a count of 30 stops at 26.
        const int last = std::min<int>(section_count, kMaxSections);
        for (int n = 1; n <= last; ++n) options.section_selected[n] = true;
    }
    // The tail keeps its case, so "/help" fails here and has only selected section H above.
    options.help_requested = contains(tail, "/HELP");
    return options;
}

std::optional<HiddenOption> hidden_host_option(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        std::size_t start = 0;
        while (start < arg.size()) {
            const std::size_t end = std::min(arg.find(' ', start), arg.size());
            if (arg[start] == '-') return HiddenOption{arg.substr(start, end - start), arg};
            start = end + 1;
        }
    }
    return std::nullopt;
}

namespace {

// How much of a piece after "/" the board's parsing takes.
std::size_t taken_length(std::string_view piece) {
    // Whole words go before the single letter, or "HELP" would count as "H" with "ELP" left over.
    if (piece.starts_with("HELP")) return 4;
    if (zenta::board_upper(std::string(piece.substr(0, 3))) == "ALL") return 3;
    if (piece.empty()) return 0;
    const char c = piece.front();
    const bool taken = (c >= '1' && c <= '3') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return taken ? 1 : 0;
}

}  // namespace

std::vector<PassedOver> passed_over(std::string_view tail) {
    std::vector<PassedOver> out;
    std::size_t start = 0;
    while (start < tail.size()) {
        const bool after_slash = tail[start] == '/';
        const std::size_t from = after_slash ? start + 1 : start;
        const std::size_t end = std::min(tail.find_first_of("/ ", from), tail.size());
        const std::string_view piece = tail.substr(from, end - from);
        const std::string whole = (after_slash ? "/" : "") + std::string(piece);
        if (!after_slash) {
            if (!piece.empty()) out.push_back({whole, whole});
        } else if (const std::size_t taken = taken_length(piece); taken == 0) {
            if (!piece.empty()) out.push_back({whole, whole});
        } else if (taken < piece.size()) {
            out.push_back({std::string(piece.substr(taken)), whole});
        }
        // A blank yields an empty piece with end equal to from, so it is stepped over or the loop
        // would never end. In "/12 ALL" the first piece ends at 3, the blank moves start to 4, and
        // "ALL" follows.
        start = end == from && !after_slash ? end + 1 : end;
    }
    return out;
}

}  // namespace areakeep
