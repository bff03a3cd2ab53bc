// The JSON document, format 2, as its consumers read it: valid against the
// shipped JSON Schema (the distribution's python3-jsonschema), every byte of
// every live entry of a hostile board told back by the distribution's
// Python from the base64 beside each text, the text the standard CP437
// decoding, numbers as numbers (exact past 2^53 and 2^64), ISO dates, the
// board's own lines only with --raw, and the counts after what they count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/arealist/list_board.h"

namespace arealist_test {
namespace {

using nlohmann::json;

const std::string kSchema = std::string(ZENTA_SOURCE_DIR) + "/docs/arealist-list.schema.json";
// Called with the schema, the document and then one "section=catalogue" pair for each section
// whose bytes are to be compared.
const std::string kChecker = std::string(ZENTA_SOURCE_DIR) + "/tests/arealist/check_json.py";

// Every byte but CR (which ends a line in a record) somewhere in a line.
std::vector<Entry> hostile_entries() {
    std::vector<Entry> entries;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        // 1A is left out as well as CR, so 254 values remain. In pieces of 60 they make five
        // entries, H0.ZIP to H240.ZIP, the last with 14 bytes.
        if (b != '\r' && b != 0x1A) all += static_cast<char>(b);
    }
    for (std::size_t at = 0; at < all.size(); at += 60) {
        Entry e =
            entry("H" + std::to_string(at) + ".ZIP", "1", "01-01-90", "0", all.substr(at, 60));
        e.line4 = "uploader \x01\x7f\xff";
        // The length is given because the text starts with a NUL; without it the string would be
        // empty.
        e.line7 = std::string("\0\x1b[2J", 5);
        entries.push_back(e);
    }
    // The tests find these three by counting from the end, so they must stay last and in this
    // order. The first size is one more than a double can count to without gaps, the second is one
    // more than 2^64, and the third is no number.
    entries.push_back(entry("\x1b]0;x\x07.ZIP", "9007199254740993", "12-31-99", "x", "2^53 + 1"));
    entries.push_back(entry("BIG.ISO", "18446744073709551617", "02-30-95", "  7 ", "past 2^64"));
    entries.push_back(entry("ODD.ZIP", "12 KB", "01-01-00", "", ""));
    return entries;
}

// Section A has a deleted record between its first and second live entries, which must not show up
// in the list or the totals. Section B is a directory without a catalogue and must be listed with
// no files.
void write_hostile_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "Title \x01\x1b[1m\xB0"},
                                             {"C:\\FILES\\B", "Empty"}}));
    const std::vector<Entry> entries = hostile_entries();
    board.write("FILES/A/XFERFILE.DAT",
                catalogue_of({entries.front()}) + deleted_record() +
                    catalogue_of(std::vector<Entry>(entries.begin() + 1, entries.end())));
    board.make_dir("FILES/B");
}

TEST(Json, ValidatesAndGivesBackEveryByteToPython) {
    // Each pass gets a new board, so list.json cannot be left over from the other one.
    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "--raw" : "plain");
        BoardDir board;
        write_hostile_board(board);
        std::vector<std::string> args{"--json", "list.json"};
        if (raw) args.push_back("--raw");
        const ProcessRun run = run_arealist(board, args);
        ASSERT_EQ(run.status, 0) << run.errors;
        const ToolRun check = run_tool({"python3", kChecker, kSchema, board.at("list.json"),
                                        "A=" + board.at("FILES/A/XFERFILE.DAT")});
        EXPECT_EQ(check.status, 0) << check.output;
        // The exact output is compared as well as the status, so a checker that ends early without
        // a word does not pass.
        EXPECT_EQ(check.output, "ok\n");
        const json document = json::parse(board.read("list.json"));
        const json& first = document["sections"][0]["entries"][0];
        // The two raw lines must be there with --raw and must be absent without it.
        EXPECT_EQ(first.contains("line4"), raw);
        EXPECT_EQ(first.contains("line7"), raw);
        EXPECT_FALSE(first.contains("file_name"));
    }
}

TEST(Json, SampleBoardValidatesAndGivesBackEveryByte) {
    BoardDir board;
    copy_sample_board(board);
    // The run is made for the BBS directory, so files.json is looked for there, and section D's
    // catalogue lies below it too.
    ASSERT_EQ(run_arealist(board, {"--json", "files.json", "--raw"}, "BBS").status, 0);
    const ToolRun check = run_tool(
        {"python3", kChecker, kSchema, board.at("BBS/files.json"),
         "A=" + board.at("FILES/A/XFERFILE.DAT"), "B=" + board.at("FILES/B/XFERFILE.DAT"),
         "C=" + board.at("FILES/C/XFERFILE.DAT"), "D=" + board.at("BBS/CDROM/D/XFERFILE.DAT")});
    EXPECT_EQ(check.status, 0) << check.output;
}

