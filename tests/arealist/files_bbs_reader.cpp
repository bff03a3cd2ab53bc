/*
 * Parses the bytes of a FILES.BBS into entries and a count of the lines that belong to none. The
 * bytes are cut into lines, a line with a name at its start becomes an entry, and a continuation
 * is added to the entry made last, so lines must be taken in file order. Within an entry the
 * fields are tried from left to right; one that does not have the expected shape stays in the text
 * and ends up in the description. The helpers work on views into the caller's bytes, and text is
 * copied only into the result, which can therefore outlive the input.
 */
#include "tests/arealist/files_bbs_reader.h"

namespace arealist_test {

namespace {

// A last line without LF still counts, and a final LF adds no empty line: "a\r\nb" and
// "a\r\nb\r\n" both give two lines.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    if (const std::size_t eof = bytes.find('\x1A'); eof != std::string_view::npos) {
        bytes = bytes.substr(0, eof);
    }
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view skip_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Cuts the word off the caller's view and leaves the blanks after it in place, so callers follow
// with skip_blanks.
std::string_view take_word(std::string_view& text) {
    const std::size_t end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    return word;
}

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Tests the shape only: 02-30-95 passes.
bool is_date(std::string_view text) {
    return text.size() == 8 && text[2] == '-' && text[5] == '-' && all_digits(text.substr(0, 2)) &&
           all_digits(text.substr(3, 2)) && all_digits(text.substr(6, 2));
}

std::string without_trailing_blanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

ReadEntry entry_of(std::string_view line, ReadForm form) {
    ReadEntry entry;
    entry.name = std::string(take_word(line));
    std::string_view rest = skip_blanks(line);
    if (form == ReadForm::Dir) {
        // The word is taken from a copy, and rest moves on only if the word fits. "12345  07-22-89
        // [8] A game" gives up its size and date here and leaves "[8] A game".
        std::string_view probe = rest;
        if (const std::string_view word = take_word(probe); all_digits(word)) {
            entry.size = std::string(word);
            rest = skip_blanks(probe);
        }
        probe = rest;
        if (const std::string_view word = take_word(probe); is_date(word)) {
            entry.date = std::string(word);
            rest = skip_blanks(probe);
        }
    }
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        // all_digits refuses an empty text, so "[]" stays in the description, as does "[ASP]".
        if (close != std::string_view::npos && all_digits(rest.substr(1, close - 1))) {
            entry.counter = std::string(rest.substr(1, close - 1));
            rest = skip_blanks(rest.substr(close + 1));
        }
    }
    entry.description = without_trailing_blanks(rest);
    return entry;
}

}  // namespace

ReadList read_files_bbs(std::string_view bytes, ReadForm form) {
    ReadList list;
    for (const std::string_view line : lines_of(bytes)) {
        const bool indented = line.starts_with(' ') || line.starts_with('\t');
        if (!indented && !line.empty()) {
            list.entries.push_back(entry_of(line, form));
            continue;
        }
        const std::string_view text = skip_blanks(line);
        // Kept apart from an empty text: a bare "|" is a continuation with nothing in it, while no
        // piece at all means a comment.
        std::optional<std::string_view> piece;
        if (text.starts_with('|')) {
            std::string_view after = text.substr(1);
            if (after.starts_with(' ')) after.remove_prefix(1);
            piece = after;
        } else if (line.find('\t') < line.find_first_not_of(" \t") && !text.empty()) {
            // A tab anywhere among the leading blanks is enough. A line of only blanks and tabs
            // has no text and is counted as a comment.
            piece = text;
        }
        // A continuation before the first entry has nothing to join, so it counts as a comment;
        // this also keeps back() off an empty vector.
        if (!piece || list.entries.empty()) {
            ++list.comments;
            continue;
        }
        ReadEntry& last = list.entries.back();
        last.description += (last.description.empty() ? "" : " ") + without_trailing_blanks(*piece);
        ++last.continuations;
    }
    return list;
}

}  // namespace arealist_test
