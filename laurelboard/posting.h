// Posting the report to a message base.
//
// INDEX.MSB in the board directory holds the last message number of each of
// the 26 bases, one number a line (" 153 "). It is read as a list of numbers
// (commas, blanks and line ends all separate; an empty line reads as 0) and
// rewritten as 26 lines with the base's count advanced. The new message goes
// to the base's directory as "MSG" + five digits, no extension: an empty
// line, the To/From/Subj/Date header, the report body and the closing line
// "NAME from CITY, REGION - Replies: " with no line end after it.
//
// Safety rules of the board:
// * A message directory without a base letter, or a base count with no valid
//   next number (32,767 or negative), is refused before INDEX.MSB is touched:
//   nothing is posted, no message is overwritten.
// * So is an INDEX.MSB that holds anything but numbers (garbage, text,
//   control bytes): read as numbers, its garbage would become counts whose
//   next message file may be one the base holds, which the post would
//   replace, and the rewrite would lose what it held. It is left as it is.
// * INDEX.MSB and the message file are written to replacements and committed
//   whole: a failure leaves the old index whole and no half message behind.
// * The message is put in place before INDEX.MSB counts it, so the index
//   never holds the number of a message that is not there: a run that stops
//   in between (a failure, a power cut) leaves the base's count as it was,
//   and the next posting run takes the same number and replaces that file.
// * The board may post while a run works: a message file of the number that
//   was free when the run looked is made only while the name is still free
//   (a message the board posted meanwhile stays), and INDEX.MSB is replaced
//   only while it is still the one read. Either way the board's file stays,
//   the run says so and ends with status 1, and the next run numbers on from
//   what the board left.
// * A new message file takes the permission bits of the base's newest message
//   below it (the usual default when there is none); a replaced one keeps its
//   own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data_file.h"
#include "laurelboard/poster_config.h"
#include "laurelboard/put_in_place.h"
#include "laurelboard/stamps.h"
#include "screen/console.h"

namespace laurelboard {

inline constexpr std::size_t kMessageBases = 26;

std::string index_path(std::string_view board_dir);

// Every number of INDEX.MSB in file order (53 when missing, 6 for a number
// outside the 16-bit range).
std::vector<std::int16_t> read_index(zenta::DataFiles& files, std::string_view board_dir);

// Why a base cannot take a new message ("message directory ends in no base
// letter A to Z"); nothing when it can. `count` is the base's last message
// number. The screen shows it after "Not posted: ".
std::optional<std::string> posting_refusal(std::int16_t base_number, std::int16_t count);

// Why INDEX.MSB cannot be taken for the board's index: it holds a byte that
// no list of numbers holds (garbage, text, control bytes). Nothing when it
// is a list of numbers. 53 when it is missing.
std::optional<std::string> index_refusal(zenta::DataFiles& files, std::string_view board_dir);

// Replaces INDEX.MSB with the first 26 places (missing ones as 0), only
// while it is still `read_from` (LeftAsFound otherwise: it stays).
zenta::Kept rewrite_index(zenta::DataFiles& files, std::string_view board_dir,
                          const std::vector<std::int16_t>& places,
                          const zenta::host::EntryInfo& read_from);

// message_dir + "\MSG" + the number in five digits.
std::string message_file_name(std::string_view message_dir, std::int16_t message_number);

// The permission bits of the highest-numbered "MSGnnnnn" of the directory
// below `message_number`, if there is one.
std::optional<std::uint32_t> newest_message_mode(zenta::DataFiles& files,
                                                 std::string_view message_dir,
                                                 std::int16_t message_number);

// A message being posted: its number, its file (which takes the bits of the
// base's newest message when it is new), and the index that counts it.
struct OpenMessage {
    std::int16_t number = 0;
    std::string path;                        // DOS path of the message file
    zenta::Replacement file;                 // open on the report's number
    std::vector<std::int16_t> places;        // INDEX.MSB with the base's count advanced
    zenta::host::EntryInfo index_read_from;  // INDEX.MSB as it was read
};

// The start of a message pass: the message being written, or why the base
// refused it (posting_refusal's reason).
struct MessageStart {
    std::optional<OpenMessage> message;
    std::string refusal;
};

// The message pass up to the report body: reads INDEX.MSB and takes the
// base's next number, shows the posting line, opens the message file (a
// replacement on `report_number`) and writes the header. No message when the
// base is refused (the refusal is on the screen). INDEX.MSB is not written
// here.
MessageStart begin_message(zenta::DataFiles& files, zenta::Console& console,
                           const PosterConfig& config, const PosterRun& run, const Stamps& stamps,
                           int report_number);

// "NAME from CITY, REGION - Replies: ", no line end.
std::string closing_line(const PosterConfig& config);

// What became of a message: its file's size, and what the board changed
// meanwhile that held it back (empty when it was posted): a message of its
// number that appeared meanwhile, which stays and leaves INDEX.MSB as it
// is, or an INDEX.MSB that changed, which stays while the message is there
// uncounted (the next post takes its number, as after a run that stopped).
struct Posted {
    std::uint64_t bytes = 0;
    std::string changed_meanwhile;  // DOS path of the file the board changed
};

// Writes the closing line, puts the message file in place under its number
// while that is still free (or still the file found there), then replaces
// INDEX.MSB with the advanced count.
Posted finish_message(zenta::DataFiles& files, const PosterConfig& config, OpenMessage& message);

}  // namespace laurelboard
