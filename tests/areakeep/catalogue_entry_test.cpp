// An entry's eight lines kept back to back: changing one leaves the others.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "areakeep/catalogue.h"
#include "tests/support/board_dir.h"

namespace areakeep {
namespace {

using testing_support::board_code_of;

constexpr std::array<std::string_view, CatalogueEntry::kLines> kLines = {
    "GAME.ZIP", "123456", "01-05-92", "x", "17", "A game", "", "last"};

std::array<std::string, CatalogueEntry::kLines> lines_of(const CatalogueEntry& entry) {
    std::array<std::string, CatalogueEntry::kLines> lines;
    for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = entry.line(k);
    return lines;
}

TEST(CatalogueEntry, EachLineCanBeSetToLongerOrShorterTextAlone) {
    for (std::size_t k = 0; k < CatalogueEntry::kLines; ++k) {
        for (const std::string_view text : {"", "a", "a much longer line than before"}) {
            CatalogueEntry entry(kLines);
            entry.set_line(k, text);
            std::array<std::string, CatalogueEntry::kLines> expected;
            for (std::size_t j = 0; j < expected.size(); ++j) expected[j] = kLines[j];
            expected[k] = text;
            EXPECT_EQ(lines_of(entry), expected) << "line " << k << " set to '" << text << "'";
        }
    }
}

TEST(CatalogueEntry, AllLinesAtOnceReplaceWhatTheEntryHeld) {
    CatalogueEntry entry(kLines);
    entry.set_lines({"NEW.ZIP", "", "", "", "", "", "", ""});
    EXPECT_EQ(entry.file_name(), "NEW.ZIP");
    EXPECT_EQ(entry.text_bytes(), 7u);
    for (std::size_t k = 1; k < CatalogueEntry::kLines; ++k) EXPECT_EQ(entry.line(k), "") << k;
    CatalogueEntry copy;
    copy.assign(CatalogueEntry(kLines));
    EXPECT_EQ(lines_of(copy), lines_of(CatalogueEntry(kLines)));
}

TEST(CatalogueEntry, TextBeyondWhatAnEntryHoldsIs50AndChangesNothing) {
    const std::string full(CatalogueEntry::kTextBytes - 8, 'd');
    CatalogueEntry entry(kLines);
    entry.set_line(CatalogueEntry::kDescription, "");
    const std::size_t room = CatalogueEntry::kTextBytes - entry.text_bytes();
    entry.set_line(CatalogueEntry::kDescription, std::string(room, 'd'));  // just fits
    EXPECT_EQ(entry.text_bytes(), CatalogueEntry::kTextBytes);
    const auto before = lines_of(entry);
    EXPECT_EQ(board_code_of([&] { entry.set_line(CatalogueEntry::kLine7, "x"); }),
              linefile::ErrorCode::RecordOverflow);
    EXPECT_EQ(lines_of(entry), before);

    std::array<std::string_view, CatalogueEntry::kLines> too_long = kLines;
    too_long[CatalogueEntry::kDescription] = full;
    EXPECT_EQ(board_code_of([&] { entry.set_lines(too_long); }),
              linefile::ErrorCode::RecordOverflow);
    EXPECT_EQ(lines_of(entry), before);
}

}  // namespace
}  // namespace areakeep