// The checker does fail: a document that breaks the schema is refused.
TEST(Json, SchemaRefusesADocumentOfAnotherForm) {
    BoardDir dir;
    // Well-formed JSON, so that the refusal comes from the schema and not from the parser.
    dir.write("old.json", R"({"made": "01-04-2027", "files": 1, "sections": []})");
    const ToolRun check = run_tool({"python3", kChecker, kSchema, dir.at("old.json")});
    EXPECT_NE(check.status, 0);
    // Naming the error sets a refusal by the schema apart from a checker that failed for another
    // reason, such as a file it could not open.
    EXPECT_NE(check.output.find("ValidationError"), std::string::npos) << check.output;
}

TEST(Json, NumbersDatesAndTotalsAsConsumersNeedThem) {
    BoardDir board;
    write_hostile_board(board);
    ASSERT_EQ(run_arealist(board, {"--json", "list.json"}).status, 0);
    const std::string text = board.read("list.json");
    const json document = json::parse(text);
    EXPECT_EQ(document["format"], 2);
    // The run uses the real clock here, so only the form of the stamp can be checked.
    EXPECT_TRUE(std::regex_match(document["made"].get<std::string>(),
                                 std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:"
                                            "[0-5][0-9][+-][0-9]{2}:[0-9]{2}")));
    EXPECT_TRUE(document["new_since"].is_null());
    const json& entries = document["sections"][0]["entries"];
    const json& past53 = entries[entries.size() - 3];
    // Read as a 64-bit integer, since 9007199254740993 as a double would be rounded to a
    // neighbour. The decimal text serves consumers whose numbers are doubles.
    EXPECT_EQ(past53["size"]["value"].get<std::uint64_t>(), 9007199254740993u);
    EXPECT_EQ(past53["size"]["decimal"], "9007199254740993");
    EXPECT_EQ(past53["date"]["iso"], "1999-12-31");
    EXPECT_TRUE(past53["downloads"]["value"].is_null());
    EXPECT_EQ(past53["name"]["text"], "\xEF\xBF\xBD]0;x\xEF\xBF\xBD.ZIP");
    const json& past64 = entries[entries.size() - 2];
    // Past 2^64 no 64-bit type holds the size, so the text is what carries it exactly.
    EXPECT_EQ(past64["size"]["decimal"], "18446744073709551617");
    EXPECT_TRUE(past64["date"]["iso"].is_null());
    // The blanks around "  7 " do not stop it from being read as a number.
    EXPECT_EQ(past64["downloads"]["value"], 7);
    const json& odd = entries.back();
    EXPECT_TRUE(odd["size"]["value"].is_null());
    EXPECT_EQ(odd["size"]["text"], "12 KB");
    EXPECT_EQ(odd["date"]["iso"], "2000-01-01");
    EXPECT_EQ(entries[0]["size"]["value"], 1);
    // The decimal text is left out for a size that a plain number already holds exactly.
    EXPECT_FALSE(entries[0]["size"].contains("decimal"));
    // Totals exact, and after the sections they count.
    EXPECT_EQ(document["files"], entries.size());
    // Five entries of 1 byte, 9007199254740993 and 18446744073709551617 add up to this; "12 KB"
    // adds nothing. The sum is past 2^64, so a 64-bit total would have wrapped.
    EXPECT_EQ(document["bytes_decimal"], "18455751272964292615");
    EXPECT_EQ(document["sections"][1]["files"], 0);
    // Looked up in the text because the parsed document sorts its keys and no longer shows the
    // order in the file.
    EXPECT_GT(text.rfind("\"files\":"), text.rfind("\"entries\":"));
    // H0.ZIP has a NUL in its description, and it must not come through as an escaped NUL in the
    // text.
    EXPECT_EQ(text.find("\\u0000"), std::string::npos);

    // The option takes month, day and two-digit year; the document must give the same day in ISO
    // form.
    ASSERT_EQ(run_arealist(board, {"--json", "since.json", "--new-since", "12-31-89"}).status, 0);
    EXPECT_EQ(json::parse(board.read("since.json"))["new_since"], "1989-12-31");
}

}  // namespace
}  // namespace arealist_test
