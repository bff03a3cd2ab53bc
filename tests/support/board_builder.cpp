/*
 * Builds in memory the bytes of two file sets that tests feed to readers: a catalogue with its
 * section configuration, and a board's settings, user file and index. Small builders nest, with
 * values turned into lines, lines into fixed-length records or CRLF text, and those joined into
 * whole files. The builders return strings and keep no state between calls; write_board alone puts
 * files on disk. catalogue_lines goes the other way, so a test can look at the lines of catalogue
 * bytes.
 */
#include "tests/support/board_builder.h"

#include "board/catalogue_record.h"

namespace testing_support {

std::string catalogue_record(const std::vector<std::string>& lines, char fill) {
    return record(lines, zenta::kCatalogueRecordLength, fill);
}

// One buffer serves every record and is not cleared between them, so a shorter record keeps the
// tail of the longer one before it. After 100 bytes of text then 80, bytes 80 to 99 of the second
// record still come from the first. The text must fit the record length, or replace would grow the
// buffer and shift all later records.
std::string rewritten(const std::vector<std::vector<std::string>>& records) {
    std::string buffer(zenta::kCatalogueRecordLength, '\0');
    std::string bytes;
    for (const auto& lines : records) {
        const std::string text = crlf(lines);
        buffer.replace(0, text.size(), text);
        bytes += buffer;
    }
    return bytes;
}

// Reads whole records only: a tail shorter than a record is dropped, and empty input gives no
// records.
std::vector<std::vector<std::string>> catalogue_lines(const std::string& bytes) {
    std::vector<std::vector<std::string>> records;
    constexpr std::size_t kLength = zenta::kCatalogueRecordLength;
    for (std::size_t at = 0; at + kLength <= bytes.size(); at += kLength) {
        const std::string record = bytes.substr(at, kLength);
        std::vector<std::string> lines;
        // Stops at kCatalogueLines, which keeps the filler after the last line out of the result.
        for (std::size_t start = 0; lines.size() < zenta::kCatalogueLines;) {
            const std::size_t end = record.find("\r\n", start);
            // With no CRLF left, end is npos and the huge count makes substr take the rest of the
            // record, filler included, as the last line.
            lines.push_back(record.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        records.push_back(std::move(lines));
    }
    return records;
}

namespace areakeep_files {

std::vector<std::string> Entry::lines() const {
    return {file_name, file_size, upload_date, line4, download_count, description, line7, line8};
}

Entry entry(const std::string& name, const std::string& size, const std::string& date,
            const std::string& downloads, const std::string& description) {
    return {.file_name = name,
            .file_size = size,
            .upload_date = date,
            .download_count = downloads,
            .description = description};
}

Entry entry(const std::string& name, const std::string& size) {
    return {.file_name = name, .file_size = size, .description = "About " + name};
}

std::string record_of(const Entry& entry, char fill) {
    return catalogue_record(entry.lines(), fill);
}

// A record whose name line is a single space, with the other lines still filled in.
std::string deleted_record(char fill) {
    return record_of({" ", "1", "01-01-90", "", "0", "gone"}, fill);
}

std::string catalogue_of(const std::vector<Entry>& entries, char fill) {
    std::string bytes;
    for (const Entry& entry : entries) bytes += record_of(entry, fill);
    return bytes;
}

// One whole record followed by the first 156 bytes of a second. It counts as cut short only while
// the record length is above 156; catalogue_lines then returns just the A.ZIP record.
std::string cut_short_catalogue() {
    return record_of({"A.ZIP"}) + catalogue_record({"B.ZIP", "100"}).substr(0, 156);
}

std::string rewritten(const std::vector<Entry>& entries) {
    std::vector<std::vector<std::string>> records;
    for (const Entry& entry : entries) records.push_back(entry.lines());
    // The qualifier is needed: this overload hides the outer one, which takes lines rather than
    // entries.
    return testing_support::rewritten(records);
}

// Seven blocks, each a count followed by that many lines. Whoever adds a line to a block must
// raise its count.
std::string config_text(const std::vector<Section>& sections, const std::string& home,
                        const std::string& cdrom_root) {
    std::vector<std::string> lines{"2", "Name=Test Board", "Sysop=Tester", "1", "Nodes=1"};
    lines.push_back("13");
    lines.push_back("Home=" + home);
    // Settings 2 to 12 are eleven lines, which with Home and CdRom make up the 13 announced.
    for (int i = 2; i <= 12; ++i) lines.push_back("Setting" + std::to_string(i) + "=x");
    lines.push_back("CdRom=" + cdrom_root);
    lines.push_back(std::to_string(sections.size()));
    for (const Section& s : sections) lines.push_back("Dir=" + s.dir);
    // The fifth block is empty, a bare 0; the sixth holds one line.
    lines.insert(lines.end(), {"0", "1", "Colour=7"});
    lines.push_back(std::to_string(sections.size()));
    for (const Section& s : sections) lines.push_back("Title=" + s.title);
    // Lies past the seventh block: 999 announces far more lines than the three that follow, so a
    // reader that went on counting would run out of text.
    lines.insert(lines.end(), {"999", "anything", "", "= after block 7"});
    return crlf(lines);
}

// Sections run A, B, C and so on; beyond 26 the characters are no longer letters.
std::vector<Section> plain_sections(int count) {
    std::vector<Section> sections;
    for (int i = 0; i < count; ++i) {
        const char letter = static_cast<char>('A' + i);
        sections.push_back({std::string("C:\\FILES\\") + letter, std::string("Area ") + letter});
    }
    return sections;
}

std::string section_path(char letter) {
    return std::string("FILES/") + letter;
}

}  // namespace areakeep_files

namespace laurelboard_files {

std::vector<std::string> Settings::lines() const {
    return {"Board directory = " + board_dir,   "Message directory = " + message_dir,
            "Text section file = " + text_file, "Update interval = " + update_interval,
            "Day counter = " + day_counter,     "Sender name = " + sender_name,
            "Sender city = " + sender_city,     "Sender region = " + sender_region};
}

std::string config_text(const Settings& settings) {
    return crlf(settings.lines());
}

std::string user_record(const User& user) {
    std::vector<std::string> lines{user.name};
    for (int i = 2; i <= 12; ++i) lines.push_back("data " + std::to_string(i));
    for (const std::string* figure :
         {&user.calls, &user.posts, &user.reads, &user.bytes_up, &user.bytes_down}) {
        lines.push_back(*figure);
    }
    lines.push_back("after the figures");
    return record(lines, 512);
}

std::string user_file(const std::vector<User>& users) {
    std::string bytes;
    for (const User& user : users) bytes += user_record(user);
    return bytes;
}

namespace {

// Users "USER 1" ... "USER n", user i made by `make(name, i)`.
template <class Make>
std::vector<User> users_named_by_number(int count, Make make) {
    std::vector<User> users;
    for (int i = 1; i <= count; ++i) users.push_back(make("USER " + std::to_string(i), i));
    return users;
}

}  // namespace

// The number after each name falls as the names rise: for three users, USER 1 gets 3 and USER 3
// gets 1.
std::vector<User> numbered_users(int count) {
    return users_named_by_number(count, [count](std::string name, int i) {
        return User{std::move(name), std::to_string(count + 1 - i)};
    });
}

// User i carries figure(i) in all five figures, so the users rank alike whichever one is used.
std::vector<User> users_with_figures(int count, long (*figure)(int i)) {
    return users_named_by_number(count, [figure](std::string name, int i) {
        const std::string f = std::to_string(figure(i));
        return User{std::move(name), f, f, f, f, f};
    });
}

std::string index_text(const std::vector<int>& counts) {
    std::string bytes;
    // Each count has a space on both sides, so 0 becomes a five-byte line.
    for (const int count : counts) bytes += " " + std::to_string(count) + " \r\n";
    return bytes;
}

std::string empty_index() {
    return index_with_base_a_at(0);
}

// Gives 26 counts, the first set and the rest zero.
std::string index_with_base_a_at(int count) {
    std::vector<int> counts(26, 0);
    counts[0] = count;
    return index_text(counts);
}

// Unsorted, with ties: the first figure is 57 for two users and 8 for three. One name starts with
// spaces and another is long, and 16777217 is one more than a 32-bit float can count to without
// gaps.
std::vector<User> report_users() {
    return {
        {"JANE DOE", "57", "3", "120", "123456789", "0"},
        {"JOHN SMITH", "12", "1234", "80", "1500000", "65536"},
        {"ALICE", "57", "3", "300", "1572864", "2097152"},
        {"BOB", "8", "40", "80", "0", "12945"},
        {"CAROL", "30", "3", "15", "5000", "1048576"},
        {"DAVE", "8", "0", "7", "524288", "5000"},
        {"  EVE", "1", "41", "99", "2097152", "1024"},
        {"FRANK", "0", "3", "0", "16777217", "0"},
        {"THE VERY LONG NAMED BOARD MEMBER", "99", "50", "80", "3", "10485"},
        {"GRACE", "8", "17", "60", "1048576", "123456789"},
        {"HEIDI", "2", "3", "1", "100", "300"},
        {"IVAN", "4", "9", "2", "0", "1000000"},
    };
}

// The index is written as given, not derived from the users, so the two may disagree. The message
// directory is made but nothing is put in it.
void write_board(const BoardDir& board, const Settings& settings, const std::vector<User>& users,
                 const std::string& index) {
    board.write(kConfig, config_text(settings));
    board.write(kUsers, user_file(users));
    board.write(kIndex, index);
    board.make_dir(kMessages);
}

}  // namespace laurelboard_files

}  // namespace testing_support
