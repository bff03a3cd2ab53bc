// Microbenchmarks of the screen model as a listing drives it: every written
// entry prints one line at the bottom row and scrolls, and the row leaving
// the top becomes a transcript line; and a row's text on its own.
//
//   build/bin/micro_screen [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "os/clock.h"
#include "screen/console.h"
#include "screen/transcript_display.h"
#include "tests/support/fixed_clock.h"

namespace {

// Takes every byte and keeps none, counting them.
class CountingBuffer final : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        bytes += static_cast<std::size_t>(count);
        return count;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

// Listing lines of 78 characters, as areakeep prints them.
std::vector<std::string> listing_lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 64; ++i) {
        std::string line = "  " + std::to_string(i % 10) + " GAME" + std::to_string(i) +
                           ".ZIP     123456  03-14-93  12 A game of skill and luck";
        line.resize(78, '.');
        lines.push_back(line);
    }
    return lines;
}

// One listing line: printed on row 25, then the line end scrolls the
// screen and the top row goes to the transcript.
void BM_ListingLineToTranscript(benchmark::State& state) {
    CountingBuffer sink;
    std::ostream out(&sink);
    zenta::host::TranscriptDisplay display(out);
    testing_support::FixedClock clock{zenta::host::LocalTime{}};
    zenta::Console console(display, clock);
    console.move_cursor(25, 1);
    const std::vector<std::string> lines = listing_lines();
    std::size_t next = 0;
    for (auto _ : state) {
        console.print_text(lines[next]);
        console.new_line();
        next = (next + 1) % lines.size();
    }
    out.flush();  // the rows the transcript still holds count too
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(BM_ListingLineToTranscript);

// A row's transcript text: printable ASCII, and a row of box glyphs.
void BM_RowText(benchmark::State& state) {
    zenta::host::ScreenRow row{};
    const std::string text = state.range(0) == 0 ? listing_lines()[7] : std::string(78, '\xCD');
    row.write(0, text, zenta::host::Cell{});
    std::string out;
    for (auto _ : state) {
        out.clear();
        zenta::host::append_row_text(out, row);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RowText)->Arg(0)->Arg(1)->ArgName("glyphs");

}  // namespace

BENCHMARK_MAIN();
