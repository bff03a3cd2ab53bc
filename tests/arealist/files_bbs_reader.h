// A reader of FILES.BBS as BBS file areas read it, written from the lists of
// the time (tests/arealist/files_bbs/) and used to read back arealist's own.
//
// Lines end in CR LF or LF; a DOS end-of-file byte ends the file. A line
// that starts with a name is an entry: the name runs to the first blank or
// tab; then, after blanks, in the DIR-list form a size (digits) and an
// upload date (MM-DD-YY), each where present; then an optional "[n]"
// download counter; the rest, after blanks, is the description, trailing
// blanks dropped. A line that starts with blanks and then "|" continues the
// description before it (the text after the "|" and one blank); one that
// starts with a tab continues it too (the text after the leading blanks and
// tabs); pieces are joined with one blank. Any other line that starts with a
// blank is a heading or comment, as is an empty one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arealist_test {

struct ReadEntry {
    std::string name;
    std::string size;  // DIR-list form only; "" where none
    std::string date;  // DIR-list form only
    std::optional<std::string> counter;
    std::string description;
    int continuations = 0;
};

struct ReadList {
    std::vector<ReadEntry> entries;
    int comments = 0;
};

enum class ReadForm { Common, Dir };

ReadList read_files_bbs(std::string_view bytes, ReadForm form = ReadForm::Common);

}  // namespace arealist_test
