// Microbenchmarks of the line-record layer: the text forms of numbers as the
// programs use them on every entry and user, and line reading from a file of
// 256-byte catalogue records through DataFiles.
//
//   build/bin/micro_board [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/data_file.h"
#include "dos/dos_paths.h"
#include "os/file_system.h"
#include "text/text_forms.h"

namespace {

// File sizes as a section's catalogue holds them: a few bytes to tens of MB.
std::vector<double> file_sizes() {
    std::vector<double> sizes;
    std::uint32_t x = 12345;
    for (int i = 0; i < 1024; ++i) {
        x = x * 1103515245u + 12345u;
        sizes.push_back(static_cast<double>(64 + (x >> 8) % 30'000'000));
    }
    return sizes;
}

// User figures: counts, and megabytes with fractions.
std::vector<float> user_figures() {
    std::vector<float> figures;
    std::uint32_t x = 777;
    for (int i = 0; i < 1024; ++i) {
        x = x * 1103515245u + 12345u;
        const std::uint32_t r = x >> 8;
        figures.push_back(i % 2 == 0 ? static_cast<float>(r % 30000)
                                     : static_cast<float>(r % 90'000'000) / 1048576.0f);
    }
    return figures;
}

// The "/2" size refresh: a file length as 15 significant digits.
void BM_NumberString15(benchmark::State& state) {
    const auto sizes = file_sizes();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zenta::number_string(sizes[i++ & 1023], zenta::kDoubleDigits));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberString15);

// Report lines: a user figure as 7 significant digits.
void BM_NumberStringSingle(benchmark::State& state) {
    const auto figures = user_figures();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zenta::number_string(figures[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberStringSingle);

// INDEX.MSB lines: the file form " 153 ".
void BM_NumberText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zenta::number_text(static_cast<double>(i++ % 32768)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

// User figure lines and counts as they stand in the files.
void BM_ParseNumber(benchmark::State& state) {
    const std::vector<std::string> texts = {"1234",  "0",     "91893759", " 53 ", "4160",
                                            "1.5E3", "25680", "&H1F",     "7383", "2990949"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zenta::parse_number(texts[i++ % texts.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseNumber);

// A scratch directory playing drive C:, holding one catalogue.
class Catalogue {
public:
    explicit Catalogue(int records) {
        std::string pattern = (std::filesystem::temp_directory_path() / "micro-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        std::ofstream out(dir_ + "/XFERFILE.DAT", std::ios::binary);
        std::string record(256, '\0');
        for (int r = 0; r < records; ++r) {
            const std::string lines = "GAME" + std::to_string(r) + ".ZIP\r\n" +
                                      std::to_string(1000 + r * 37) + "\r\n03-14-93\r\n" +
                                      "JOHN SMITH\r\n12\r\nA game of skill and luck v" +
                                      std::to_string(r % 10) + ".0\r\n\r\nN\r\n";
            record.replace(0, lines.size(), lines);
            out.write(record.data(), static_cast<std::streamsize>(record.size()));
        }
    }
    ~Catalogue() { std::filesystem::remove_all(dir_); }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// Loading a catalogue: every record read, its eight lines taken out.
void BM_ReadCatalogueLines(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Catalogue catalogue(records);
    zenta::host::PosixFileSystem fs;
    zenta::host::DosPaths paths(fs, zenta::host::DriveMap::parse("C=" + catalogue.dir()),
                                catalogue.dir());
    zenta::DataFiles files(paths);
    constexpr int kNumber = 2;
    for (auto _ : state) {
        files.open_file("C:\\XFERFILE.DAT", kNumber, zenta::OpenMode::Record, 256);
        const int count = files.record_count(kNumber);
        for (int r = 1; r <= count; ++r) {
            files.read_record(kNumber);
            for (int line = 0; line < 8; ++line) {
                benchmark::DoNotOptimize(files.read_line(kNumber));
            }
        }
        files.close_file(kNumber);
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * records * 256);
}
BENCHMARK(BM_ReadCatalogueLines)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
