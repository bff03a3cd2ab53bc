// INDEX.MSB: the last message number of each of the board's 26 bases, read
// and advanced while the board itself may be posting. The file holds one
// number a line (" 153 "), read as a list of numbers (commas, blanks and line
// ends all separate; an empty line reads as 0) and written back as 26 lines.
// The board posts by reading it, writing the next numbered message and
// rewriting it in place (truncate, then one write or a line at a time), all
// within 2 seconds, so a read may find it empty or cut short. Every count the
// board moves is kept.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data_file.h"
#include "board/put_in_place.h"
#include "os/clock.h"

namespace laurelboard {

inline constexpr std::size_t kMessageBases = 26;
// How long the board takes at most to post (write a message and rewrite
// INDEX.MSB), and how often a short INDEX.MSB is read again meanwhile.
inline constexpr std::chrono::milliseconds kIndexWindow{2000};
inline constexpr std::chrono::milliseconds kIndexMoment{100};
// How long INDEX.MSB may keep changing before the run gives up on it.
inline constexpr std::chrono::milliseconds kIndexPatience{3 * kIndexWindow};
// Rewrites of INDEX.MSB tried while the board keeps rewriting it first.
inline constexpr int kIndexTries = 3;

std::string index_path(std::string_view board_dir);

// Every number of INDEX.MSB in file order (53 when missing, 6 for a number
// outside the 16-bit range).
std::vector<std::int16_t> read_index(zenta::DataFiles& files, std::string_view board_dir);

// The same of the INDEX.MSB `held` holds, as it is now: an old one the run
// replaced, which the board may have rewritten in place since. The hold is
// used up.
std::vector<std::int16_t> read_held_index(zenta::DataFiles& files, std::string_view board_dir,
                                          zenta::HeldFile held);

// Why INDEX.MSB cannot be taken for the board's index: it holds a byte that
// no list of numbers holds (garbage, text, control bytes). Nothing when it
// is a list of numbers. 53 when it is missing.
std::optional<std::string> index_refusal(zenta::DataFiles& files, std::string_view board_dir);

// Replaces INDEX.MSB with the first 26 places (missing ones as 0), only
// while it is still `read_from` (LeftAsFound otherwise: it stays).
zenta::Kept rewrite_index(zenta::DataFiles& files, std::string_view board_dir,
                          const std::vector<std::int16_t>& places,
                          const zenta::host::EntryInfo& read_from);

// Why a base cannot take a new message ("message directory ends in no base
// letter A to Z"); nothing when it can. `count` is the base's last message
// number. The screen shows it after "Not posted: ".
std::optional<std::string> posting_refusal(std::int16_t base_number, std::int16_t count);

// Why the index was not advanced: `failed` when the board's files stand in
// the way (an empty or ever-changing INDEX.MSB: status 1), else the base
// refused the message (status 2). `how_to_mend` is a line for the sysop.
struct IndexRefusal {
    std::string reason;
    bool failed = false;
    std::string how_to_mend;
};

// What advancing gave: the new message's number, the base's count before
// it, or why there is none.
struct Advanced {
    std::int16_t number = 0;
    std::int16_t count_read = 0;
    std::optional<IndexRefusal> refusal;
};

// An INDEX.MSB the run replaced: the old file, held from the read, and the
// counts read from it then (26 of them). The board may rewrite it in place
// (by name) between the replacement's check and its rename, and its count
// then went into the old file.
struct ReplacedIndex {
    zenta::HeldFile held;
    std::vector<std::int16_t> counts;
};

// The index and the message directory as a posting run sees them.
struct MessageBase {
    zenta::DataFiles& files;
    zenta::host::Clock& clock;
    std::string_view board_dir;    // PosterConfig's, which outlives it
    std::string_view message_dir;  // (either may be megabytes long)
    std::int16_t base_number = 0;  // 1 for "A"
    // A number INDEX.MSB counts while its message is not in place yet: a
    // failure now leaves it used up.
    std::int16_t counted_not_posted = 0;
    // Every INDEX.MSB the run replaced, for settle_index.
    std::vector<ReplacedIndex> replaced;
};

// Advances the base's count before the message exists, as the board does:
// to the first number after it, and after `taken` (a number found taken
// since), whose message file does not exist (a caller's message not yet
// counted, or the bulletin of a run that stopped, keeps its number).
// INDEX.MSB is taken only when two reads agree (the same file, size, time
// and counts): one with 26 counts or more on two reads in a row, a shorter
// or empty one only once it has stayed so for kIndexWindow, read again
// every kIndexMoment. One that stays empty is refused (nothing is posted),
// and so is one still changing after kIndexPatience. It is replaced only
// while it is still the one read; where the board rewrote it meanwhile, it
// is read again and the step made on top of what the board wrote,
// kIndexTries times at most.
Advanced advance_index(MessageBase& base, std::int16_t taken = 0);

// Once message `number` is in place, INDEX.MSB is read once more and made
// to count at least up to it again where the board's own rewrite took the
// count back. False when the board kept rewriting it (the count may then be
// behind).
bool count_up_to(MessageBase& base, std::int16_t number);

// Waits `settle` once (not at all when the run replaced no INDEX.MSB or
// `settle` is 0), then applies each count the board moved in an old
// INDEX.MSB after the run read it to the one in place, where it is larger,
// by a checked replacement, `zenta::kBoardTries` times at most. False when
// the board kept rewriting it (those counts may be behind).
bool settle_index(MessageBase& base, std::chrono::milliseconds settle);

}  // namespace laurelboard
