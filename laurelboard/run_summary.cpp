// The run's closing lines on standard error.
#include "laurelboard/run_summary.h"

#include <utility>

#include "board/board_config.h"
#include "text/text_forms.h"

namespace laurelboard {

namespace {

// A step's own reason, such as "not due (update in 4 Days)", wins over what ended the run.
// `run_end` stands in for an output that the run never came to.
std::string why(const OutputRecord& output, const RunRecord& record) {
    return output.not_written.empty() ? record.run_end : output.not_written;
}

// Only the verb depends on the kind. The path and byte count come from the record alike, because a
// dry run notes the same figures.
std::string written_file(RunKind kind, const WrittenFile& file) {
    return std::string(kind == RunKind::dry ? "would write " : "wrote ") + file.path + " (" +
           std::to_string(file.bytes) + " bytes)";
}

std::string config_line(RunKind kind, const RunRecord& record, const PosterConfig& config,
                        const PosterRun& state) {
    // Tested before `config_rewritten`, so a run with both outputs off reads as a file left alone
    // and not as a rewrite that failed.
    if (!any_output_on(state)) {
        return kind == RunKind::dry ? "left as it is (both outputs off)"
                                    : "left as it was (both outputs off)";
    }
    // The settings file has no reason field of its own as the outputs have, so what ended the run
    // is the reason given.
    if (!record.config_rewritten) return "not rewritten: " + record.run_end;
    // The two counters come from different places: `counter_read` was kept before the step and
    // `config.day_counter` is read after it, as in "6 -> 0". This holds only if the caller passes
    // `config` as the run left it.
    return "day counter " + record.counter_read + " -> " + config.day_counter +
           (posts_this_run(state) ? " (posting run)" : "");
}

std::string text_line(RunKind kind, const RunRecord& record, const PosterRun& state) {
    if (state.text_on == 0) return "off";
    if (record.text.written) return written_file(kind, *record.text.written);
    return "not written: " + why(record.text, record);
}

std::vector<std::string> message_lines(RunKind kind, const RunRecord& record,
                                       const PosterRun& state) {
    std::string label = "Message base";
    // Base number 0 has no letter, so the label stays plain "Message base"; number 1 gives
    // "Message base A".
    if (state.base_number != 0) {  // 1 to 26
        label += " " + std::string(1, zenta::section_letter(state.base_number));
    }
    if (state.posting_on == 0) return {label + ": off"};
    if (!record.message.written) return {label + ": not posted: " + why(record.message, record)};
    // The message file gets a line of its own: its path is the longest.
    return {label + ": INDEX.MSB count " + std::to_string(record.message_count_read) + " -> " +
                std::to_string(record.message_number),
            "  " + written_file(kind, *record.message.written)};
}

}  // namespace

std::vector<std::string> run_summary(RunKind kind, const RunRecord& record,
                                     const PosterConfig& config, const PosterRun& state) {
    std::vector<std::string> lines;
    if (kind == RunKind::dry) lines.emplace_back("Dry run: nothing was changed.");
    // Until the outputs are decided, `config` and `state` say nothing reliable about this run, so
    // neither is looked at and the one line rests on `run_end` alone.
    if (!record.outputs_decided) {
        lines.push_back("LAURLCFG.DAT: not rewritten: " + record.run_end);
        return lines;
    }
    lines.push_back("LAURLCFG.DAT: " + config_line(kind, record, config, state));
    lines.push_back("Text section: " + text_line(kind, record, state));
    for (std::string& line : message_lines(kind, record, state)) lines.push_back(std::move(line));
    return lines;
}

void tell_run_summary(zenta::host::Diagnostics& diagnostics, RunKind kind,
                      const zenta::host::LocalTime& at, const std::vector<std::string>& lines) {
    // The header is made here from the clock reading and goes out as it is. The lines below can
    // hold board bytes from paths and reasons, so each passes through `shown` first.
    diagnostics.say(std::string(kind == RunKind::dry ? "Dry run of " : "Run of ") +
                    zenta::date_text(at) + " " + zenta::time_text(at));
    for (const std::string& line : lines) diagnostics.say(zenta::host::shown(line));
}

}  // namespace laurelboard
