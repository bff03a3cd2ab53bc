#include "arealist/options.h"

#include "host/host_options.h"

namespace arealist {

namespace {

CommandLine refused(std::string reason) {
    CommandLine line;
    line.refusal = std::move(reason) + " (try --help)";
    return line;
}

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

}  // namespace

std::span<const zenta::HostOption> host_options() {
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

    CommandLine line;
    ListOptions& options = line.options;
    options.dry_run = host.dry_run;
    options.quiet = host.quiet;
    if (const auto letters = host.value("--sections");
        letters && !select_sections(options, *letters)) {
        return refused("--sections takes section letters A to Z, not '" + *letters + "'");
    }
    if (const auto since = host.value("--new-since")) {
        options.new_since = parse_upload_date(*since);
        if (!options.new_since) {
            return refused("--new-since takes a date MM-DD-YY, not '" + *since + "'");
        }
        options.new_since_text = *since;
    }
    options.text = host.value("--text");
    options.html = host.value("--html");
    options.json = host.value("--json");
    options.files_bbs = host.value("--files-bbs");
    options.follow = host.given("--follow");
    if (!options.text && !options.html && !options.json && !options.files_bbs) {
        return refused("nothing to write: give --text, --html, --json or --files-bbs");
    }
    return line;
}

}  // namespace arealist
