#!/usr/bin/env bash
# Runs the horde workload in this engine (bench/horde.cpp) and in the Godot peer
# (../shared/peers/godot, which needs `apt-get install godot3-server`) for the same sizes, and
# prints both costs per frame and their ratio. Ours is the median of three runs (a shared
# machine's noise moves single runs by a third); the peer runs once, as its own script does.
# Usage: bench/horde_vs_godot.sh [PEER_DIR]   (run from the repository root after `make build`)
set -euo pipefail

peer=${1:-../shared/peers/godot}
ours=build/release/bench/bench_horde
[ -x "$ours" ] || { echo "horde_vs_godot: $ours is missing; run 'make build' first" >&2; exit 2; }
[ -x "$peer/run.sh" ] || { echo "horde_vs_godot: no peer at $peer" >&2; exit 2; }
command -v godot3-server >/dev/null || { echo "horde_vs_godot: godot3-server is missing (apt-get install godot3-server)" >&2; exit 2; }

field() { sed -n "s/.*[ ]$1=\([0-9.k]*\).*/\1/p" | head -1 | sed 's/k$/e3/'; }

printf '%6s %7s %14s %14s %9s\n' N frames "ours ms/frame" "peer ms/frame" "ratio"
for run in "10 600" "100 600" "500 600" "1000 600" "2000 600" "100 3000" "500 3000" "1000 3000"; do
  read -r n frames <<<"$run"
  mine=$("$ours" --benchmark_filter="HordeChase/N:$n/frames:$frames/iterations:1\$" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep _median | field ms_per_frame)
  theirs=$("$peer/run.sh" "$n" "$frames" 2>/dev/null | grep '^RESULT' | field ms_per_frame)
  ratio=$(awk -v a="$mine" -v b="$theirs" 'BEGIN { if (a > 0) printf "%.1fx", b / a; else print "-" }')
  printf '%6s %7s %14s %14s %9s\n' "$n" "$frames" "$mine" "$theirs" "$ratio"
done
