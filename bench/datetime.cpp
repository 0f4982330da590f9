// Date-time text forms: every save writes and reads several ISO stamps, and
// on-screen countdowns format a duration every frame.
#include <benchmark/benchmark.h>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/TimeSpan.h"

namespace {

// The benchmarks time writing, parsing, custom formatting and day arithmetic on this one constant,
// plus the formatting of a duration. The stamp is a leap day with a negative offset of five and a
// half hours and a non-zero count of extra ticks, so it is not a plain round value.
const engine::DateTimeOffset Stamp =
    engine::DateTimeOffset(2024, 2, 29, 13, 5, 9, engine::TimeSpan::FromMinutes(-330)).AddTicks(1'234'567);

void IsoWrite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Stamp.ToIsoString());
}
BENCHMARK(IsoWrite);

void IsoRead(benchmark::State& state) {
    const std::string text = Stamp.ToIsoString();
    for (auto _ : state) benchmark::DoNotOptimize(engine::DateTimeOffset::ParseIso(text));
}
BENCHMARK(IsoRead);

void LocalText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Stamp.Format("yyyy-MM-dd HH:mm:ss"));
}
BENCHMARK(LocalText);

void Countdown(benchmark::State& state) {
    // 5025.5 seconds is 1 hour, 23 minutes and 45.5 seconds, so all three fields are non-zero.
    const auto left = engine::TimeSpan::FromSeconds(5025.5);
    for (auto _ : state) benchmark::DoNotOptimize(left.Format("hh\\:mm\\:ss"));
}
BENCHMARK(Countdown);

void Calendar(benchmark::State& state) {
    auto value = Stamp;
    for (auto _ : state) {
        // The date carries over, so each iteration splits a new day: the first gives 1 March 2024.
        value = value.AddDays(1);
        benchmark::DoNotOptimize(value.Year() + value.Month() + value.Day() + static_cast<int>(value.DayOfWeek()));
    }
}
BENCHMARK(Calendar);

}  // namespace

BENCHMARK_MAIN();
