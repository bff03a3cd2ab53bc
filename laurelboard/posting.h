// Posting the report to a message base. The new message goes to the base's
// directory as "MSG" + five digits, no extension: an empty line, the
// To/From/Subj/Date header, the report body and the closing line "NAME from
// CITY, REGION - Replies: " with no line end after it. INDEX.MSB counts it
// (message_index.h).
//
// A caller's message is never overwritten: the bulletin is put in place only
// under a number whose file does not exist, by calls that never replace a
// name (put_in_place, new_name_only). A run that stops or fails after
// INDEX.MSB was advanced leaves that number used up without a message (the
// run says so); the next post numbers on.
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

// The message pass up to the report body: advances INDEX.MSB first, as the
// board does, to the base's next free number (a caller's message not yet
// counted keeps its number), shows the posting line, opens the message file
// (a replacement on `report_number`, with the bits of the base's newest
// message below it, else the usual default) and writes the header. Refused
// before INDEX.MSB is touched, with nothing posted: a message directory
// without a base letter, a base count with no valid next number (32,767 or
// negative), and an INDEX.MSB that holds anything but numbers (its garbage
// read as counts would number the message after a file the base holds) or
// none at all.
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
