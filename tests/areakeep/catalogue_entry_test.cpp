// An entry's eight lines kept back to back: changing one leaves the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "areakeep/catalogue.h"
#include "tests/support/board_dir.h"

namespace areakeep {
namespace {

using testing_support::board_code_of;

// The lengths are 8, 6, 8, 1, 2, 6, 0 and 4, which make the 35 text bytes expected further down.
// The empty seventh line checks that a line without text keeps its place.
constexpr std::array<std::string_view, CatalogueEntry::kLines> kLines = {
    "GAME.ZIP", "123456", "01-05-92", "x", "17", "A game", "", "last"};

// Copies the text out, so a result taken before a change can still be compared after it.
std::array<std::string, CatalogueEntry::kLines> lines_of(const CatalogueEntry& entry) {
    std::array<std::string, CatalogueEntry::kLines> lines;
    for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = entry.line(k);
    return lines;
}

// The lines lie back to back, so a new length for one shifts those after it. Every position is
// tried with an empty, a short and a long text, on a fresh entry each time, and all eight lines
// are compared.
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
    // Seven bytes remain, the length of NEW.ZIP: text_bytes counts neither separators nor anything
    // left from the longer lines before.
    entry.set_lines({"NEW.ZIP", "", "", "", "", "", "", ""});
    EXPECT_EQ(entry.file_name(), "NEW.ZIP");
    EXPECT_EQ(entry.text_bytes(), 7u);
    for (std::size_t k = 1; k < CatalogueEntry::kLines; ++k) EXPECT_EQ(entry.line(k), "") << k;
    CatalogueEntry copy;
    // The source is a temporary that is gone by the next line, so the copy must hold its own text.
    copy.assign(CatalogueEntry(kLines));
    EXPECT_EQ(lines_of(copy), lines_of(CatalogueEntry(kLines)));
}

// However the eight lines lie when they come in (one after another in a
// record with CR LF between them, or not), the entry holds them, and gives
// them back as the record text with a CR LF between each two.
TEST(CatalogueEntry, LinesHeldTheSameWhereverTheyCameFrom) {
    const std::string record =
        "GAME.ZIP\r\n123456\r\n01-05-92\r\nx\r\n17\r\nA game\r\n\r\nlast\r\n";
    // The first line ends in CR alone and the last has no end mark, so these views are not evenly
    // spaced by CR LF as those of the full record are.
    const std::string cr_only = "GAME.ZIP\r123456\r\n01-05-92\r\nx\r\n17\r\nA game\r\n\r\nlast";
    // Views of the eight lines of `text`, each ended by CR or CR LF.
    const auto views = [](const std::string& text) {
        // The views point into the caller's string, which has to outlive them; record and cr_only
        // last for the whole test.
        std::array<std::string_view, CatalogueEntry::kLines> lines;
        std::size_t at = 0;
        for (std::string_view& line : lines) {
            // Without a further CR, find gives npos and min turns that into the end of the text,
            // which is how the last line of cr_only is closed.
            const std::size_t cr = std::min(text.find('\r', at), text.size());
            line = std::string_view(text).substr(at, cr - at);
            at = cr + 1;
            // Steps over the LF of a CR LF pair. After GAME.ZIP the next line starts at 10 in
            // record, but at 9 in cr_only, where no LF follows.
            if (at < text.size() && text[at] == '\n') ++at;
        }
        return lines;
    };
    const std::array<std::string_view, CatalogueEntry::kLines> other_entry_lines = [&] {
        // Static, because the views returned point into this entry and are used after the lambda
        // has ended.
        static const CatalogueEntry held(kLines);
        std::array<std::string_view, CatalogueEntry::kLines> lines;
        for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = held.line(k);
        return lines;
    }();
    const std::vector<std::array<std::string_view, CatalogueEntry::kLines>> cases = {
        views(record), views(cr_only), kLines, other_entry_lines};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        CatalogueEntry entry;
        entry.set_lines(cases[c]);
        std::array<std::string, CatalogueEntry::kLines> expected;
        for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = kLines[k];
        EXPECT_EQ(lines_of(entry), expected) << "case " << c;
        // The final CR LF is cut from the expected text, since record_text puts one only between
        // lines. By the same rule an empty entry gives seven of them for its eight lines.
        EXPECT_EQ(entry.record_text(), record.substr(0, record.size() - 2)) << "case " << c;
        EXPECT_EQ(entry.text_bytes(), 35u) << "case " << c;
    }
    EXPECT_EQ(CatalogueEntry().record_text(), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(CatalogueEntry, TextBeyondWhatAnEntryHoldsIs50AndChangesNothing) {
    const std::string full(CatalogueEntry::kTextBytes - 8, 'd');
    CatalogueEntry entry(kLines);
    entry.set_line(CatalogueEntry::kDescription, "");
    // Measured with the description emptied, so a description of exactly this length brings the
    // entry to its limit.
    const std::size_t room = CatalogueEntry::kTextBytes - entry.text_bytes();
    entry.set_line(CatalogueEntry::kDescription, std::string(room, 'd'));  // just fits
    EXPECT_EQ(entry.text_bytes(), CatalogueEntry::kTextBytes);
    const auto before = lines_of(entry);
    // The entry is full, so a single byte more must throw, and the lines must read as they did
    // before the call.
    EXPECT_EQ(board_code_of([&] { entry.set_line(CatalogueEntry::kLine7, "x"); }),
              zenta::ErrorCode::RecordOverflow);
    EXPECT_EQ(lines_of(entry), before);

    std::array<std::string_view, CatalogueEntry::kLines> too_long = kLines;
    // This text leaves 8 bytes free, while the other seven lines need at least 27, so the set as a
    // whole cannot fit although the description alone would.
    too_long[CatalogueEntry::kDescription] = full;
    EXPECT_EQ(board_code_of([&] { entry.set_lines(too_long); }), zenta::ErrorCode::RecordOverflow);
    EXPECT_EQ(lines_of(entry), before);
}

}  // namespace
}  // namespace areakeep
