// Duplicate removal, the written order and what a record can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "areakeep/duplicates.h"
#include "areakeep/name_order.h"
#include "areakeep/rewrite.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gap_sort.h"
#include "tests/support/recording_display.h"
#include "text/text_forms.h"

namespace areakeep {
namespace {

// The copies duplicate removal finds, in the order it reports them.
std::vector<std::size_t> found_copies(const CatalogueTable& table) {
    // Both calls must see the same table, since the name order consists of indexes into it.
    return duplicate_copies(table, name_order(table));
}

CatalogueTable table_of(const std::vector<std::string>& names) {
    CatalogueTable table;
    for (const auto& name : names) {
        // The old count is the index of the new entry, so entries keep the order of the names
        // given. Just the file name is set.
        table.slot(table.entry_count++).set_line(CatalogueEntry::kFileName, name);
    }
    return table;
}

std::vector<std::string> names_in(const CatalogueTable& table,
                                  const std::vector<std::size_t>& order) {
    std::vector<std::string> names;
    // Copies each name into a string of its own, so the result does not depend on the table
    // staying alive.
    for (const std::size_t i : order) names.emplace_back(table.entries[i].file_name());
    return names;
}

TEST(Duplicates, ReportedBySurvivorThenByCopy) {
    // Entries 1..5 = A, B, A, B, A: messages for entries 3, 5, 4.
    EXPECT_EQ(found_copies(table_of({"A", "B", "A", "B", "A"})),
              (std::vector<std::size_t>{2, 4, 3}));
    // The first entry of a name survives, so three alike give indexes 1 and 2.
    EXPECT_EQ(found_copies(table_of({"X", "X", "X"})), (std::vector<std::size_t>{1, 2}));
    // Case and blanks count; deleted markers are no survivors.
    EXPECT_TRUE(found_copies(table_of({"GAME.ZIP", "game.zip", "GAME.ZIP ", " ", " "})).empty());
    EXPECT_TRUE(found_copies(table_of({})).empty());
}

TEST(Duplicates, ManyNamesManyCopiesAgainstAPlainRecount) {
    // Tables of every size up to a few thousand, names from pools small
    // and large, deleted markers among them: survivors are first seen,
    // copies come by survivor and then in load order.
    std::mt19937 random(5);
    // The pool decides how crowded the names are: with 1 every live entry is F0.ZIP and all but
    // the first are copies, while 4000 leaves many names single. The fixed seed makes a failure
    // repeatable.
    for (const int pool : {1, 3, 50, 4000}) {
        for (const int count : {2, 17, 300, 5000}) {
            SCOPED_TRACE(std::to_string(count) + " entries over " + std::to_string(pool));
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) {
                names.push_back(
                    random() % 10 == 0 ? " " : "F" + std::to_string(random() % pool) + ".ZIP");
            }
            std::map<std::string, std::size_t> first;
            // Being ordered by the survivor's index, this map gives the report order by itself.
            // For A, B, A, B, A it holds 0 with 2 and 4, and 1 with 3, which reads out as 2, 4, 3.
            std::map<std::size_t, std::vector<std::size_t>> copies_of;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == " ") continue;
                // emplace keeps an index already stored, so at points to the first entry of the
                // name, and fresh is false for each later one.
                const auto [at, fresh] = first.emplace(names[i], i);
                if (!fresh) copies_of[at->second].push_back(i);
            }
            std::vector<std::size_t> expected;
            for (const auto& [survivor, copies] : copies_of) {
                expected.insert(expected.end(), copies.begin(), copies.end());
            }
            EXPECT_EQ(found_copies(table_of(names)), expected);
        }
    }
}

TEST(Duplicates, CopiesLoseTheirNameOnly) {
    CatalogueTable table = table_of({"A", "B", "A"});
    table.entries[2].set_line(CatalogueEntry::kDescription, "copy");
    table.entries[0].set_line(CatalogueEntry::kDescription, "first");
    // Entries past entry_count are left over from an earlier section.
    table.slot(3).set_line(CatalogueEntry::kFileName, "A");
    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock({});
    zenta::Console console(display, clock);
    remove_duplicates(table, name_order(table), console);
    EXPECT_EQ(table.entries[0].file_name(), "A");
    EXPECT_EQ(table.entries[0].description(), "first");
    // A removed copy becomes a deleted marker in its place, with its other lines kept. The count
    // stays at 3 because nothing is moved up; write_order is what leaves the marker out later.
    EXPECT_TRUE(table.entries[2].is_deleted());
    EXPECT_EQ(table.entries[2].description(), "copy");
    EXPECT_EQ(table.entries[3].file_name(), "A");
    EXPECT_EQ(table.entry_count, 3u);
}

TEST(WriteOrder, SortsByUnsignedBytes) {
    const CatalogueTable table =
        table_of({"B.ZIP", "a.zip", " ", "A.ZIP", "_X.ZIP", "1.ZIP", "\x81.ZIP", "AB", "ABC", "A"});
    // With true the names are sorted, with false they keep load order; the deleted marker is
    // absent from both. A.ZIP comes before AB because '.' is 2E and 'B' is 42, and the name
    // starting with 81 comes last.
    EXPECT_EQ(names_in(table, write_order(table, name_order(table), true)),
              (std::vector<std::string>{"1.ZIP", "A", "A.ZIP", "AB", "ABC", "B.ZIP", "_X.ZIP",
                                        "a.zip", "\x81.ZIP"}));
    EXPECT_EQ(names_in(table, write_order(table, name_order(table), false)),
              (std::vector<std::string>{"B.ZIP", "a.zip", "A.ZIP", "_X.ZIP", "1.ZIP", "\x81.ZIP",
                                        "AB", "ABC", "A"}));
}

