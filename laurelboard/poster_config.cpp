// Reading, stepping and rewriting LAURLCFG.DAT.
#include "laurelboard/poster_config.h"

#include <utility>

#include "board/board_config.h"
#include "board/settings_check.h"
#include "laurelboard/file_numbers.h"
#include "text/letter_case.h"
#include "text/text_forms.h"

namespace laurelboard {

using zenta::DataFiles;
using zenta::OpenMode;

ConfigLine split_config_line(std::string_view line) {
    const std::size_t equals = line.find('=');
    // Without "=" the head is the first character, as if "=" stood before it.
    const std::size_t head_length = equals == std::string_view::npos ? 1 : equals + 2;
    if (head_length >= line.size()) return {std::string(line), {}};
    return {std::string(line.substr(0, head_length)), std::string(line.substr(head_length))};
}

std::int16_t base_number_of(std::string_view message_dir) {
    if (message_dir.empty()) return 0;
    const char last = message_dir.back();
    return last >= 'A' && last <= 'Z' ? static_cast<std::int16_t>(last - 'A' + 1) : 0;
}

PosterConfig read_config(DataFiles& files) {
    PosterConfig config;
    config.read_from = files.version(kConfigPath);
    files.open_file(kConfigPath, kConfigFile, OpenMode::Input);
    for (int i = 0; i < kConfigLines; ++i) {
        ConfigLine line = split_config_line(files.read_line(kConfigFile));
        const ConfigField& field = kConfigFields[static_cast<std::size_t>(i)];
        config.line_heads[static_cast<std::size_t>(i)] = std::move(line.head);
        config.*field.value =
            field.upper_cased ? zenta::board_upper(line.value) : std::move(line.value);
    }
    files.close_file(kConfigFile);
    return config;
}

std::vector<std::string> config_warnings(const PosterConfig& config) {
    std::vector<std::string> warnings;
    const auto warn = [&](int line, std::string_view text, const std::string& made_of) {
        warnings.push_back(zenta::settings_warning(kConfigPath, line, text, made_of));
    };
    for (int i = 0; i < kConfigLines; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const int line = i + 1;
        const std::string& head = config.line_heads[slot];
        const std::string& value = config.*kConfigFields[slot].value;
        // What a warning quotes: its start only (a line may be megabytes long).
        const std::string text = head + value.substr(0, 64);
        const std::size_t equals = head.find('=');
        if (equals != std::string::npos && equals + 2 == head.size() && head.back() != ' ') {
            std::string made_of = "has no blank after '=': the board takes '" +
                                  zenta::settings_quote(head.substr(equals + 1)) +
                                  "' as the separator and reads the value as '" +
                                  zenta::settings_quote(value) + "'";
            if (i == 4) {  // the day counter, rewritten every run
                made_of += "; the new count is written back after it ('" +
                           zenta::settings_quote(head) + "1' for 1)";
            }
            warn(line, text, made_of + "; write 'LABEL= VALUE'");
            continue;
        }
        const bool off_line = i == 1 || i == 2;
        if (off_line && value.size() < 16 && value != "NO" &&
            zenta::squeeze_blanks(value) == "NO") {
            warn(line, text,
                 "is not NO (a blank beside it), so it does not turn the " +
                     std::string(i == 1 ? "posting" : "text section") + " off: it names '" +
                     zenta::settings_quote(value) + "'");
        } else if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) {
            warn(line, text,
                 "has blanks at an end of its value '" + zenta::settings_quote(value) +
                     "', kept as read" + (i < 3 ? " (a DOS name drops trailing blanks)" : ""));
        }
    }
    return warnings;
}

PosterRun decide_outputs(const PosterConfig& config) {
    using zenta::parse_number;
    PosterRun run;
    try {
        run.counter = zenta::to_integer(parse_number(config.day_counter));
    } catch (zenta::BoardError& e) {
        // 6: the counter is too large for the board's 16 bits.
        e.about(kConfigPath);
        e.because("line 5: '" + zenta::settings_quote(config.line_heads[4] + config.day_counter) +
                  "' is a day counter above 32,767");
        throw;
    }
    run.due = parse_number(config.update_interval) == parse_number(config.day_counter) ? 1 : 0;
    if (config.message_dir == "NO") {
        run.posting_on = 0;
        run.pass_count = 1;
    } else {
        run.base_number = base_number_of(config.message_dir);
    }
    if (config.text_file == "NO") {
        run.text_on = 0;
        run.pass_count = 1;
    }
    return run;
}

bool any_output_on(const PosterRun& run) {
    return run.posting_on != 0 || run.text_on != 0;
}

void step_day_counter(PosterConfig& config, PosterRun& run) {
    // 16-bit arithmetic: a counter of 32,767 cannot step (code 6).
    try {
        run.counter = zenta::to_integer(static_cast<double>(run.counter) + 1);
    } catch (zenta::BoardError& e) {
        e.about(kConfigPath);
        e.because("line 5: '" + zenta::settings_quote(config.line_heads[4] + config.day_counter) +
                  "' is a day counter of 32,767, which cannot step");
        throw;
    }
    if (run.counter == zenta::parse_number(config.update_interval)) {
        run.counter = 0;
        run.due = 1;
    }
    // The counter's text without its sign place: 3 gives "3", the reset "0".
    config.day_counter = zenta::number_string(run.counter).substr(1);
}

bool posting_only_not_due(const PosterRun& run) {
    return run.text_on == 0 && run.counter != 0;
}

bool posts_this_run(const PosterRun& run) {
    if (run.posting_on == 0) return false;
    return run.text_on != 0 ? run.due != 0 : !posting_only_not_due(run);
}

namespace {

// Whether a head has the character after its "=" (or, without "=", its one
// character), which keeps the value apart when the line is read again.
bool head_has_separator(std::string_view head) {
    const std::size_t equals = head.find('=');
    return equals == std::string_view::npos ? head.size() == 1 : head.size() == equals + 2;
}

}  // namespace

zenta::Kept rewrite_config(DataFiles& files, const PosterConfig& config) {
    zenta::Replacement file = files.open_replacement(kConfigPath, kConfigFile, OpenMode::Output);
    file.only_over(config.read_from);
    for (int i = 0; i < kConfigLines; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        std::string head = config.line_heads[slot];
        const std::string& value = config.*kConfigFields[slot].value;
        // A line that ended at its "=" (or was empty) has no separator in its
        // head; a value written right after it would be read back as part of
        // the head. Only the day counter gains a value so, and gets a blank.
        if (!value.empty() && !head_has_separator(head)) head += ' ';
        files.write_text(kConfigFile, head + value);
        files.end_line(kConfigFile);
    }
    files.end_line(kConfigFile);
    return put_in_place(files, file).kept;
}

}  // namespace laurelboard
