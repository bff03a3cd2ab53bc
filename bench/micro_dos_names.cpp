// Microbenchmarks of a directory's names looked up without regard to case,
// as every listed file of a section is: the table built from a listing of
// 2000 and of 32,767 names, and lookups of names spelled as the directory
// spells them and in another case, in an order unrelated to the listing's.
//
//   build/bin/micro_dos_names [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/name_table.h"

namespace {

std::vector<std::string> names_of(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("FILE" + std::to_string(i) + ".ZIP");
    return names;
}

void BM_NameTableBuild(benchmark::State& state) {
    const std::vector<std::string> names = names_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zenta::host::NameTable table(names);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NameTableBuild)->Arg(2000)->Arg(32767);

// range(1): 0 looks names up as spelled, 1 in small letters.
void BM_NameTableLookup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> names = names_of(count);
    const zenta::host::NameTable table(names);
    std::vector<std::string> asked;
    for (int i = 0; i < count; ++i) {
        // A stride through the names, so neighbours are not looked up together.
        std::string name = names[static_cast<std::size_t>((i * 7919LL) % count)];
        if (state.range(1) == 1) {
            for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        asked.push_back(name);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.spelling(asked[next]));
        next = next + 1 == asked.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NameTableLookup)->ArgsProduct({{2000, 32767}, {0, 1}})->ArgNames({"names", "lower"});

}  // namespace

BENCHMARK_MAIN();
