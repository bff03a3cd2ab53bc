// The feed of new uploads: valid Atom (RFC 4287) by the RFC's own RELAX NG
// schema through the distribution's xmllint, the window of --feed-days
// counted back from the run's date whatever --new-since says, tag: ids,
// dates at 00:00 in the run's offset, escaped text and percent-encoded
// download links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arealist/atom_feed.h"
#include "arealist/board_text.h"
#include "arealist/run.h"
#include "tests/arealist/list_board.h"
#include "tests/support/in_process_run.h"

namespace arealist_test {
namespace {

using namespace std::string_literals;

// The path is built from the source directory macro, so xmllint finds the schema whatever
// directory the test runs in.
const std::string kSchema = std::string(ZENTA_SOURCE_DIR) + "/tests/arealist/atom.rng";

// The fixed clock for the runs in feed_of: 10 January 1995, 12:30:05, one hour ahead of UTC. The
// expected stamps, the +01:00 offset and the edge of the day window hang on these values, so a
// change here must be followed in the tests.
zenta::host::LocalTime run_time() {
    zenta::host::LocalTime at{1995, 1, 10, 12, 30, 5, 0};
    at.utc_offset_minutes = 60;
    return at;
}

// Section A's dates sit on both sides of the default window. Counted back from 10 January, seven
// days reach 3 January, so WEEK.ZIP is the last one in and OLD.ZIP, a day older, is the first one
// out.
void write_board(const BoardDir& board) {
    board.write("ZENTACFG.INI",
                config_text({{"C:\\FILES\\A", "New & <Uploads>"}, {"C:\\FILES\\B", "Games"}}));
    board.write("FILES/A/XFERFILE.DAT",
                catalogue_of({entry("TODAY.ZIP", "12345", "01-10-95", "0", "uploaded today"),
                              entry("WEEK.ZIP", "1", "01-03-95", "0", "seven days ago"),
                              entry("OLD.ZIP", "1", "01-02-95", "0", "eight days ago"),
                              entry("NODATE.ZIP", "1", "someday", "0", "no date")}));
    // The s suffix makes the description a std::string with its length, so the NUL in it survives;
    // a plain literal would end there when turned into a string.
    board.write("FILES/B/XFERFILE.DAT",
                catalogue_of({entry("<&>\x01 A.ZIP", "x", "01-09-95", "0",
                                    "a \"hostile\" <b>name</b> \x1b[2J\0 \xB0"s)}));
}

// Runs arealist inside the test process with the clock of run_time and returns the feed it wrote,
// or an empty string if there is no file. Each call on the same board uses the same new.xml.
std::string feed_of(const BoardDir& board, std::vector<std::string> args) {
    testing_support::InProcessRun run(run_time());
    zenta::host::PosixFileSystem fs;
    args.insert(args.begin(), {"--feed", "new.xml"});
    zenta::host::Host host = run.host_for(board, fs, args);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_EQ(arealist::run(host), 0);
    return board.exists("new.xml") ? board.read("new.xml") : "";
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search goes on one byte after each match, so overlapping matches would count too;
    // "<entry>" cannot overlap itself.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST(Feed, ValidAtomWithTheLastWeeksUploads) {
    BoardDir board;
    write_board(board);
    // If --new-since ruled the feed, only TODAY.ZIP would be in it.
    const std::string feed =
        feed_of(board, {"--title", "Orvane Zenta BBS", "--base-url", "https://files.example.org/",
                        "--new-since", "01-10-95"});
    const ToolRun check =
        run_tool({"xmllint", "--noout", "--relaxng", kSchema, board.at("new.xml")});
    EXPECT_EQ(check.status, 0) << check.output << feed;
    // TODAY.ZIP, WEEK.ZIP and the hostile name in section B.
    EXPECT_EQ(count_of(feed, "<entry>"), 3u) << feed;
    // The feed's own id is made from the title in small letters with hyphens, and its date is not
    // the run's date.
    EXPECT_NE(feed.find("<id>tag:orvane-zenta-bbs,1980-01-01:files</id>"), std::string::npos);
    EXPECT_NE(feed.find("<updated>1995-01-10T12:30:05+01:00</updated>"), std::string::npos);
    EXPECT_NE(feed.find("<author><name>Orvane Zenta BBS</name></author>"), std::string::npos);
    // One string over several lines also pins the order of the elements and the line breaks
    // between them.
    EXPECT_NE(feed.find("<id>tag:orvane-zenta-bbs,1995-01-10:A/TODAY.ZIP</id>\n"
                        "<title>TODAY.ZIP</title>\n"
                        "<updated>1995-01-10T00:00:00+01:00</updated>\n"
                        "<link href=\"https://files.example.org/A/TODAY.ZIP\"/>\n"
                        "<content type=\"text\">Section A (New &amp; &lt;Uploads&gt;), 12345 "
                        "bytes: uploaded today</content>"),
              std::string::npos)
        << feed;
    EXPECT_NE(feed.find("1995-01-03:A/WEEK.ZIP"), std::string::npos);
    EXPECT_EQ(feed.find("OLD.ZIP"), std::string::npos);
    EXPECT_EQ(feed.find("NODATE.ZIP"), std::string::npos);
    // The hostile name: escaped as text, percent-encoded in the link and id.
    EXPECT_NE(feed.find("<title>&lt;&amp;&gt;\xEF\xBF\xBD A.ZIP</title>"), std::string::npos);
    // The byte 01 stays exact here as %01, while the title above shows it as U+FFFD, since XML 1.0
    // has no way to write that character.
    EXPECT_NE(feed.find("https://files.example.org/B/%3C%26%3E%01%20A.ZIP"), std::string::npos);
    EXPECT_NE(feed.find("1995-01-09:B/%3C%26%3E%01%20A.ZIP</id>"), std::string::npos);
    // ESC and NUL each become U+FFFD, and B0 becomes U+2591, the light shade of code page 437.
    EXPECT_NE(feed.find("a &quot;hostile&quot; &lt;b&gt;name&lt;/b&gt; \xEF\xBF\xBD[2J\xEF\xBF\xBD "
                        "\xE2\x96\x91</content>"),
              std::string::npos)
        << feed;
}

TEST(Feed, WindowOfDaysAndNoTitle) {
    BoardDir board;
    write_board(board);
    // Zero days back leaves only the run's own date, so yesterday's upload in section B drops out.
    const std::string today = feed_of(board, {"--feed-days", "0"});
    EXPECT_EQ(count_of(today, "<entry>"), 1u);
    // Must come before the second feed_of below, which writes to the same new.xml.
    EXPECT_EQ(run_tool({"xmllint", "--noout", "--relaxng", kSchema, board.at("new.xml")}).status,
              0);
    // Without --title the board's home names the feed; without --base-url
    // there are no links.
    EXPECT_EQ(today.find("<link"), std::string::npos);
    EXPECT_NE(today.find("<name>" + board.path() + "</name>"), std::string::npos) << today;
    // A window of about a hundred years takes in OLD.ZIP, but NODATE.ZIP stays out, having no date
    // to compare.
    const std::string all = feed_of(board, {"--feed-days", "36525"});
    EXPECT_EQ(count_of(all, "<entry>"), 4u);
}

// The check does fail: a feed without its id and author is refused.
TEST(Feed, SchemaRefusesAFeedWithoutItsId) {
    BoardDir dir;
    dir.write("bad.xml", "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title></feed>");
    EXPECT_NE(run_tool({"xmllint", "--noout", "--relaxng", kSchema, dir.at("bad.xml")}).status, 0);
}

// Bytes are encoded one by one as they stand, so B0 gives %B0 and not the UTF-8 of its glyph. A
// slash inside a name becomes %2F and so cannot act as a path separator.
TEST(Feed, NamesArePercentEncodedByRfc3986) {
    EXPECT_EQ(arealist::percent_encoded("GAME.ZIP"), "GAME.ZIP");
    EXPECT_EQ(arealist::percent_encoded("a-b_c~d.e"), "a-b_c~d.e");
    EXPECT_EQ(arealist::percent_encoded("MY FILE?.ZIP"), "MY%20FILE%3F.ZIP");
    EXPECT_EQ(arealist::percent_encoded("\xB0/%#"), "%B0%2F%25%23");
}

}  // namespace
}  // namespace arealist_test
