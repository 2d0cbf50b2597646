#!/usr/bin/env bash
# Runs the horde workload in this engine (bench/horde.cpp) and in the Godot peer
# (../shared/peers/godot, which needs `apt-get install godot3-server`) for the same sizes, and
# prints both costs per frame and their ratio. Ours is the median of three runs (a shared
# machine's noise moves single runs by a third); the peer runs once, as its own script does.
# Then the same pair with both pinned to one core (taskset -c CORE), taken three times in turn
# (ours a median of three each time) and each side's median shown, and our N = 10 000 alone
# (the peer would take far too long there) with the peak memory of that run.
# The peer runs from a temporary copy of its folder: its script writes logs and Godot's own
# files beside itself, and the folder it comes from is left as it is.
# Usage: bench/horde_vs_godot.sh [PEER_DIR]   (run from the repository root after `make build`)
#        CORE=K picks the core of the one-core pair (default 1).
set -euo pipefail

peer=${1:-../shared/peers/godot}
core=${CORE:-1}
ours=build/release/bench/bench_horde
[ -x "$ours" ] || { echo "horde_vs_godot: $ours is missing; run 'make build' first" >&2; exit 2; }
[ -x "$peer/run.sh" ] || { echo "horde_vs_godot: no peer at $peer" >&2; exit 2; }
command -v godot3-server >/dev/null || { echo "horde_vs_godot: godot3-server is missing (apt-get install godot3-server)" >&2; exit 2; }
command -v taskset >/dev/null || { echo "horde_vs_godot: taskset is missing (util-linux)" >&2; exit 2; }

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -a "$peer"/. "$copy"/
chmod -R u+w "$copy"
# Its baked mesh can read as a hair older than the geometry it was baked from, and its script
# would then bake again in the headless editor before every run: it is the mesh to use.
[ -s "$copy/project/navmesh.tres" ] && touch "$copy/project/navmesh.tres"

# Stops the table with what went wrong: a row with a missing figure would pass for a measurement.
fail() {
  echo "horde_vs_godot: $1" >&2
  cat "$2" >&2
  exit 1
}

# A field of a result line as a plain number. Google Benchmark writes its counters with a
# metric suffix (k, M and G above a thousand; m, u and n below one, so 0.0083 ms reads
# "8.3m"); the peer writes plain numbers.
field() {
  sed -n "s/.*[ ]$1=\([0-9.eE+-]*[kMGmun]\{0,1\}\).*/\1/p" | head -1 | awk '{
    n = $0; s = substr(n, length(n)); f = 1
    if (s ~ /[kMGmun]/) {
      n = substr(n, 1, length(n) - 1)
      f = s == "k" ? 1e3 : s == "M" ? 1e6 : s == "G" ? 1e9 : s == "m" ? 1e-3 : s == "u" ? 1e-6 : 1e-9
    }
    printf "%.6g\n", n * f
  }'
}

# Our median line for N, FRAMES; the rest of the arguments go before the program (taskset).
ourMedian() {
  local n=$1 frames=$2
  shift 2
  local out
  out=$("$@" "$ours" --benchmark_filter="HordeChase/N:$n/frames:$frames/iterations:1\$" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>"$copy/ours.err") || fail "our run of N = $n, $frames frames failed:" "$copy/ours.err"
  grep _median <<<"$out" || fail "our run of N = $n, $frames frames gave no median" /dev/null
}

# The peer's RESULT line for N, FRAMES, after the same prefix.
peerResult() {
  local n=$1 frames=$2
  shift 2
  local out
  out=$("$@" "$copy/run.sh" "$n" "$frames" 2>"$copy/peer.err") || fail "the peer's run of N = $n, $frames frames failed:" "$copy/peer.err"
  grep '^RESULT' <<<"$out" || fail "the peer's run of N = $n, $frames frames gave no RESULT" "$copy/peer.err"
}

row() {
  local n=$1 frames=$2 mine=$3 theirs=$4
  local ratio
  ratio=$(awk -v a="$mine" -v b="$theirs" 'BEGIN { if (a > 0 && b > 0) printf "%.1fx", b / a; else print "-" }')
  printf '%6s %7s %14s %14s %9s\n' "$n" "$frames" "$mine" "$theirs" "$ratio"
}

header() { printf '%6s %7s %14s %14s %9s\n' N frames "ours ms/frame" "peer ms/frame" "ratio"; }

# A pair, both run after the same prefix (nothing, or taskset).
pair() {
  local n=$1 frames=$2
  shift 2
  local mine theirs
  mine=$(ourMedian "$n" "$frames" "$@" | field ms_per_frame)
  theirs=$(peerResult "$n" "$frames" "$@" | field ms_per_frame)
  row "$n" "$frames" "$mine" "$theirs"
}

echo "all cores"
header
for run in "10 600" "100 600" "500 600" "1000 600" "2000 600" "100 3000" "500 3000" "1000 3000"; do
  read -r n frames <<<"$run"
  pair "$n" "$frames"
done

# The middle one of three figures.
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }

# A pair taken three times, ours and the peer in turn, each side's middle figure: a core's
# speed drifts over the minute the peer takes, and so both meet the same drift.
alternatedPair() {
  local n=$1 frames=$2
  shift 2
  local mine=() theirs=()
  for _ in 1 2 3; do
    mine+=("$(ourMedian "$n" "$frames" "$@" | field ms_per_frame)")
    theirs+=("$(peerResult "$n" "$frames" "$@" | field ms_per_frame)")
  done
  echo "  runs: ours ${mine[*]}, peer ${theirs[*]}"
  row "$n" "$frames" "$(median "${mine[@]}")" "$(median "${theirs[@]}")"
}

echo
echo "one core (both pinned: taskset -c $core; three turns each)"
header
alternatedPair 1000 600 taskset -c "$core"

echo
echo "all cores, ours only (the peer at N = 10 000 would take far too long)"
header
big=$(ourMedian 10000 600)
row 10000 600 "$(field ms_per_frame <<<"$big")" "-"
echo "peak memory of our N = 10 000 run: $(field peak_mb <<<"$big") MB"
