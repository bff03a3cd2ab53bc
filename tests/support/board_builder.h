// The board files of tests, fuzz targets and hostile inputs, made one way:
// each function gives the exact bytes of a file as the board keeps it, and
// the place a scratch board (board_dir.h) keeps it at. Tests that look at
// one byte of a file build the rest with these and change only that byte.
//
// * areakeep_files: ZENTACFG.INI, the sections' XFERFILE.DAT catalogues of
//   256-byte records, and the bytes areakeep writes back for them (arealist
//   reads the same files).
// * laurelboard_files: LAURLCFG.DAT (the eight settings), USERFILE.DAT of
//   512-byte records, INDEX.MSB and the message base directory.
#pragma once

#include <string>
#include <vector>

#include "os/clock.h"
#include "tests/support/board_dir.h"

namespace testing_support {

// A 256-byte catalogue record: the lines with CR LF, then `fill` bytes.
std::string catalogue_record(const std::vector<std::string>& lines, char fill = '\0');
// The bytes areakeep writes for these catalogue records (eight lines each):
// each 256-byte record its lines over what the record buffer held before,
// so the tail of a longer record before it stays; zero bytes before the
// first.
std::string rewritten(const std::vector<std::vector<std::string>>& records);
// The eight lines of each whole 256-byte record of catalogue bytes, deleted
// records too, as the board reads them back.
std::vector<std::vector<std::string>> catalogue_lines(const std::string& bytes);

namespace areakeep_files {

// When an areakeep run of the tests takes place: 14:05:09 on 01-15-1993.
inline constexpr zenta::host::LocalTime kRunTime{1993, 1, 15, 14, 5, 9, 0};

// One catalogue entry's eight lines.
struct Entry {
    std::string file_name;
    std::string file_size = "100";
    std::string upload_date = "01-05-92";
    std::string line4 = "SYSOP";
    std::string download_count = "3";
    std::string description = "A file";
    std::string line7 = "";
    std::string line8 = "";

    std::vector<std::string> lines() const;
};

// An entry by the five lines a listing shows, in its column order; lines 4,
// 7 and 8 as Entry has them.
Entry entry(const std::string& name, const std::string& size, const std::string& date,
            const std::string& downloads, const std::string& description);
// The usual entry of a file: NAME of SIZE bytes, described as "About NAME".
Entry entry(const std::string& name, const std::string& size);

// The entry's catalogue record (catalogue_record).
std::string record_of(const Entry& entry, char fill = '\0');
// A record whose first line is the deleted marker.
std::string deleted_record(char fill = '\0');
std::string catalogue_of(const std::vector<Entry>& entries, char fill = '\0');
// A catalogue that ends inside its second record: A.ZIP's record, then
// "B.ZIP" and "100" and a zero tail, 156 of the record's 256 bytes.
std::string cut_short_catalogue();
// What a rewrite writes for `entries` (testing_support::rewritten).
std::string rewritten(const std::vector<Entry>& entries);

struct Section {
    std::string dir;  // block 4 value
    std::string title;
};

// ZENTACFG.INI with "Key=value" lines: blocks 1, 2, 5 and 6 filler, block 3
// of 13 lines (home drive value first, CD-ROM root last), block 4 the dirs,
// block 7 the titles, and a few lines after block 7 that must not matter.
std::string config_text(const std::vector<Section>& sections, const std::string& home = "C:\\BBS",
                        const std::string& cdrom_root = "C:\\CDCAT");

// Sections "A", "B", ... with dirs C:\FILES\A ... and titles "Area A" ...
std::vector<Section> plain_sections(int count);

// Host-relative directory of a plain section ("FILES/A").
std::string section_path(char letter);

}  // namespace areakeep_files

namespace laurelboard_files {

// When a laurelboard run of the tests takes place: 00:07 on 5 January 1992.
inline constexpr zenta::host::LocalTime kRunTime{1992, 1, 5, 0, 7, 0, 0};

// The eight settings as values; `lines` gives the file's lines with labels.
struct Settings {
    std::string board_dir = "c:\\bbs";
    std::string message_dir = "c:\\bbs\\msgs\\a";
    std::string text_file = "c:\\bbs\\top10.txt";
    std::string update_interval = "7";
    std::string day_counter = "6";
    std::string sender_name = "OPERATOR";
    std::string sender_city = "Town";
    std::string sender_region = "xx";

    std::vector<std::string> lines() const;  // "Label = value"
};

std::string config_text(const Settings& settings);

// Host-relative places of the board's files.
inline constexpr const char* kConfig = "LAURLCFG.DAT";
inline constexpr const char* kUsers = "BBS/USERFILE.DAT";
inline constexpr const char* kIndex = "BBS/INDEX.MSB";
inline constexpr const char* kMessages = "BBS/MSGS/A";
inline constexpr const char* kTextFile = "BBS/TOP10.TXT";

struct User {
    std::string name;
    std::string calls = "0";
    std::string posts = "0";
    std::string reads = "0";
    std::string bytes_up = "0";
    std::string bytes_down = "0";
};

// A 512-byte record: the name, eleven lines of other data, the five figures.
std::string user_record(const User& user);
std::string user_file(const std::vector<User>& users);
// Users "USER 1" ... "USER n" with calls n, n - 1, ... 1.
std::vector<User> numbered_users(int count);
// Users "USER 1" ... "USER n", user i with all five figures `figure(i)`.
std::vector<User> users_with_figures(int count, long (*figure)(int i));

// " n " CR LF for each count.
std::string index_text(const std::vector<int>& counts);
// 26 bases without messages.
std::string empty_index();
// 26 bases, base A holding `count` messages and the others none.
std::string index_with_base_a_at(int count);

// Twelve users with ties, long names, small and large megabyte figures.
std::vector<User> report_users();

// Writes LAURLCFG.DAT, the user file, INDEX.MSB and the message directory.
void write_board(const BoardDir& board, const Settings& settings,
                 const std::vector<User>& users = report_users(),
                 const std::string& index = empty_index());

}  // namespace laurelboard_files

}  // namespace testing_support
