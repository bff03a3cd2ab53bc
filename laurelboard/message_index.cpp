/*
 * Reads, checks and replaces INDEX.MSB while the board may be rewriting the same file. Changes to
 * the index start from settled_index, which repeats read_once until two reads agree, and end in
 * rewrite_index, which commits only over the version that was read. advance_index and count_up_to
 * go through replace_read, which leaves the old file and its counts in MessageBase::replaced;
 * settle_index later compares those files with their saved counts and carries over what the board
 * moved. A posting run therefore calls advance_index, then count_up_to once the message is in
 * place, then settle_index. The reads and the rewrite share kIndexFile, so each must close it
 * before the next opens it.
 */
#include "laurelboard/message_index.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "board/board_config.h"
#include "board/board_tries.h"
#include "dos/dos_paths.h"
#include "laurelboard/file_numbers.h"
#include "laurelboard/posting.h"
#include "text/text_forms.h"

namespace laurelboard {

using zenta::DataFiles;
using zenta::OpenMode;

namespace {

// Every number of the INDEX.MSB open on kIndexFile, in file order, as the
// board reads it; the file is closed after.
std::vector<std::int16_t> index_numbers(DataFiles& files) {
    std::vector<std::int16_t> places;
    while (!files.at_end(kIndexFile)) {
        places.push_back(zenta::to_integer(files.read_number(kIndexFile)));
    }
    files.close_file(kIndexFile);
    return places;
}

// One read of INDEX.MSB: its counts and its version before and after.
struct IndexRead {
    std::vector<std::int16_t> places;
    zenta::host::EntryInfo version;
    zenta::HeldFile held;  // the file read, held for the watch once replaced
    bool steady = false;   // the file did not change during the read
    // When set, places was never filled and stays empty.
    std::optional<std::string> refusal;
};

// The order matters: the hold comes first and gives the starting version, then the file is opened
// by name twice, for the byte check and for the counts, and the version is taken again last. A
// change anywhere in between leaves steady false, so counts from one state are not paired with the
// check of another.
IndexRead read_once(DataFiles& files, std::string_view board_dir) {
    IndexRead read;
    const std::string path = index_path(board_dir);
    read.held = files.hold(path);
    read.version = read.held.seen;
    read.refusal = index_refusal(files, board_dir);
    if (!read.refusal) read.places = read_index(files, board_dir);
    read.steady = zenta::same_version(read.version, files.version(path));
    return read;
}

// The refusals are compared as well, since two refused reads both have empty places and would
// otherwise look alike whatever the reason.
bool agree(const IndexRead& a, const IndexRead& b) {
    return a.steady && b.steady && zenta::same_version(a.version, b.version) &&
           a.places == b.places && a.refusal == b.refusal;
}

std::string base_letter(const MessageBase& base) {
    return std::string(1, zenta::section_letter(base.base_number));
}

// INDEX.MSB as the board left it once it stopped changing, or why it cannot
// be had.
std::variant<IndexRead, IndexRefusal> settled_index(MessageBase& base) {
    IndexRead seen = read_once(base.files, base.board_dir);
    std::chrono::milliseconds waited{0};
    std::chrono::milliseconds held{0};  // how long `seen` has been read alike
    bool agreed = false;
    for (;;) {
        // A whole index read twice alike is taken at once; a short or empty
        // one may be the board's rewrite in progress.
        if (agreed && (seen.places.size() >= kMessageBases || held >= kIndexWindow)) break;
        // Tested after the break above, so an index that completes its window just as the patience
        // runs out is still taken. waited adds up the pauses only, not the time the reads take.
        if (waited >= kIndexPatience) {
            return IndexRefusal{"INDEX.MSB kept changing for " +
                                    std::to_string(kIndexPatience.count() / 1000) + " seconds",
                                true,
                                {}};
        }
        // The second read follows the first without a pause, so a whole index that holds still
        // costs no waiting. A short one goes on from there: 20 pauses of 100 ms bring held to the
        // 2000 ms of kIndexWindow.
        if (agreed) {
            base.clock.pause(kIndexMoment);
            waited += kIndexMoment;
        }
        IndexRead again = read_once(base.files, base.board_dir);
        if (agree(seen, again)) {
            if (agreed) held += kIndexMoment;
            agreed = true;
        } else {
            // A difference starts the window over, and the newer read becomes the one that later
            // reads are compared with.
            held = std::chrono::milliseconds{0};
            agreed = false;
            seen = std::move(again);
            base.clock.pause(kIndexMoment);
            waited += kIndexMoment;
        }
    }
    // A refused read has no counts, so it has already been waited out like a short index: garbage
    // seen for a moment during a rewrite does not end up here.
    if (seen.refusal) return IndexRefusal{*seen.refusal, false, {}};
    if (seen.places.empty()) {
        return IndexRefusal{"INDEX.MSB holds no message counts", true,
                            "to start one, write the last message number of each base A to Z "
                            "on a line of its own, ' 0 ' for a base without messages, into " +
                                index_path(base.board_dir)};
    }
    // Three counts become 26 with 23 zeros, so callers can index any base from 1 to 26. A longer
    // list keeps its length here, but rewrite_index writes only the first 26.
    seen.places.resize(std::max(seen.places.size(), kMessageBases), 0);
    return seen;
}

// Anything found under the name, not just a regular file, makes the number taken.
bool name_free(DataFiles& files, const std::string& path) {
    return files.version(path).kind == zenta::host::EntryKind::Missing;
}

// Replaces the index read with `places`, only while it is still that file;
// the old file stays held for settle_index.
bool replace_read(MessageBase& base, IndexRead& read, const std::vector<std::int16_t>& places) {
    if (rewrite_index(base.files, base.board_dir, places, read.version) != zenta::Kept::InPlace) {
        return false;
    }
    // The counts kept are those read, not those just written, because settle_index looks for what
    // changed in the old file since. Both members are moved out, so callers must not use the read
    // after a success.
    if (read.held.file) base.replaced.push_back({std::move(read.held), std::move(read.places)});
    return true;
}

}  // namespace

std::string index_path(std::string_view board_dir) {
    return zenta::host::dos_join(board_dir, "INDEX.MSB");
}

std::vector<std::int16_t> read_index(DataFiles& files, std::string_view board_dir) {
    files.open_file(index_path(board_dir), kIndexFile, OpenMode::Input);
    return index_numbers(files);
}

std::vector<std::int16_t> read_held_index(DataFiles& files, std::string_view board_dir,
                                          zenta::HeldFile held) {
    files.open_held(std::move(held), index_path(board_dir), kIndexFile);
    return index_numbers(files);
}

std::optional<std::string> index_refusal(DataFiles& files, std::string_view board_dir) {
    // Digits, signs, the point, the exponent letters and the "&H" forms of a
    // number, hexadecimal digits, and what separates numbers.
    static constexpr std::string_view kNumberBytes = "0123456789+-.,&EeDdHhOoQqBbAaCcFf \t\n";
    files.open_file(index_path(board_dir), kIndexFile, OpenMode::Input);
    bool numbers_only = true;
    while (numbers_only && !files.at_end(kIndexFile)) {
        numbers_only =
            files.read_line(kIndexFile).find_first_not_of(kNumberBytes) == std::string::npos;
    }
    // Closed on either outcome, because read_once opens the same file number again for the counts.
    // An empty file passes this check; settled_index deals with it.
    files.close_file(kIndexFile);
    if (!numbers_only) return "INDEX.MSB holds something other than message counts";
    return std::nullopt;
}

std::optional<std::string> posting_refusal(std::int16_t base_number, std::int16_t count) {
    if (base_number < 1 || base_number > static_cast<std::int16_t>(kMessageBases)) {
        return "message directory ends in no base letter A to Z";
    }
    // A count of 32,766 still passes and leaves 32,767 as the last number that can be given out.
    if (count < 0 || count == INT16_MAX) {
        const char letter = zenta::section_letter(base_number);
        return "INDEX.MSB holds " + std::to_string(count) + " for base " + letter +
               ", no next number";
    }
    return std::nullopt;
}

zenta::Kept rewrite_index(DataFiles& files, std::string_view board_dir,
                          const std::vector<std::int16_t>& places,
                          const zenta::host::EntryInfo& read_from) {
    zenta::Replacement file =
        files.open_replacement(index_path(board_dir), kIndexFile, OpenMode::Output);
    // Ties the commit to the version the counts came from; without it a rewrite by the board since
    // that read would be lost.
    file.only_over(read_from);
    for (std::size_t i = 0; i < kMessageBases; ++i) {
        files.write_number(kIndexFile, i < places.size() ? places[i] : 0);
        files.end_line(kIndexFile);
    }
    return put_in_place(files, file).kept;
}

Advanced advance_index(MessageBase& base, std::int16_t taken) {
    // base_number must already be 1 to 26, since the count is fetched before posting_refusal is
    // asked below. begin_message makes that check before it calls here.
    const std::size_t place = static_cast<std::size_t>(base.base_number) - 1;
    for (int attempt = 1; attempt <= kIndexTries; ++attempt) {
        auto settled = settled_index(base);
        if (auto* refusal = std::get_if<IndexRefusal>(&settled)) return {0, 0, std::move(*refusal)};
        IndexRead& read = std::get<IndexRead>(settled);
        const std::int16_t count = read.places[place];
        if (auto refusal = posting_refusal(base.base_number, count)) {
            return {0, count, IndexRefusal{std::move(*refusal), false, {}}};
        }
        // The first number after the count, and after one found taken,
        // whose message file does not exist.
        std::int16_t number = std::max(count, taken);
        // With a count of 153 and message 154 already on disk, the loop ends at 155, and 155
        // becomes the new count. The limit is tested before the step, so number cannot pass
        // 32,767.
        do {
            if (number == INT16_MAX) {
                return {0, count,
                        IndexRefusal{"base " + base_letter(base) +
                                         " has no free message number after " +
                                         std::to_string(std::max(count, taken)),
                                     false,
                                     {}}};
            }
            ++number;
        } while (!name_free(base.files, message_file_name(base.message_dir, number)));
        // A copy, because replace_read still needs the counts as they were read.
        std::vector<std::int16_t> stepped = read.places;
        stepped[place] = number;
        if (replace_read(base, read, stepped)) {
            // Set as soon as the index counts the number; finish_message clears it once the
            // message is in place.
            base.counted_not_posted = number;
            return {number, count, std::nullopt};
        }
    }
    return {
        0, 0,
        IndexRefusal{"INDEX.MSB was rewritten by the board at each of " +
                         std::to_string(kIndexTries) + " tries (base " + base_letter(base) + ")",
                     true,
                     {}}};
}

bool count_up_to(MessageBase& base, std::int16_t number) {
    const std::size_t place = static_cast<std::size_t>(base.base_number) - 1;
    for (int attempt = 1; attempt <= kIndexTries; ++attempt) {
        auto settled = settled_index(base);
        if (std::holds_alternative<IndexRefusal>(settled)) return false;
        IndexRead& read = std::get<IndexRead>(settled);
        // Usually the count still stands and nothing is written. A count already beyond number is
        // left alone, so later messages of the board stay counted.
        if (read.places[place] >= number) return true;
        std::vector<std::int16_t> stepped = read.places;
        stepped[place] = number;
        if (replace_read(base, read, stepped)) return true;
    }
    return false;
}

bool settle_index(MessageBase& base, std::chrono::milliseconds settle) {
    // Taken out of the base, so a second call finds nothing to settle.
    std::vector<ReplacedIndex> replaced = std::move(base.replaced);
    base.replaced.clear();
    if (replaced.empty() || settle.count() == 0) return true;
    // Once for the run: the board's rewrite in place is whole within it.
    base.clock.pause(settle);
    // The board's count of each base it moved in an old file, the last
    // replaced file's last.
    std::vector<std::optional<std::int16_t>> moved(kMessageBases);
    bool any = false;
    for (ReplacedIndex& old : replaced) {
        const std::vector<std::int16_t> now =
            read_held_index(base.files, base.board_dir, std::move(old.held));
        // The old file may now be shorter than when it was read; bases it no longer lists count as
        // not moved.
        for (std::size_t i = 0; i < std::min({now.size(), old.counts.size(), kMessageBases}); ++i) {
            // If base C was read as 40 and the board then wrote 41 into the old file, the
            // replacement still says 40, and 41 is remembered here.
            if (now[i] != old.counts[i]) {
                moved[i] = now[i];
                any = true;
            }
        }
    }
    if (!any) return true;
    for (int attempt = 1; attempt <= zenta::kBoardTries.count; ++attempt) {
        if (attempt > 1) base.clock.pause(zenta::kBoardTries.wait);
        auto settled = settled_index(base);
        // Unlike in advance_index, a refusal here only uses up one try, as the index may be
        // readable after the next wait.
        if (std::holds_alternative<IndexRefusal>(settled)) continue;
        IndexRead& read = std::get<IndexRead>(settled);
        std::vector<std::int16_t> merged = read.places;
        for (std::size_t i = 0; i < kMessageBases; ++i) {
            // The larger count wins, so a count that has since gone further in the current file is
            // never lowered.
            if (moved[i]) merged[i] = std::max(merged[i], *moved[i]);
        }
        if (merged == read.places) return true;
        // Called directly rather than through replace_read: the file replaced here is not added to
        // base.replaced, as the one settling pass is already under way.
        if (rewrite_index(base.files, base.board_dir, merged, read.version) ==
            zenta::Kept::InPlace) {
            return true;
        }
    }
    return false;
}

}  // namespace laurelboard
