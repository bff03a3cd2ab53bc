/*
 * Lays each entry of a section out as fixed-column lines and writes them to that section's host
 * file. files_bbs_lines does the layout without touching a file; FilesBbs::section calls it entry
 * by entry, then either writes the lines or reports why the name was refused. Finished files stay
 * in files_ until outputs() hands them over.
 */
#include "arealist/files_bbs.h"

#include "arealist/board_text.h"
#include "arealist/columns.h"
#include "arealist/upload_date.h"

namespace arealist {

namespace {

constexpr std::size_t kLineWidth = 78;
constexpr std::size_t kNameWidth = 12;
constexpr std::size_t kCommonDescription = 15;
constexpr std::size_t kDirSizeEnd = 21;
constexpr std::size_t kDirDate = 24;
constexpr std::size_t kDirDescription = 34;
// Thirty-one blanks, the bar and a blank make 33 characters, which leaves 78 - 33 = 45 for the
// text of a continuation line.
constexpr std::string_view kContinuation = "                               | ";  // text from 34

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The longest start of `text` that fits `width`, broken after a word where
// one ends in time; `rest` is what follows the blank it was broken at.
std::string_view take_piece(std::string_view& text, std::size_t width) {
    if (text.size() <= width) return std::exchange(text, {});
    // The text is longer than the width here, so text[width] exists, and a blank there lets a word
    // fill the width exactly. "ab cd" in a width of 4 gives "ab" and leaves "cd".
    for (std::size_t at = width; at > 0; --at) {
        if (text[at] == ' ' && text[at - 1] != ' ') {
            const std::string_view piece = text.substr(0, at);
            text.remove_prefix(at + 1);
            return piece;
        }
    }
    // The width must be at least 1: a cut of nothing would leave the rest as it was, and the loop
    // over continuation lines would not end.
    const std::string_view piece = text.substr(0, width);
    text.remove_prefix(width);
    return piece;
}

std::string why_left_out(std::string_view name) {
    if (name.empty()) return "it has no name";
    if (name.find(' ') != std::string_view::npos) return "a blank in its name";
    if (name.size() > kNameWidth) return "a name of more than 12 characters";
    return "";
}

}  // namespace

FilesBbsLines files_bbs_lines(const ListedEntry& entry, const FilesBbsForm& form) {
    FilesBbsLines out;
    std::string name = without_control_bytes(entry.file_name());
    // For a name of blanks alone, npos + 1 is 0, so the whole name goes and is refused as empty. A
    // control byte between other characters is a blank by now, which refuses the name too.
    name.erase(name.find_last_not_of(' ') + 1);  // as DOS drops them
    out.left_out = why_left_out(name);
    if (!out.left_out.empty()) return out;

    ColumnLine first;
    first.left(name, 1);
    std::size_t description_column = kCommonDescription;
    if (form.style == FilesBbsStyle::Dir) {
        // Eight digits start in column 14 (21 - 8 + 1), one blank after a 12-character name. A
        // size that is no number still pads the line to column 21.
        first.right(number_digits(entry.file_size()).value_or(""), kDirSizeEnd);
        if (parse_upload_date(entry.upload_date())) first.left(entry.upload_date(), kDirDate);
        description_column = kDirDescription;
    }
    const std::string description = without_control_bytes(entry.description());
    std::string_view rest = trimmed(description);
    if (form.counts) {
        if (const auto count = number_digits(entry.download_count())) {
            first.left("[" + *count + "]", description_column);
            description_column = first.length() + 2;
        }
    }
    if (!rest.empty()) {
        // A count or a wide size can push the start to the right. A plain common line starts in 15
        // and has 78 - 15 + 1 = 64 characters; past column 78 the width is held at 1, because the
        // unsigned subtraction could wrap.
        const std::size_t start = std::max(description_column, first.length() + 2);
        const std::size_t width = start <= kLineWidth ? kLineWidth - start + 1 : 1;
        first.left(take_piece(rest, width), start);
    }
    out.lines.push_back(first.text());
    while (!rest.empty()) {
        out.lines.push_back(std::string(kContinuation) +
                            std::string(take_piece(rest, kLineWidth - kContinuation.size())));
    }
    return out;
}

FilesBbs::FilesBbs(zenta::host::FileSystem& fs, std::vector<std::string> paths,
                   zenta::HostOutput::Mode mode, FilesBbsForm form,
                   zenta::host::Diagnostics& diagnostics)
    : fs_(fs), paths_(std::move(paths)), mode_(mode), form_(form), diagnostics_(diagnostics) {}

void FilesBbs::section(const ListedSection& section) {
    const std::string name = std::string(1, section.letter()) + ".BBS";
    // Set before the file is opened, so where() already names it if opening or writing throws.
    where_ = paths_.at(static_cast<std::size_t>(section.section));
    zenta::HostOutput file(fs_, where_, mode_);
    for (const ListedEntry& entry : section.entries) {
        const FilesBbsLines entry_lines = files_bbs_lines(entry, form_);
        if (!entry_lines.left_out.empty()) {
            diagnostics_.say(name + " leaves out entry " + std::to_string(entry.number) + " (" +
                             zenta::host::shown(entry.file_name()) + "): " + entry_lines.left_out);
            continue;
        }
        for (const std::string& line : entry_lines.lines) {
            file.write(line);
            file.write("\r\n");
        }
    }
    file.finish();
    files_.push_back(std::move(file));
}

std::vector<zenta::HostOutput*> FilesBbs::outputs() {
    std::vector<zenta::HostOutput*> all;
    // These point into files_, whose elements another section() call may move, so they are good
    // only once the last section is written.
    for (zenta::HostOutput& file : files_) all.push_back(&file);
    return all;
}

}  // namespace arealist
