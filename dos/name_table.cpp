// A directory's names in one string, found by their folded form through an
// open-addressing table with linear probing.
//
// Every slot holds one folded name's hash and its first spelling (in byte
// order): the entry, and a copy of where its bytes lie; that entry chains
// the others in byte order. A lookup is one probe sequence reading slots,
// the bytes of the slot that matches, and a chain only for names that
// differ in case alone. A slot whose spellings were all removed is marked gone, not
// emptied, so the probe sequences through it stay whole; the table is
// rebuilt when the slots in use, gone ones included, pass half of them.
#include "dos/name_table.h"

#include <limits>
#include <stdexcept>

#include "text/letter_case.h"

namespace zenta::host {

namespace {

// FNV-1a over the bytes with bit 5 set: equal for every spelling of a
// name, since a letter's two cases differ in that bit alone (the few other
// bytes it pairs up, "@" with "`" and the like, only share a hash).
std::uint32_t folded_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c) | 0x20u;
        hash *= 16777619u;
    }
    return hash;
}

bool folded_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // most names are looked up as the directory spells them
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

// Room for `names` folded names at most half full.
std::size_t slots_for(std::size_t names) {
    std::size_t slots = 8;
    while (slots < 2 * names + 2) slots *= 2;
    return slots;
}

}  // namespace

NameTable::NameTable(const std::vector<std::string>& names) {
    std::size_t bytes = 0;
    for (const std::string& name : names) bytes += name.size();
    pool_.reserve(bytes);
    entries_.reserve(names.size());
    slots_.assign(slots_for(names.size()), Slot{});
    for (const std::string& name : names) add(name);
}

std::size_t NameTable::find_slot(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t free = slots_.size();  // the first gone slot on the way
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.first == kNone) return free < slots_.size() ? free : i;
        if (slot.first == kGone) {
            if (free == slots_.size()) free = i;
        } else if (slot.hash == hash && folded_equal(text_of(slot), name)) {
            return i;
        }
    }
}

std::optional<std::string_view> NameTable::spelling(std::string_view name) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[find_slot(name, folded_hash(name))];
    if (slot.first >= kGone) return std::nullopt;
    // With one spelling that is `name` itself or the directory's.
    if (slot.more == 0) return text_of(slot);
    for (std::uint32_t e = slot.first; e != kNone; e = entries_[e].next) {
        if (text_of(entries_[e]) == name) return name;
    }
    return text_of(slot);
}

void NameTable::refresh(Slot& slot) const {
    const Entry& first = entries_[slot.first];
    slot.at = first.at;
    slot.length = first.length;
    slot.more = first.next != kNone ? 1 : 0;
}

std::uint32_t NameTable::append(std::string_view name) {
    if (pool_.size() + name.size() > std::numeric_limits<std::uint32_t>::max() ||
        name.size() >= (1u << 31) || entries_.size() >= kGone) {
        throw std::length_error("directory too large");
    }
    Entry entry;
    entry.at = static_cast<std::uint32_t>(pool_.size());
    entry.length = static_cast<std::uint32_t>(name.size());
    pool_ += name;
    entries_.push_back(entry);
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

bool NameTable::add(std::string_view name) {
    if (slots_.empty()) slots_.assign(slots_for(0), Slot{});
    const std::uint32_t hash = folded_hash(name);
    const std::size_t at = find_slot(name, hash);
    Slot& slot = slots_[at];
    if (slot.first < kGone) {
        // Into the chain of its other spellings, in byte order.
        std::uint32_t before = kNone;
        std::uint32_t after = slot.first;
        while (after != kNone && text_of(entries_[after]) < name) {
            before = after;
            after = entries_[after].next;
        }
        if (after != kNone && text_of(entries_[after]) == name) return false;
        const std::uint32_t added = append(name);
        entries_[added].next = after;
        if (before == kNone) {
            slot.first = added;
        } else {
            entries_[before].next = added;
        }
    } else {
        if (slot.first == kNone) ++used_slots_;
        slot.first = append(name);
        slot.hash = hash;
    }
    refresh(slot);
    ++live_;
    if (2 * used_slots_ > slots_.size()) grow();
    return true;
}

bool NameTable::remove(std::string_view name) {
    if (slots_.empty()) return false;
    Slot& slot = slots_[find_slot(name, folded_hash(name))];
    if (slot.first >= kGone) return false;
    std::uint32_t before = kNone;
    std::uint32_t at = slot.first;
    while (at != kNone && text_of(entries_[at]) != name) {
        before = at;
        at = entries_[at].next;
    }
    if (at == kNone) return false;
    const std::uint32_t next = entries_[at].next;
    if (before != kNone) {
        entries_[before].next = next;
        refresh(slot);
    } else if (next != kNone) {
        slot.first = next;
        refresh(slot);
    } else {
        slot.first = kGone;
    }
    entries_[at].removed = true;  // its bytes stay in the pool until the table goes
    --live_;
    return true;
}

void NameTable::grow() {
    // Sized for the folded names still there: gone slots are dropped.
    std::size_t names = 0;
    for (const Slot& slot : slots_) names += slot.first < kGone ? 1 : 0;
    std::vector<Slot> old(slots_for(names), Slot{});
    old.swap(slots_);
    used_slots_ = 0;
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.first >= kGone) continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].first != kNone) i = (i + 1) & mask;
        slots_[i] = slot;
        ++used_slots_;
    }
}

}  // namespace zenta::host
