// Posting the report to a message base.
//
// The new message goes to the base's directory as "MSG" + five digits, no
// extension: an empty line, the To/From/Subj/Date header, the report body
// and the closing line "NAME from CITY, REGION - Replies: " with no line end
// after it. INDEX.MSB counts it (message_index.h).
//
// Safety rules of the board:
// * A message directory without a base letter, or a base count with no valid
//   next number (32,767 or negative), is refused before INDEX.MSB is touched,
//   and so is an INDEX.MSB that holds anything but numbers (its garbage read
//   as counts would number the message after a file the base holds) or none
//   at all: nothing is posted.
// * INDEX.MSB is advanced first, as the board does, then the message is
//   written beside its name and put in place only under a number whose file
//   does not exist, by calls that never replace a name
//   (put_in_place, new_name_only): a caller's message is never overwritten, one
//   not yet counted keeps its number, and the bulletin takes the next free
//   one. Where the board posts that very number meanwhile, INDEX.MSB is
//   advanced once more and the bulletin goes under the next free number.
// * A run that stops or fails after INDEX.MSB was advanced leaves that number
//   used up without a message (the run says so); the next post numbers on.
// * A new message file takes the permission bits of the base's newest message
//   below it (the usual default when there is none).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/data_file.h"
#include "laurelboard/message_index.h"
#include "laurelboard/poster_config.h"
#include "laurelboard/put_in_place.h"
#include "laurelboard/stamps.h"
#include "os/clock.h"
#include "screen/console.h"

namespace laurelboard {

// message_dir + "\MSG" + the number in five digits.
std::string message_file_name(std::string_view message_dir, std::int16_t message_number);

// The permission bits of the highest-numbered "MSGnnnnn" of the directory
// below `message_number`, if there is one.
std::optional<std::uint32_t> newest_message_mode(zenta::DataFiles& files,
                                                 std::string_view message_dir,
                                                 std::int16_t message_number);

// A message being posted: its number (counted in INDEX.MSB by now), its file
// (which takes the bits of the base's newest message), and the base.
struct OpenMessage {
    std::int16_t number = 0;
    std::int16_t count_read = 0;  // the base's count in INDEX.MSB before the run
    std::string path;             // DOS path of the message file
    zenta::Replacement file;      // open on the report's number
};

// The start of a message pass: the message being written, or why there is
// none (the base refused it, or INDEX.MSB could not be had).
struct MessageStart {
    std::optional<OpenMessage> message;
    std::optional<IndexRefusal> refusal;
};

// The message pass up to the report body: advances INDEX.MSB to the base's
// next free number, shows the posting line, opens the message file (a
// replacement on `report_number`) and writes the header.
MessageStart begin_message(MessageBase& base, zenta::Console& console, const PosterConfig& config,
                           const Stamps& stamps, int report_number);

// "NAME from CITY, REGION - Replies: ", no line end.
std::string closing_line(const PosterConfig& config);

// What became of a message: its file's size, or why it was not put in
// place (INDEX.MSB could not be advanced past a number the board took
// meanwhile), and whether INDEX.MSB counts it.
struct Posted {
    std::uint64_t bytes = 0;
    std::optional<IndexRefusal> refusal;
    bool counted = true;  // false: the board's rewrite of INDEX.MSB took the count back
};

// Writes the closing line and puts the message file in place under its
// number while that is still free; where the board took it meanwhile,
// advances INDEX.MSB again and takes the next free one. Then INDEX.MSB is
// made to count it (count_up_to).
Posted finish_message(MessageBase& base, const PosterConfig& config, OpenMessage& message);

}  // namespace laurelboard
