// The dry run's closing lines.
#include "laurelboard/dry_run_summary.h"

#include <utility>

namespace laurelboard {

namespace {

// The output's own reason comes first; the reason the run ended stands in when the output recorded
// none.
std::string why(const OutputRecord& output, const RunRecord& record) {
    return output.not_written.empty() ? record.run_end : output.not_written;
}

std::string written_file(const WrittenFile& file) {
    return "would write " + file.path + " (" + std::to_string(file.bytes) + " bytes)";
}

// Both outputs being off is tested before config_rewritten, so a file left alone on purpose is not
// reported with the run's end as its reason. The old counter comes from the record and the new one
// from config, so config must be passed as it stands after the step.
std::string config_line(const RunRecord& record, const PosterConfig& config,
                        const PosterRun& state) {
    if (!any_output_on(state)) return "left as it is (both outputs off)";
    if (!record.config_rewritten) return "not rewritten: " + record.run_end;
    return "day counter " + record.counter_read + " -> " + config.day_counter +
           (posts_this_run(state) ? " (posting run)" : "");
}

std::string text_line(const RunRecord& record, const PosterRun& state) {
    if (state.text_on == 0) return "off";
    if (record.text.written) return written_file(*record.text.written);
    return "not written: " + why(record.text, record);
}

// Gives one line when the base is off or nothing was posted, otherwise two. Base 3 is labelled C;
// base 0 gets no letter. The count shown first is one below the new message number, so message 42
// reads "41 -> 42".
std::vector<std::string> message_lines(const RunRecord& record, const PosterRun& state) {
    std::string label = "Message base";
    if (state.base_number != 0) {  // 1 to 26
        label += " " + std::string(1, static_cast<char>('A' + state.base_number - 1));
    }
    if (state.posting_on == 0) return {label + ": off"};
    if (!record.message.written) return {label + ": not posted: " + why(record.message, record)};
    // The message file gets a line of its own: its path is the longest.
    return {label + ": INDEX.MSB count " + std::to_string(record.message_number - 1) + " -> " +
                std::to_string(record.message_number),
            "  " + written_file(*record.message.written)};
}

}  // namespace

std::vector<std::string> dry_run_summary(const RunRecord& record, const PosterConfig& config,
                                         const PosterRun& state) {
    std::vector<std::string> lines{"Dry run: nothing was changed."};
    // Without decided outputs the state is not consulted, and the summary stops at two lines;
    // otherwise it has four or five.
    if (!record.outputs_decided) {
        lines.push_back("LAURLCFG.DAT: not rewritten: " + record.run_end);
        return lines;
    }
    lines.push_back("LAURLCFG.DAT: " + config_line(record, config, state));
    lines.push_back("Text section: " + text_line(record, state));
    for (std::string& line : message_lines(record, state)) lines.push_back(std::move(line));
    return lines;
}

// The first new_line ends a partly written line, and the row is read only after it. From row 1,
// column 5 the cursor therefore leaves row 1 and a blank row follows, while at row 1, column 1
// neither is printed.
void print_dry_run_summary(linefile::Console& console, const std::vector<std::string>& lines) {
    if (console.cursor().column != 1) console.new_line();
    if (console.cursor().row != 1) console.new_line();  // an empty row below the run's screen
    console.set_colours(7, 0);
    for (const std::string& line : lines) {
        console.print_text(line);
        console.new_line();
    }
}

}  // namespace laurelboard
