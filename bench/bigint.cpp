// BigInt operations over one fixed-seed pool of values from 10^3 to 10^120
// (2 to 41 groups), plus a sweep by group count.
//
//   bench_bigint                      run the benchmarks
//   bench_bigint --write-pool=<file>  write the pool as JSON (for the comparison
//                                     with other number libraries) and exit
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/BigInt.h"

namespace {

using game::BigInt;

// The loops that index the pool with Mask, and the & 7 of the multiplier tables, rely on this
// size: it must stay a power of two and a multiple of 8.
constexpr size_t PoolSize = 1024;  // a power of two: indices wrap with a mask; small enough to stay in cache
constexpr size_t Mask = PoolSize - 1;
constexpr int MinGroups = 2;
constexpr int MaxGroups = 41;

// Eight entries in each table, so i & 7 picks one without a division.
const int IntMultipliers[8] = {2, 3, 7, 10, 25, 999, 1000, 1000000};
const float FloatMultipliers[8] = {1.15f, 0.5f, 2.5f, 1.07f, 0.9f, 3.3f, 1.5f, 1.01f};

// Random groups with a non-zero top group.
std::vector<int32_t> RandomGroups(engine::Random& random, int count) {
    // Groups are base-1000 digits with the lowest first, so groups[0] holds the units and back()
    // the leading digits. The count must be at least 1.
    std::vector<int32_t> groups(static_cast<size_t>(count));
    for (auto& g : groups) g = random.Range(0, 1000);
    // Drawn again from 1 to 999, because a zero on top would leave the value with fewer groups
    // than asked for.
    groups.back() = random.Range(1, 1000);
    return groups;
}

// Builds the value from the top group down, shifting by one group before each add: {234, 1} goes
// 0, 1, 1000, 1234.
BigInt FromGroups(const std::vector<int32_t>& groups) {
    BigInt value;
    for (size_t i = groups.size(); i-- > 0;) {
        value.Multiply(1000);
        value.Add(BigInt(groups[i]));
    }
    return BigInt(value);  // a copy holds exactly its groups, without the growth slack
}

// Every digit of a value (the comparison side builds its numbers from these).
std::string Decimal(const std::vector<int32_t>& groups) {
    std::string text = std::to_string(groups.back());
    // The top group is written without padding and each lower one as three digits, or inner zeros
    // would be lost: {5, 40, 7} gives "7040005". The list must not be empty, since size() - 1
    // would wrap.
    for (size_t i = groups.size() - 1; i-- > 0;) {
        char part[4];
        std::snprintf(part, sizeof part, "%03d", groups[i]);
        text += part;
    }
    return text;
}

// The inputs of the pool benchmarks, all drawn from one generator in a fixed order. Adding,
// removing or moving a draw changes the values after it, and so makes timings and an already
// written JSON pool incomparable. The entries at one index of groups, values and texts belong to
// the same number.
struct Pool {
    std::vector<std::vector<int32_t>> groups;
    std::vector<BigInt> values;
    std::vector<std::string> texts;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;  // random pairs of indices
    std::vector<std::pair<uint32_t, uint32_t>> ordered;  // (larger or equal, smaller)
    std::vector<BigInt> lastGroupA, lastGroupB;         // equal but for group 0
    std::vector<std::vector<int32_t>> lastGroupAGroups, lastGroupBGroups;

    Pool() {
        engine::SeededRandom random(20261223);
        for (size_t i = 0; i < PoolSize; ++i) {
            // Range leaves out its upper bound, hence the + 1 to reach 41 groups.
            groups.push_back(RandomGroups(random, random.Range(MinGroups, MaxGroups + 1)));
            values.push_back(FromGroups(groups.back()));
            texts.push_back(values.back().ToString());
        }
        for (size_t i = 0; i < PoolSize; ++i) {
            // The two indices are drawn independently, so a value can be paired with itself.
            auto a = static_cast<uint32_t>(random.Range(0, PoolSize));
            auto b = static_cast<uint32_t>(random.Range(0, PoolSize));
            pairs.emplace_back(a, b);
            // On a tie the pair stays as drawn, so the first value is never the smaller one and
            // their difference is never negative.
            ordered.push_back(values[a] >= values[b] ? std::pair{a, b} : std::pair{b, a});
            auto other = groups[i];
            // Adds 1 to 998 modulo 1000, which can never come back to the same group: 999 with a
            // draw of 0 becomes 0, and 5 with a draw of 997 becomes 3. With at least two groups
            // the top one is untouched, so both values keep their length.
            other[0] = (other[0] + 1 + random.Range(0, 998)) % 1000;
            lastGroupAGroups.push_back(groups[i]);
            lastGroupBGroups.push_back(other);
            lastGroupA.push_back(values[i]);
            lastGroupB.push_back(FromGroups(other));
        }
    }

