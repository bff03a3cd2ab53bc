// The section listing's lines, column by column.
#include "areakeep/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/support/board_builder.h"

namespace areakeep {
namespace {

// The board builder's entry as areakeep holds it, with "not shown" in the
// three lines a listing leaves out.
CatalogueEntry entry(std::string_view name, std::string_view size, std::string_view date,
                     std::string_view dls, std::string_view description) {
    testing_support::areakeep_files::Entry built = testing_support::areakeep_files::entry(
        std::string(name), std::string(size), std::string(date), std::string(dls),
        std::string(description));
    built.line4 = built.line7 = built.line8 = "not shown";
    const std::vector<std::string> lines = built.lines();
    std::array<std::string_view, CatalogueEntry::kLines> views;
    std::copy(lines.begin(), lines.end(), views.begin());
    return CatalogueEntry(views);
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    return std::string(ListingLine(record_number, entry).text());
}

std::string record_number_text(int record_number) {
    zenta::WholeLine line;
    zenta::add_record_number(line, record_number);
    return line.text();
}

TEST(ListingLine, RecordNumberTakesFourPlacesUntilItNeedsMore) {
    const std::vector<std::pair<int, std::string>> cases{
        {7, "  7 "}, {42, " 42 "}, {123, "123 "}, {1234, "1234"}, {32767, "32767"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(record_number_text(n), text) << n;
}

TEST(ListingLine, FieldsStandInTheirColumns) {
    const CatalogueEntry game = entry("GAME.ZIP", "123456", "01-05-92", "17", "A game");
    const std::vector<std::pair<int, std::string>> cases{
        {7, "  7 GAME.ZIP       123456  01-05-92  17 A game"},
        {42, " 42 GAME.ZIP       123456  01-05-92  17 A game"},
        {123, "123 GAME.ZIP       123456  01-05-92  17 A game"},
        {1234, "1234GAME.ZIP       123456  01-05-92  17 A game"},
    };
    for (const auto& [n, line] : cases) EXPECT_EQ(listing_line(n, game), line) << n;
    // Columns against the header: name from 5, size ends in 25, DLs end in
    // 39, description from 41.
    const std::string line = listing_line(1, game);
    EXPECT_EQ(line.substr(4, 8), "GAME.ZIP");
    EXPECT_EQ(line.substr(19, 6), "123456");
    EXPECT_EQ(line.substr(37, 2), "17");
    EXPECT_EQ(line.substr(40), "A game");
}

TEST(ListingLine, LongDescriptionIsCutAtColumn78) {
    const std::string description(60, 'd');
    const std::string line = listing_line(1, entry("A.ZIP", "1", "01-05-92", "0", description));
    EXPECT_EQ(line.size(), 78u);
    EXPECT_EQ(line.substr(40), std::string(38, 'd'));
}

TEST(ListingLine, WideFieldsPushTheFollowingColumns) {
    // Nothing of a field is cut; only the whole line stops at 78.
    EXPECT_EQ(listing_line(1, entry("A_VERY_LONG_NAME.ZIP", "1", "01-05-92", "0", "x")),
              "  1 A_VERY_LONG_NAME.ZIP       1  01-05-92   0 x");
    EXPECT_EQ(listing_line(1, entry("B.ZIP", "123456789012", "1992-01-05 12:00", "10000", "y")),
              "  1 B.ZIP        1234567890121992-01-05 12:0010000 y");
    EXPECT_EQ(listing_line(1, entry("C.ZIP", "", "", "", "")), "  1 C.ZIP" + std::string(31, ' '));
    // Fields that fill the 78 places by themselves leave no room for more.
    const std::string name(80, 'N');
    EXPECT_EQ(listing_line(1, entry(name, "1", "01-05-92", "0", "x")), "  1 " + name.substr(0, 74));
    const std::string upto77(73, 'N');
    EXPECT_EQ(listing_line(5, entry(upto77, "", "", "", "xyz")), "  5 " + upto77 + " ");
}

TEST(ListingLine, AnEntryAsLongAsItCanBeGivesItsFirst78Characters) {
    // Entries that fill all the bytes an entry holds, under the widest
    // record numbers: the line is built whole before it is cut.
    constexpr std::size_t kFull = CatalogueEntry::kTextBytes;
    const std::string name(kFull / 5 + kFull % 5, 'N');
    const std::string field(kFull / 5, 'f');
    const std::string description(kFull, 'd');
    const struct {
        const char* shape;
        CatalogueEntry entry;
        std::string after_number;  // the whole line after the record number
    } cases[] = {
        {"every field wider than its column",
         CatalogueEntry({name, field, field, "", field, field, "", ""}),
         name + field + field + field + " " + field},
        {"every column padded, the description holding it all",
         CatalogueEntry({"", "", "", "", "", description, "", ""}),
         std::string(13 + 8 + 10 + 4 + 1, ' ') + description},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.entry.text_bytes(), kFull) << c.shape;
        for (const int n : {1, 32767, 2147483647, -2147483647 - 1}) {
            const std::string whole = record_number_text(n) + c.after_number;
            EXPECT_EQ(listing_line(n, c.entry), whole.substr(0, 78)) << c.shape << ", " << n;
        }
    }
}

TEST(ListingLine, CutAtColumn78WhereverAFieldMeetsIt) {
    // A field may end just before the cut, at it or past it, and a padded
    // column may straddle it: the line is the whole line's first 78.
    for (std::size_t name_length = 60; name_length <= 80; ++name_length) {
        for (const std::string_view size : {"", "7", "1234567890"}) {
            const std::string name(name_length, 'N');
            const CatalogueEntry e = entry(name, size, "01-05-92", "3", "description");
            zenta::WholeLine whole;
            zenta::compose_listing_line(whole, 12,
                                        {e.file_name(), e.file_size(), e.upload_date(),
                                         e.download_count(), e.description()});
            EXPECT_EQ(listing_line(12, e), whole.text().substr(0, 78))
                << name_length << " " << size;
        }
    }
}

TEST(ListingTitle, IsPaddedOrCutTo43) {
    EXPECT_EQ(listing_title("Ten chars!"), "Ten chars!" + std::string(33, ' '));
    const std::string fifty(50, 't');
    EXPECT_EQ(listing_title(fifty), std::string(43, 't'));
    EXPECT_EQ(listing_title(""), std::string(43, ' '));
}

}  // namespace
}  // namespace areakeep
