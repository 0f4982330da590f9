#!/usr/bin/env bash
# BigInt against the npm number libraries break_infinity.js and break_eternity.js:
# the same operations on the same pool of values, in alternating short slices of
# each side on one pinned core, so that the per-slice ratios hold on a busy machine.
#
# Environment: BIGINT_COMPARE_CORE (default: the last core), BIGINT_COMPARE_ROUNDS
# (default 7), BIGINT_COMPARE_SLICE (seconds per operation and slice, default 0.1),
# BIGINT_BENCH (the bench_bigint program, default the release build's).
set -euo pipefail
cd "$(dirname "$0")/../.."

bench=${BIGINT_BENCH:-build/release/bench/bench_bigint}
npm_dir=build/release/npm-compare
work=build/release/bigint-compare
core=${BIGINT_COMPARE_CORE:-$(( $(nproc) - 1 ))}
rounds=${BIGINT_COMPARE_ROUNDS:-7}
slice=${BIGINT_COMPARE_SLICE:-0.1}

if [ ! -x "$bench" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target bench_bigint
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "bigint_vs_break: node and npm are needed for the comparison; skipped" >&2
  exit 0
fi
if [ ! -d "$npm_dir/node_modules/break_infinity.js" ] || [ ! -d "$npm_dir/node_modules/break_eternity.js" ]; then
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --silent break_infinity.js@2 break_eternity.js@2
fi

rm -rf "$work"
mkdir -p "$work"
"$bench" --write-pool="$work/pool.json"

cpp_files=()
js_files=()
for r in $(seq 1 "$rounds"); do
  taskset -c "$core" "$bench" --benchmark_filter='^pool/' --benchmark_min_time="$slice" \
    --benchmark_format=json >"$work/cpp_$r.json"
  taskset -c "$core" node bench/compare/bigint_vs_break.js run "$npm_dir" "$work/pool.json" "$slice" \
    >"$work/js_$r.json"
  cpp_files+=("$work/cpp_$r.json")
  js_files+=("$work/js_$r.json")
done
node bench/compare/bigint_vs_break.js report "${cpp_files[@]}" -- "${js_files[@]}"
