// A directory's names looked up without regard to case, against a plain
// model of the rule: folded name -> its spellings in byte order, the exact
// one winning, else the first. Random adds and removes over few distinct
// folded names make long chains of case twins, gone slots and rebuilds.
#include "dos/name_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zenta::host {
namespace {

// Only the 26 ASCII letters change. A byte above 127 falls outside 'a'..'z' whether char is signed
// or not, so it folds to itself.
std::string folded(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return key;
}

class Model {
public:
    // False only when this exact spelling is already there; a case twin joins the same set and
    // counts as new.
    bool add(const std::string& name) { return by_folded_[folded(name)].insert(name).second; }
    bool remove(const std::string& name) {
        // Removal needs the exact spelling: with only "README" held, removing "readme" finds the
        // set, erases nothing and returns false.
        const auto found = by_folded_.find(folded(name));
        if (found == by_folded_.end() || found->second.erase(name) == 0) return false;
        // No empty set may stay in the map, since spelling() dereferences begin() of whatever set
        // it finds.
        if (found->second.empty()) by_folded_.erase(found);
        return true;
    }
    std::optional<std::string> spelling(const std::string& name) const {
        const auto found = by_folded_.find(folded(name));
        if (found == by_folded_.end()) return std::nullopt;
        // With "README.TXT" and "readme.TXT" held, "readme.txt" matches neither exactly and gets
        // "README.TXT", because 'R' (0x52) sorts before 'r' (0x72).
        return found->second.count(name) ? name : *found->second.begin();
    }
    std::vector<std::string> all() const {
        std::vector<std::string> names;
        for (const auto& [key, spellings] : by_folded_) {
            names.insert(names.end(), spellings.begin(), spellings.end());
        }
        // The map runs in folded order, which is not byte order across keys: "a" (key "A") comes
        // before "B" here, but after it once sorted.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::map<std::string, std::set<std::string>> by_folded_;  // std::less: byte order
};

// Sorting makes the comparison independent of the order for_each visits names in. Repeats are
// kept, so a name visited twice shows up as a difference from the model.
std::vector<std::string> all_of(const NameTable& table) {
    std::vector<std::string> names;
    table.for_each([&](std::string_view name) { names.emplace_back(name); });
    std::sort(names.begin(), names.end());
    return names;
}

// A name of `stem` letters in a random case, with bytes above 127 now and
// then (folded as themselves).
std::string random_spelling(std::mt19937& random, const std::string& stem) {
    std::string name = stem;
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z' && random() % 2) c = static_cast<char>(c - 'A' + 'a');
    }
    // The extra byte is one of 0x80 to 0x87 and makes a different folded name, so one stem can
    // yield nine of them.
    if (random() % 7 == 0) name += static_cast<char>(0x80 + random() % 8);
    return name;
}

TEST(NameTableTest, AgreesWithTheRuleUnderAddsAndRemoves) {
    const struct {
        const char* name;
        int stems;  // distinct folded names, roughly
        int steps;
    } cases[] = {
        {"many case twins of few names", 5, 3000},
        {"a board section's worth", 4000, 20000},
        {"empty most of the time", 2, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed, restarted for each case, makes a failing step number reproducible. Adding
        // or reordering draws changes the whole sequence.
        std::mt19937 random(11);
        std::vector<std::string> stems;
        for (int i = 0; i < c.stems; ++i) stems.push_back("FILE" + std::to_string(i) + ".ZIP");
        std::vector<std::string> first;
        // One spelling per stem, so the table starts without case twins; they arise from the adds
        // below.
        for (int i = 0; i < c.stems; ++i) first.push_back(random_spelling(random, stems[i]));
        NameTable table(first);
        Model model;
        for (const std::string& name : first) model.add(name);
        for (int step = 0; step < c.steps; ++step) {
            const std::string name = random_spelling(random, stems[random() % stems.size()]);
            switch (random() % 3) {
                case 0:
                    ASSERT_EQ(table.add(name), model.add(name)) << "add " << name;
                    break;
                case 1:
                    ASSERT_EQ(table.remove(name), model.remove(name)) << "remove " << name;
                    break;
                // About a third of the steps change nothing and only look the name up.
                default:
                    break;
            }
            // The lookup uses the name just added or removed, so after a successful remove it must
            // fall back to a remaining twin or find nothing.
            const std::optional<std::string_view> got = table.spelling(name);
            const std::optional<std::string> want = model.spelling(name);
            ASSERT_EQ(got.has_value(), want.has_value()) << name << " at step " << step;
            if (got) {
                ASSERT_EQ(std::string(*got), *want) << name << " at step " << step;
            }
        }
        // The steps look up only the names they draw; this final comparison also covers names that
        // were lost, left behind or doubled elsewhere.
        EXPECT_EQ(all_of(table), model.all());
        EXPECT_EQ(table.size(), model.all().size());
    }
}

TEST(NameTableTest, ExactSpellingWinsElseTheFirstInByteOrder) {
    // "@" and "`", "[" and "{" differ as a letter's cases do, in bit 5, yet
    // are different bytes.
    const NameTable table(
        {"readme.TXT", "README.TXT", "ReadMe.txt", "other", "\x81x", "\x81X", "at@sign", "[1]"});
    // "\x81x" must return itself although its twin "\x81X" sorts first, and "readme.tx" checks
    // that a mere prefix does not match.
    const struct {
        const char* name;
        std::optional<std::string> spelling;
    } cases[] = {
        {"ReadMe.txt", "ReadMe.txt"}, {"readme.txt", "README.TXT"}, {"README.TXT", "README.TXT"},
        {"OTHER", "other"},           {"\x81x", "\x81x"},           {"\x81Y", std::nullopt},
        {"missing", std::nullopt},    {"", std::nullopt},           {"readme.tx", std::nullopt},
        {"AT@SIGN", "at@sign"},       {"AT`SIGN", std::nullopt},    {"{1}", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::string_view> got = table.spelling(c.name);
        EXPECT_EQ(got ? std::optional<std::string>(std::string(*got)) : std::nullopt, c.spelling)
            << c.name;
    }
    // Twins count separately: eight spellings under five folded names.
    EXPECT_EQ(table.size(), 8u);
}

TEST(NameTableTest, AnEmptyTableTakesNamesAndNamesOnlyOnce) {
    NameTable table;
    EXPECT_FALSE(table.spelling("A").has_value());
    EXPECT_FALSE(table.remove("A"));
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(table.add("N" + std::to_string(i)));
    EXPECT_FALSE(table.add("N7"));
    EXPECT_EQ(table.size(), 100u);
    EXPECT_EQ(*table.spelling("n42"), "N42");
    // Every name out and back in: the gone slots are used again or dropped.
    std::string in = "N";
    for (int round = 0; round < 5; ++round) {
        // The case flips each round, so removing the other case must fail for all 100 names before
        // the exact spellings go. In the first round "N42" is replaced by "n42", which a lookup of
        // "N42" must then return.
        const std::string other = in == "N" ? "n" : "N";
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(table.remove(other + std::to_string(i)));
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(table.remove(in + std::to_string(i)));
        EXPECT_EQ(table.size(), 0u);
        EXPECT_FALSE(table.spelling("n42").has_value());
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(table.add(other + std::to_string(i)));
        EXPECT_EQ(*table.spelling("N42"), other + "42");
        in = other;
    }
}

}  // namespace
}  // namespace zenta::host
