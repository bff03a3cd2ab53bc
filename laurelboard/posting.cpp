// INDEX.MSB, the message file and its header and closing line.
#include "laurelboard/posting.h"

#include <algorithm>
#include <utility>

#include "board/board_config.h"
#include "dos/dos_paths.h"
#include "laurelboard/file_numbers.h"
#include "text/letter_case.h"
#include "text/text_forms.h"

namespace laurelboard {

using zenta::BoardError;
using zenta::DataFiles;
using zenta::OpenMode;

namespace {

constexpr std::size_t kNumberDigits = 5;

// The number of a host file name "MSGnnnnn" (any case), if it is one.
std::optional<int> message_number_of(std::string_view name) {
    if (name.size() != 3 + kNumberDigits) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
        if (zenta::ascii_upper(name[i]) != "MSG"[i]) return std::nullopt;
    }
    int number = 0;
    for (const char c : name.substr(3)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

void show_posting_line(zenta::Console& console, const std::string& text) {
    for (int i = 0; i < 4; ++i) console.new_line();
    console.print_text(std::string(16, ' ') + text);
    console.new_line();
}

}  // namespace

std::string message_file_name(std::string_view message_dir, std::int16_t message_number) {
    std::string digits = zenta::number_string(message_number).substr(1);
    if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
    return zenta::host::dos_join(message_dir, "MSG" + digits);
}

std::optional<std::uint32_t> newest_message_mode(DataFiles& files, std::string_view message_dir,
                                                 std::int16_t message_number) {
    // Only a matter of permission bits: a directory that cannot be listed
    // leaves the default, and opening the message reports any real fault.
    try {
        std::optional<int> newest;
        std::string newest_path;
        for (const std::string& path :
             files.paths().matching(zenta::host::dos_join(message_dir, "MSG*"))) {
            const std::optional<int> number = message_number_of(zenta::host::name_of(path));
            if (number && *number < message_number && (!newest || *number > *newest)) {
                newest = number;
                newest_path = path;
            }
        }
        if (!newest) return std::nullopt;
        const zenta::host::EntryInfo info = files.fs().stat(newest_path);
        if (info.kind != zenta::host::EntryKind::File) return std::nullopt;
        return info.mode;
    } catch (const BoardError&) {
        return std::nullopt;
    }
}

MessageStart begin_message(MessageBase& base, zenta::Console& console, const PosterConfig& config,
                           const Stamps& stamps, int report_number) {
    // A directory without a base letter is refused before INDEX.MSB is read.
    if (auto refusal = posting_refusal(base.base_number, 0)) {
        return {std::nullopt, IndexRefusal{std::move(*refusal), false, {}}};
    }
    Advanced advanced = advance_index(base);
    if (advanced.refusal) return {std::nullopt, std::move(advanced.refusal)};

    show_posting_line(console, "Posting Top 10 list to Message Base " +
                                   config.message_dir.substr(config.message_dir.size() - 1));

    OpenMessage message;
    message.number = advanced.number;
    message.count_read = advanced.count_read;
    // Asked before the message's own name is made: a message directory of
    // megabytes is then held in one path at a time beside the settings.
    const std::optional<std::uint32_t> new_mode =
        newest_message_mode(base.files, config.message_dir, message.number);
    message.path = message_file_name(config.message_dir, message.number);
    message.file = base.files.open_replacement(message.path, report_number, OpenMode::Output);
    if (new_mode) message.file.mode_if_new(*new_mode);
    for (const std::string& line :
         {std::string(), std::string("To  : All"), "From: " + config.sender_name,
          std::string("Subj: Top 10 List"), "Date: " + stamps.date + " @ " + stamps.time}) {
        base.files.write_text(report_number, line);
        base.files.end_line(report_number);
    }
    return {std::move(message), std::nullopt};
}

std::string closing_line(const PosterConfig& config) {
    // Put together in one allocation of its size: a settings value may be
    // very long, and a string that grows as it goes holds up to three times
    // that while it moves.
    const std::string_view parts[] = {config.sender_name,   " from ",      config.sender_city, ", ",
                                      config.sender_region, " - Replies: "};
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    std::string line;
    line.reserve(size);
    for (const std::string_view part : parts) line += part;
    return line;
}

Posted finish_message(MessageBase& base, const PosterConfig& config, OpenMessage& message) {
    base.files.write_text(message.file.number(), closing_line(config));
    const std::uint64_t bytes = base.files.file(message.file.number()).position;
    // Durable, and its name too, before the run reports it posted.
    for (int attempt = 1;; ++attempt) {
        const zenta::Kept kept = message.file.keep_under_free_name(zenta::DirectorySync::Now);
        if (kept == zenta::Kept::InPlace) break;
        if (kept != zenta::Kept::NameTaken || attempt == kIndexTries) {
            return {bytes,
                    IndexRefusal{"the board took message number " + std::to_string(message.number) +
                                     " at each of " + std::to_string(attempt) + " tries",
                                 true,
                                 {}},
                    false};
        }
        // The board posted this number meanwhile: its message stays, and
        // the bulletin takes the next free number, counted first.
        Advanced advanced = advance_index(base, message.number);
        if (advanced.refusal) return {bytes, std::move(advanced.refusal), false};
        message.number = advanced.number;
        message.path = message_file_name(config.message_dir, message.number);
        message.file.move_to(message.path);
    }
    base.counted_not_posted = 0;
    return {bytes, std::nullopt, count_up_to(base, message.number)};
}

}  // namespace laurelboard
