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

std::string index_path(std::string_view board_dir) {
    return zenta::host::dos_join(board_dir, "INDEX.MSB");
}

std::vector<std::int16_t> read_index(DataFiles& files, std::string_view board_dir) {
    std::vector<std::int16_t> places;
    files.open_file(index_path(board_dir), kIndexFile, OpenMode::Input);
    while (!files.at_end(kIndexFile)) {
        places.push_back(zenta::to_integer(files.read_number(kIndexFile)));
    }
    files.close_file(kIndexFile);
    return places;
}

std::optional<std::string> index_refusal(DataFiles& files, std::string_view board_dir) {
    // Digits, signs, the point, the exponent letters and the "&H" forms of a
    // number, hexadecimal digits, and what separates numbers.
    static constexpr std::string_view kNumberBytes = "0123456789+-.,&EeDdHhOoQqBbAaCcFf \t\n";
    files.open_file(index_path(board_dir), kIndexFile, OpenMode::Input);
    bool numbers_only = true;
    while (numbers_only && !files.at_end(kIndexFile)) {
        numbers_only =
            files.read_line(kIndexFile).find_first_not_of(kNumberBytes) == std::string::npos;
    }
    files.close_file(kIndexFile);
    if (!numbers_only) return "INDEX.MSB holds something other than message counts";
    return std::nullopt;
}

std::optional<std::string> posting_refusal(std::int16_t base_number, std::int16_t count) {
    if (base_number < 1 || base_number > static_cast<std::int16_t>(kMessageBases)) {
        return "message directory ends in no base letter A to Z";
    }
    if (count < 0 || count == INT16_MAX) {
        const char letter = zenta::section_letter(base_number);
        return "INDEX.MSB holds " + std::to_string(count) + " for base " + letter +
               ", no next number";
    }
    return std::nullopt;
}

zenta::Kept rewrite_index(DataFiles& files, std::string_view board_dir,
                          const std::vector<std::int16_t>& places,
                          const zenta::host::EntryInfo& read_from) {
    zenta::Replacement file =
        files.open_replacement(index_path(board_dir), kIndexFile, OpenMode::Output);
    file.only_over(read_from);
    for (std::size_t i = 0; i < kMessageBases; ++i) {
        files.write_number(kIndexFile, i < places.size() ? places[i] : 0);
        files.end_line(kIndexFile);
    }
    return put_in_place(files, file).kept;
}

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

MessageStart begin_message(DataFiles& files, zenta::Console& console, const PosterConfig& config,
                           const PosterRun& run, const Stamps& stamps, int report_number) {
    // A directory without a base letter is refused before INDEX.MSB is read.
    std::optional<std::string> refusal = posting_refusal(run.base_number, 0);
    std::vector<std::int16_t> places;
    const std::size_t place = static_cast<std::size_t>(run.base_number) - 1;
    zenta::host::EntryInfo index_read_from;
    if (!refusal) {
        index_read_from = files.version(index_path(config.board_dir));
        refusal = index_refusal(files, config.board_dir);
    }
    if (!refusal) {
        places = read_index(files, config.board_dir);
        places.resize(std::max(places.size(), kMessageBases), 0);
        refusal = posting_refusal(run.base_number, places[place]);
    }
    if (refusal) {
        return {std::nullopt, std::move(*refusal)};
    }
    places[place] = static_cast<std::int16_t>(places[place] + 1);

    show_posting_line(console, "Posting Top 10 list to Message Base " +
                                   config.message_dir.substr(config.message_dir.size() - 1));

    OpenMessage message;
    message.number = places[place];
    // Asked before the message's own name is made: a message directory of
    // megabytes is then held in one path at a time beside the settings.
    const std::optional<std::uint32_t> new_mode =
        newest_message_mode(files, config.message_dir, message.number);
    message.path = message_file_name(config.message_dir, message.number);
    message.places = std::move(places);
    message.index_read_from = index_read_from;
    // A file of that number now (left by a run that stopped) is replaced as
    // the board's rule says; a name free now is taken only while it is free.
    const zenta::host::EntryInfo found = files.version(message.path);
    message.file = files.open_replacement(message.path, report_number, OpenMode::Output);
    message.file.only_over(found);
    // A message that replaces one of the same number keeps that one's bits.
    if (new_mode) message.file.mode_if_new(*new_mode);
    for (const std::string& line :
         {std::string(), std::string("To  : All"), "From: " + config.sender_name,
          std::string("Subj: Top 10 List"), "Date: " + stamps.date + " @ " + stamps.time}) {
        files.write_text(report_number, line);
        files.end_line(report_number);
    }
    return {std::move(message), {}};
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

Posted finish_message(DataFiles& files, const PosterConfig& config, OpenMessage& message) {
    files.write_text(message.file.number(), closing_line(config));
    // Durable before INDEX.MSB counts it.
    const PutInPlace put = put_in_place(files, message.file, zenta::DirectorySync::Now);
    if (put.kept == zenta::Kept::LeftAsFound) return {put.bytes, message.path};
    const zenta::Kept index =
        rewrite_index(files, config.board_dir, message.places, message.index_read_from);
    if (index == zenta::Kept::LeftAsFound) return {put.bytes, index_path(config.board_dir)};
    return {put.bytes, {}};
}

}  // namespace laurelboard
