// The names of one directory, looked up without regard to case (letters a..z
// taken as A..Z). A large section's directory holds tens of thousands of
// names and every listed file is looked up once: building costs no allocation
// per name, and finding a name touches its slot and its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenta::host {

class NameTable {
public:
    NameTable() = default;
    explicit NameTable(const std::vector<std::string>& names);

    // How the directory spells `name`: `name` itself when the directory
    // holds it exactly, else the first in byte order of the names that equal
    // it when letters a..z are taken as A..Z, else nothing. The view is into
    // the table (or is `name`), good until the next change.
    std::optional<std::string_view> spelling(std::string_view name) const;
    // `add` and `remove` keep the table true after the run's own changes.
    bool add(std::string_view name);     // false when the name is there already
    bool remove(std::string_view name);  // false when it is not there
    std::size_t size() const { return live_; }

    // Every name, in no particular order.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        for (const Entry& entry : entries_) {
            if (!entry.removed) visit(text_of(entry));
        }
    }

private:
    // The names back to back in one string, their spellings of one folded
    // name chained in byte order, and an open-addressing table of slots, each
    // holding the folded name's hash and where its first spelling lies.
    // Measured (bench/README.md, row `NameTable`): with a std::unordered_map
    // of folded names to a std::set of spellings, areakeep /ALL/1/2/3 takes
    // 6.7 % longer at 26 x 32,767.
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;  // no entry; an empty slot
    static constexpr std::uint32_t kGone = 0xFFFFFFFE;  // a slot whose names all went
    struct Entry {
        std::uint32_t at = 0;  // in pool_
        std::uint32_t length = 0;
        std::uint32_t next = kNone;  // the next spelling in byte order
        bool removed = false;
    };
    // A folded name: its first spelling's entry, its hash, and that
    // spelling's place and length (copied from the entry, so that a lookup
    // reads the slot and the bytes and nothing else).
    struct Slot {
        std::uint32_t first = kNone;
        std::uint32_t hash = 0;
        std::uint32_t at = 0;
        std::uint32_t length : 31 = 0;
        std::uint32_t more : 1 = 0;  // other spellings follow the first
    };

    std::string_view text_of(const Entry& entry) const {
        return {pool_.data() + entry.at, entry.length};
    }
    std::string_view text_of(const Slot& slot) const {
        return {pool_.data() + slot.at, slot.length};
    }
    // The slot of `name`'s folded name, or the free slot it would take.
    std::size_t find_slot(std::string_view name, std::uint32_t hash) const;
    // The slot's copy of its first spelling, after its chain changed.
    void refresh(Slot& slot) const;
    void grow();
    std::uint32_t append(std::string_view name);

    std::string pool_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::size_t used_slots_ = 0;  // holding a name, or gone
    std::size_t live_ = 0;
};

}  // namespace zenta::host
