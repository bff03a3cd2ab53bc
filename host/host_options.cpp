#include "host/host_options.h"

#include <algorithm>

namespace zenta {

namespace {

bool takes_value(std::span<const std::string_view> with_value, std::string_view name) {
    return std::find(with_value.begin(), with_value.end(), name) != with_value.end();
}

// The options that take no value, and the flag each one sets.
bool* flag_of(HostOptions& options, std::string_view name) {
    if (name == "--dry-run") return &options.dry_run;
    if (name == "--help") return &options.help;
    if (name == "--version") return &options.version;
    if (name == "--quiet") return &options.quiet;
    return nullptr;
}

}  // namespace

std::optional<std::string> HostOptions::value(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

HostOptions scan_host_options(const std::vector<std::string>& args,
                              std::span<const std::string_view> with_value) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            options.rest.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        if (takes_value(with_value, name)) {
            if (equals != std::string::npos) {
                options.values[std::string(name)] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                options.values[std::string(name)] = args[++i];
            } else if (!options.missing_value) {
                options.missing_value = std::string(name);
            }
            continue;
        }
        bool* flag = equals == std::string::npos ? flag_of(options, name) : nullptr;
        if (flag) {
            *flag = true;
        } else if (!options.unknown) {
            options.unknown = arg;
        }
    }
    return options;
}

}  // namespace zenta
