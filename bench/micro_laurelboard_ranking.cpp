// Microbenchmark of laurelboard's rankings: the five sorts of a full user
// file (32,767 users), each starting from the order the one before left.
//
//   build/bin/micro_laurelboard_ranking
#include <benchmark/benchmark.h>

#include <random>

#include "laurelboard/ranking.h"
#include "laurelboard/user_table.h"

namespace {

laurelboard::UserTable full_user_file() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> figure(0, 5000);
    laurelboard::UserTable users;
    for (int i = 0; i < 32767; ++i) {
        users.add("USER", {float(figure(random)), float(figure(random) % 50), float(figure(random)),
                           figure(random) / 3.0f, 0});
    }
    return users;
}

void BM_FiveRankings(benchmark::State& state) {
    const laurelboard::UserTable read = full_user_file();
    for (auto _ : state) {
        state.PauseTiming();
        laurelboard::UserTable users = read;
        state.ResumeTiming();
        for (int c = 1; c <= 5; ++c) rank_by(users, static_cast<laurelboard::Column>(c));
        benchmark::DoNotOptimize(users.rows.data());
    }
}
BENCHMARK(BM_FiveRankings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
