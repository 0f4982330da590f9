// Runs the BigInt pool operations on break_infinity.js and break_eternity.js,
// and summarizes the alternating slices of both sides (bigint_vs_break.sh).
//
//   node bigint_vs_break.js run <npm prefix> <pool.json> <seconds per op>   -> JSON on stdout
//   node bigint_vs_break.js report <cpp json files...> -- <js json files...>
'use strict';
const fs = require('fs');
const path = require('path');

const OPS = ['add', 'mul_int', 'mul_float', 'cmp_random', 'cmp_last_group', 'sub_ok', 'sub_fail', 'to_string', 'parse'];

function load(prefix, name) {
    const lib = require(path.resolve(prefix, 'node_modules', name));
    return lib.default || lib;
}

let sink = 0;
function keep(x) {
    // Touch the result so that no work is optimized away.
    sink = (sink + (typeof x === 'number' ? x : x === null ? 1 : typeof x === 'string' ? x.length : 3)) | 0;
}

// Calls step(i) for `seconds` after a short warm-up; returns operations per second.
function measure(step, seconds) {
    const warmUntil = process.hrtime.bigint() + BigInt(Math.round(seconds * 0.3e9));
    let i = 0;
    while (process.hrtime.bigint() < warmUntil) for (let k = 0; k < 1024; ++k) keep(step(i++));
    const start = process.hrtime.bigint();
    const until = start + BigInt(Math.round(seconds * 1e9));
    let n = 0;
    let now = start;
    while (now < until) {
        for (let k = 0; k < 1024; ++k) keep(step(n++));
        now = process.hrtime.bigint();
    }
    return n / (Number(now - start) / 1e9);
}

function runLibrary(D, pool, seconds) {
    const N = pool.values.length;
    const mask = N - 1;
    const v = pool.values.map((s) => new D(s));
    const pairs = pool.pairs;
    const ordered = pool.ordered;
    const failing = ordered.filter(([a, b]) => !v[a].eq(v[b])).map(([a, b]) => [b, a]);
    const la = pool.lastGroupPairs.map(([a]) => new D(a));
    const lb = pool.lastGroupPairs.map(([, b]) => new D(b));
    const texts = v.map((x) => x.toString());
    const im = pool.intMultipliers;
    const fm = pool.floatMultipliers;
    // "Try" subtraction as the game uses it: nothing when the amount is larger.
    const trySub = (a, b) => (a.lt(b) ? null : a.sub(b));
    const steps = {
        add: (i) => { const [a, b] = pairs[i & mask]; return v[a].add(v[b]); },
        mul_int: (i) => v[i & mask].mul(im[i & 7]),
        mul_float: (i) => v[i & mask].mul(fm[i & 7]),
        cmp_random: (i) => { const [a, b] = pairs[i & mask]; return v[a].cmp(v[b]); },
        cmp_last_group: (i) => la[i & mask].cmp(lb[i & mask]),
        sub_ok: (i) => { const [a, b] = ordered[i & mask]; return trySub(v[a], v[b]); },
        sub_fail: (i) => { const [a, b] = failing[i % failing.length]; return trySub(v[a], v[b]); },
        to_string: (i) => v[i & mask].toString(),
        parse: (i) => D.fromString(texts[i & mask]),
    };
    const result = {};
    for (const op of OPS) result[op] = measure(steps[op], seconds);
    return result;
}

function median(xs) {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

function readCpp(file) {
    const j = JSON.parse(fs.readFileSync(file, 'utf8'));
    const r = {};
    for (const b of j.benchmarks) if (b.name.startsWith('pool/')) r[b.name.slice(5)] = b.items_per_second;
    return r;
}

function report(cppFiles, jsFiles) {
    const cpp = cppFiles.map(readCpp);
    const js = jsFiles.map((f) => JSON.parse(fs.readFileSync(f, 'utf8')));
    const libs = Object.keys(js[0]).filter((k) => typeof js[0][k] === 'object');
    const fmt = (x) => (x >= 1e6 ? (x / 1e6).toFixed(1) + 'M' : (x / 1e3).toFixed(0) + 'k').padStart(8);
    console.log(`BigInt against ${libs.join(' and ')}: operations per second (median of ${cpp.length} alternating slices)`);
    console.log('and the median per-slice ratio BigInt / library (above 1 means BigInt is faster).');
    let header = 'operation'.padEnd(16) + 'BigInt'.padStart(8);
    for (const lib of libs) header += lib.padStart(20) + 'ratio'.padStart(8);
    console.log(header);
    for (const op of OPS) {
        let line = op.padEnd(16) + fmt(median(cpp.map((c) => c[op])));
        for (const lib of libs) {
            const ratios = cpp.map((c, k) => c[op] / js[Math.min(k, js.length - 1)][lib][op]);
            line += fmt(median(js.map((x) => x[lib][op]))).padStart(20) + median(ratios).toFixed(2).padStart(8);
        }
        console.log(line);
    }
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'run') {
    const [prefix, poolFile, seconds] = args;
    const pool = JSON.parse(fs.readFileSync(poolFile, 'utf8'));
    const out = {};
    for (const name of ['break_infinity.js', 'break_eternity.js']) out[name] = runLibrary(load(prefix, name), pool, Number(seconds));
    out.sink = sink;
    console.log(JSON.stringify(out));
} else if (mode === 'report') {
    const split = args.indexOf('--');
    report(args.slice(0, split), args.slice(split + 1));
} else {
    console.error('usage: bigint_vs_break.js run <npm prefix> <pool.json> <seconds> | report <cpp...> -- <js...>');
    process.exit(2);
}
