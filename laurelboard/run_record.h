// What a run did to the board, noted by its steps as they go.
//
// Every run keeps this record, the dry one too; a dry run notes exactly what
// the real run it stands for would do, so "written" then means what a real
// run would have put in place, and the run's summary (run_summary.h)
// is printed from it. An output keeps an empty reason until a step decides
// against it; one the run never came to takes the reason the run ended
// (`run_end`, "fewer than 10 users", "Error 53").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace laurelboard {

// A file as a real run puts it in place.
struct WrittenFile {
    std::string path;  // DOS path, as LAURLCFG.DAT names it
    std::uint64_t bytes = 0;
};

// One output of the run: the text section file or the message.
struct OutputRecord {
    std::optional<WrittenFile> written;
    std::string not_written;  // why a step decided against it
};

struct RunRecord {
    bool outputs_decided = false;   // LAURLCFG.DAT read, the outputs known
    std::string counter_read;       // the day counter as LAURLCFG.DAT held it
    bool config_rewritten = false;  // replaced with the stepped counter
    OutputRecord text;
    OutputRecord message;
    std::int16_t message_number = 0;      // the base's new count in INDEX.MSB
    std::int16_t message_count_read = 0;  // the base's count before it
    std::string run_end;                  // what ended the run before its passes were through
};

}  // namespace laurelboard
