// INDEX.MSB as laurelboard reads and rewrites it: the input is the file.
// Whatever it holds, it is refused (it holds more than numbers), or reading
// gives a list of 16-bit counts or a board code, the same read through a
// hold as by its name; and the rewritten index, read again, gives back the
// first 26 counts (the missing ones as 0) and nothing else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_board.h"
#include "laurelboard/posting.h"

namespace {

// INDEX.MSB read through a hold: its counts, or the code it fails with.
std::pair<std::vector<std::int16_t>, std::optional<zenta::ErrorCode>> read_held() {
    fuzz::Board board;
    try {
        zenta::HeldFile held = board.files.hold(laurelboard::index_path("C:\\BBS"));
        return {laurelboard::read_held_index(board.files, "C:\\BBS", std::move(held)), {}};
    } catch (const zenta::BoardError& e) {
        return {{}, e.code()};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::scratch().write("BBS/INDEX.MSB", input);
    fuzz::Board board;
    std::vector<std::int16_t> places;
    try {
        // An index that holds more than numbers is refused as a whole.
        if (laurelboard::index_refusal(board.files, "C:\\BBS")) return 0;
        places = laurelboard::read_index(board.files, "C:\\BBS");
    } catch (const zenta::BoardError& e) {
        fuzz::require(fuzz::scratch().read("BBS/INDEX.MSB") == input,
                      "an index that cannot be read stays");
        fuzz::require(read_held().second == e.code(), "a held index fails alike");
        return 0;
    }
    fuzz::require(read_held() == std::pair(places, std::optional<zenta::ErrorCode>{}),
                  "a held index reads alike");
    if (!places.empty()) {
        const auto refusal = laurelboard::posting_refusal(1, places[0]);
        fuzz::require(refusal.has_value() == (places[0] < 0 || places[0] == INT16_MAX),
                      "a base without a next number is refused");
    }
    laurelboard::rewrite_index(board.files, "C:\\BBS", places,
                               board.files.version(laurelboard::index_path("C:\\BBS")));

    fuzz::Board again;
    const std::vector<std::int16_t> reread = laurelboard::read_index(again.files, "C:\\BBS");
    fuzz::require(reread.size() == laurelboard::kMessageBases, "26 counts");
    for (std::size_t i = 0; i < reread.size(); ++i) {
        fuzz::require(reread[i] == (i < places.size() ? places[i] : 0), "a count read back");
    }
    return 0;
}