// Byte order of names, each byte taken as unsigned; a name before any
// longer name it starts.
bool name_before(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Without the casts, a platform with signed char would take byte 81 as -127 and put it
        // before all ASCII names.
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// The board's diminishing-gap exchange sort, as a reference.
void gap_sort(std::vector<std::string>& names) {
    testing_support::board_gap_sort(names, name_before);
}

TEST(WriteOrder, WritesWhatTheGapSortWrites) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> names;
        std::set<std::string> used;
        const int count = 1 + static_cast<int>(random() % 300);
        while (static_cast<int>(names.size()) < count) {
            std::string name(1 + random() % 4, ' ');
            // Names are one to four bytes of any value, so NUL, blanks and bytes above 7F all take
            // part in the comparison.
            for (char& c : name) c = static_cast<char>(random() % 256);
            // Live names are kept unique, as they are once duplicates are removed; the deleted
            // marker alone may repeat. A rejected name is simply drawn again, which is why the
            // loop runs on the size reached.
            if (name == " " || used.insert(name).second) names.push_back(name);
        }
        const CatalogueTable table = table_of(names);
        std::vector<std::string> expected = names;
        gap_sort(expected);
        // The reference sort knows nothing of deleted markers, so they are taken out before
        // comparing with write_order.
        expected.erase(std::remove(expected.begin(), expected.end(), " "), expected.end());
        EXPECT_EQ(names_in(table, write_order(table, name_order(table), true)), expected);
    }
}

TEST(WriteOrder, NamesAlikeInTheirFirstEightBytes) {
    // Long names over a few bytes, NUL and 255 among them: many share their
    // first eight bytes, or are one another's start with NULs after it.
    const std::string alphabet("A\0\xff", 3);
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        // The first three differ just in how many NULs follow ABCDEFG. Padded with NULs to eight
        // bytes they would all look the same, so their length has to decide.
        std::vector<std::string> names = {std::string("ABCDEFG"), std::string("ABCDEFG\0", 8),
                                          std::string("ABCDEFG\0\0", 9), "ABCDEFGH"};
        std::set<std::string> used(names.begin(), names.end());
        while (names.size() < 200) {
            std::string name(6 + random() % 7, 'A');
            // The first five bytes stay 'A' and the rest come from three values. With lengths from
            // 6 to 12 that allows 3 + 9 + ... + 2187 = 3279 names, far more than the 200 needed,
            // so the loop ends.
            for (std::size_t i = 5; i < name.size(); ++i) name[i] = alphabet[random() % 3];
            if (used.insert(name).second) names.push_back(name);
        }
        // Mixes the four fixed names among the others, so that load order does not already give
        // the answer for them.
        std::shuffle(names.begin(), names.end(), random);
        const CatalogueTable table = table_of(names);
        std::vector<std::string> expected = names;
        gap_sort(expected);
        EXPECT_EQ(names_in(table, write_order(table, name_order(table), true)), expected);
    }
}

TEST(FitsRecord, EightLinesHold240BytesOfText) {
    CatalogueEntry entry;
    // One line may use up the whole 240 bytes, since the limit is on the sum of the eight. The
    // single X added next makes 241 and no longer fits.
    entry.set_line(CatalogueEntry::kDescription, std::string(240, 'd'));
    EXPECT_TRUE(fits_record(entry));
    entry.set_line(CatalogueEntry::kFileName, "X");
    EXPECT_FALSE(fits_record(entry));
}

TEST(LengthText, IsTheDoublePrecisionNumberStringWithoutItsSignPlace) {
    // The fixed values sit where the number of digits changes and at the largest 32-bit length,
    // 2147483647.
    std::vector<std::int32_t> lengths = {
        0, 1, 9, 10, 99, 100, 1000000, 123456789, 1000000000, 2000000000, 2147483647, 1999999999};
    std::mt19937 random(9);
    for (int i = 0; i < 2000; ++i) {
        // The remainder is at most 2147483647, so the cast cannot overflow. The second draw stays
        // below 100000, because lengths that short would seldom come from the full range.
        lengths.push_back(static_cast<std::int32_t>(random() % 2147483648u));
        lengths.push_back(static_cast<std::int32_t>(random() % 100000));
    }
    for (const std::int32_t length : lengths) {
        // A double holds each 32-bit integer exactly, so the two texts can be compared digit by
        // digit. substr(1) drops the sign place in front.
        ASSERT_EQ(length_text(length),
                  zenta::number_string(static_cast<double>(length), zenta::kDoubleDigits).substr(1))
            << length;
    }
}

TEST(PlainFileName, RefusesNamesThatReachElsewhere) {
    // Dots are refused only when they are the whole name, so "..A" and "A.." pass.
    for (const std::string name : {"GAME.ZIP", "game zip", "A", "..A", "A..", "_", "\x81"}) {
        EXPECT_TRUE(is_plain_file_name(name)) << name;
    }
    // Empty names, the two dot names, both slashes, a drive colon and a NUL are refused. The last
    // string gives its length so that the NUL and the B after it are really in the name.
    for (const std::string& name :
         {std::string(""), std::string("."), std::string(".."), std::string("..\\ZENTACFG.INI"),
          std::string("../x"), std::string("SUB\\A"), std::string("C:A"), std::string("A\0B", 3)}) {
        EXPECT_FALSE(is_plain_file_name(name)) << name;
    }
}

}  // namespace
}  // namespace areakeep