    // Writes the numbers from the kept groups, not from ToString, so the reader gets every digit.
    // Each missing key starts as null and turns into an array at its first push_back.
    nlohmann::json ToJson() const {
        nlohmann::json j;
        for (const auto& g : groups) j["values"].push_back(Decimal(g));
        for (const auto& [a, b] : pairs) j["pairs"].push_back({a, b});
        for (const auto& [a, b] : ordered) j["ordered"].push_back({a, b});
        for (size_t i = 0; i < PoolSize; ++i)
            j["lastGroupPairs"].push_back({Decimal(lastGroupAGroups[i]), Decimal(lastGroupBGroups[i])});
        j["intMultipliers"] = IntMultipliers;
        // Widening keeps exactly what the float holds, so 1.15f is written as about 1.14999998 and
        // the other side multiplies by the same factor.
        j["floatMultipliers"] = std::vector<double>(std::begin(FloatMultipliers), std::end(FloatMultipliers));
        return j;
    }
};

// Built on the first call and shared read-only afterwards, by the benchmarks and by the JSON
// export alike.
const Pool& ThePool() {
    static const Pool pool;
    return pool;
}

// ---------------------------------------------------------------- pool

void PoolAdd(benchmark::State& state) {
    const auto& p = ThePool();
    BigInt out;
    size_t i = 0;
    for (auto _ : state) {
        const auto [a, b] = p.pairs[i++ & Mask];
        // Add changes its target, so the pool value is copied first and the copy is part of the
        // measured time.
        out = p.values[a];
        out.Add(p.values[b]);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void PoolMultiplyInt(benchmark::State& state) {
    const auto& p = ThePool();
    BigInt out;
    size_t i = 0;
    for (auto _ : state) {
        out = p.values[i & Mask];
        // As 1024 is a multiple of 8, a pool value meets the same multiplier on every round: value
        // 9 always gets entry 1, which is 3.
        out.Multiply(IntMultipliers[i & 7]);
        ++i;
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// A new value from a pool value and a multiplier, the pool value kept (as
// the other libraries' multiply returns a new value): the product is written
// into a reused value, without a copy of the pool value first.
void PoolMultiplyFloat(benchmark::State& state) {
    const auto& p = ThePool();
    BigInt out;
    size_t i = 0;
    for (auto _ : state) {
        out.SetToProduct(p.values[i & Mask], FloatMultipliers[i & 7]);
        ++i;
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

// The same products as a copy then a multiply in place (the form the
// comparison measured before SetToProduct).
void PoolCopyMultiplyFloat(benchmark::State& state) {
    const auto& p = ThePool();
    BigInt out;
    size_t i = 0;
    for (auto _ : state) {
        out = p.values[i & Mask];
        out.Multiply(FloatMultipliers[i & 7]);
        ++i;
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}

void PoolCompareRandom(benchmark::State& state) {
    const auto& p = ThePool();
    size_t i = 0;
    for (auto _ : state) {
        const auto [a, b] = p.pairs[i++ & Mask];
        benchmark::DoNotOptimize(p.values[a].CompareTo(p.values[b]));
    }
    state.SetItemsProcessed(state.iterations());
}

// The two values agree in every group but the lowest, so their order cannot be known before group
// 0 is looked at.
void PoolCompareLastGroup(benchmark::State& state) {
    const auto& p = ThePool();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ & Mask;
        benchmark::DoNotOptimize(p.lastGroupA[k].CompareTo(p.lastGroupB[k]));
    }
    state.SetItemsProcessed(state.iterations());
}

void PoolSubstractOk(benchmark::State& state) {
    const auto& p = ThePool();
    size_t i = 0;
    for (auto _ : state) {
        const auto [a, b] = p.ordered[i++ & Mask];
        auto d = p.values[a].TrySubstract(p.values[b]);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}

// Swaps the ordered pairs so that the smaller value comes first. Equal pairs are left out, because
// swapping them would give the same subtraction as before. The list is built ahead of the loop and
// is not timed.
void PoolSubstractFail(benchmark::State& state) {
    const auto& p = ThePool();
    size_t i = 0;
    std::vector<std::pair<uint32_t, uint32_t>> failing;
    for (const auto& [a, b] : p.ordered)
        if (p.values[a] != p.values[b]) failing.emplace_back(b, a);
    const size_t n = failing.size();
    for (auto _ : state) {
        // The count left after the filter need not be a power of two, so this wraps with a modulo
        // instead of the mask.
        const auto [a, b] = failing[i++ % n];
        auto d = p.values[a].TrySubstract(p.values[b]);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}

void PoolToString(benchmark::State& state) {
    const auto& p = ThePool();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = p.values[i++ & Mask].ToString();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}

// Parses the texts that ToString produced for the pool, with construction and destruction of the
// value both inside the timing.
void PoolParse(benchmark::State& state) {
    const auto& p = ThePool();
    size_t i = 0;
    for (auto _ : state) {
        BigInt value(p.texts[i++ & Mask]);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}

// ---------------------------------------------------------------- sweep by group count

struct Sized {
    std::vector<BigInt> a, b;  // b differs from a in group 0 only
};

// Fills the set for one group count on first use and hands the same one to each later sweep. The
// outer vector is sized once for indices 0 to 41 and never grows, so returned references stay
// valid; a larger count would index past its end.
const Sized& SizedPool(int groups) {
    static std::vector<Sized> pools(MaxGroups + 1);
    auto& sized = pools[static_cast<size_t>(groups)];
    if (sized.a.empty()) {
        // The seed depends on the group count alone, so a filtered run gets the same values as a
        // full one.
        engine::SeededRandom random(static_cast<uint64_t>(groups) * 7919);
        for (size_t i = 0; i < 256; ++i) {
            auto g = RandomGroups(random, groups);
            sized.a.push_back(FromGroups(g));
            // Wraps from 999 to 0, so b is usually a + 1 but sometimes a - 999: neither side is
            // always the larger.
            g[0] = (g[0] + 1) % 1000;
            sized.b.push_back(FromGroups(g));
        }
    }
    return sized;
}

// Runs op over values of one group count, given by the benchmark's argument.
template <class Op>
void Sweep(benchmark::State& state, Op op) {
    const auto& s = SizedPool(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        // Steps b by 7 so that unrelated values meet: i = 0 pairs a[0] with b[3], i = 1 pairs a[1]
        // with b[10]. The indices never coincide, since 6i + 3 is odd and cannot be a multiple of
        // 256.
        op(s.a[i & 255], s.b[(i * 7 + 3) & 255], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void SweepAdd(benchmark::State& state) {
    BigInt out;
    Sweep(state, [&](const BigInt& a, const BigInt& b, size_t) {
        out = a;
        out.Add(b);
        benchmark::DoNotOptimize(out);
    });
}

// Copies and then multiplies in place, so its counterpart among the pool runs is copy/mul_float,
// not pool/mul_float.
void SweepMultiplyFloat(benchmark::State& state) {
    BigInt out;
    Sweep(state, [&](const BigInt& a, const BigInt&, size_t i) {
        out = a;
        out.Multiply(FloatMultipliers[i & 7]);
        benchmark::DoNotOptimize(out);
    });
}

// Has its own loop because it needs a and b at the same index, which Sweep never pairs.
void SweepCompareLastGroup(benchmark::State& state) {
    const auto& s = SizedPool(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ & 255;
        benchmark::DoNotOptimize(s.a[k].CompareTo(s.b[k]));
    }
    state.SetItemsProcessed(state.iterations());
}

void SweepSubstract(benchmark::State& state) {
    Sweep(state, [](const BigInt& a, const BigInt& b, size_t) {
        // Either value may be the larger here, so a comparison picks the order and its cost is
        // included, unlike in pool/sub_ok.
        auto d = a >= b ? a.TrySubstract(b) : b.TrySubstract(a);
        benchmark::DoNotOptimize(d);
    });
}

void SweepToString(benchmark::State& state) {
    Sweep(state, [](const BigInt& a, const BigInt&, size_t) {
        std::string text = a.ToString();
        benchmark::DoNotOptimize(text);
    });
}

void RegisterAll() {
    benchmark::RegisterBenchmark("pool/add", PoolAdd);
    benchmark::RegisterBenchmark("pool/mul_int", PoolMultiplyInt);
    benchmark::RegisterBenchmark("pool/mul_float", PoolMultiplyFloat);
    // Not under pool/: the comparison script runs only those.
    benchmark::RegisterBenchmark("copy/mul_float", PoolCopyMultiplyFloat);
    benchmark::RegisterBenchmark("pool/cmp_random", PoolCompareRandom);
    benchmark::RegisterBenchmark("pool/cmp_last_group", PoolCompareLastGroup);
    benchmark::RegisterBenchmark("pool/sub_ok", PoolSubstractOk);
    benchmark::RegisterBenchmark("pool/sub_fail", PoolSubstractFail);
    benchmark::RegisterBenchmark("pool/to_string", PoolToString);
    benchmark::RegisterBenchmark("pool/parse", PoolParse);
    const std::vector<int64_t> sizes = {2, 4, 8, 12, 13, 16, 24, 32, 41};
    for (auto* b : {benchmark::RegisterBenchmark("groups/add", SweepAdd),
                    benchmark::RegisterBenchmark("groups/mul_float", SweepMultiplyFloat),
                    benchmark::RegisterBenchmark("groups/cmp_last_group", SweepCompareLastGroup),
                    benchmark::RegisterBenchmark("groups/sub_ok", SweepSubstract),
                    benchmark::RegisterBenchmark("groups/to_string", SweepToString)}) {
        // Each size becomes state.range(0) of a separate run, and must lie between 2 and MaxGroups
        // to fit SizedPool.
        for (auto n : sizes) b->Arg(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Multipliers above a million log an error on every call; keep the console quiet.
    engine::Log::SetConsoleEnabled(false);
    constexpr std::string_view flag = "--write-pool=";
    // Looked for before Initialize, as the library does not know this flag and the check for
    // unrecognized arguments would end the program.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, flag.size()) == flag) {
            std::ofstream out{std::string(arg.substr(flag.size()))};
            out << ThePool().ToJson().dump() << '\n';
            // A file that could not be opened leaves the stream failed, which gives exit code 1.
            return out ? 0 : 1;
        }
    }
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ThePool();  // built before the first timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
