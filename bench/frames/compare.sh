#!/bin/sh
# Frame times of two builds of the windowed game, run alternately so both see
# the same machine: the busiest race (fuel, city, level 30, 30 cars, autopilot,
# HUD), its start, the same race driven on to where its traffic is in view
# (fixed frames, seed 3: both builds draw the same frames), the main menu, the
# garage and the change from the menu into a race. Prints one line per run and
# a table of medians per case at the end.
#   bench/frames/compare.sh BEFORE_BIN AFTER_BIN [CORES] [ROUNDS]
# CORES (e.g. 0,1) pins every run with taskset; empty runs on all cores.
# Size and drivers: SIZE=1280x720, SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 BEFORE_BIN AFTER_BIN [CORES] [ROUNDS]" >&2
  exit 2
fi
before=$1
after=$2
cores=${3:-}
rounds=${4:-3}
size=${SIZE:-1280x720}
here=$(cd "$(dirname "$0")" && pwd)
menu=$here/../menu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/config/roadflick"
printf '[traffic]\nmaxActiveCars = 30\ntrafficRateValue = 20.0\n' >"$work/config/roadflick/roadflick.toml"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

pin() { if [ -n "$cores" ]; then taskset -c "$cores" "$@"; else "$@"; fi; }

# run LABEL CASE BINARY ARGS...: one run, its figures on one line in $work/results.
run() {
  label=$1 case=$2 bin=$3
  shift 3
  data=$work/data.$$
  rm -rf "$data"
  out=$work/out
  XDG_CONFIG_HOME=$work/config pin /usr/bin/time -f 'peak %M KB' "$bin" --data-dir "$data" --size "$size" "$@" \
    >"$out" 2>"$work/err" || true
  line=$(grep '^frame time' "$out" | sed 's/^frame time: //')
  peak=$(grep '^peak' "$work/err" | tail -1)
  shown=$(grep '^frames: ' "$out" | grep -v ' start (' | sed 's/^frames: //' | tr '\n' ';')
  echo "$case $label: $line; $peak; $shown" | tee -a "$work/results"
}

for round in $(seq "$rounds"); do
  echo "== round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  for pair in "before $before" "after $after"; do
    set -- $pair
    label=$1 bin=$2
    run "$label" race "$bin" --race fuel:city:30:0 --autopilot --bench-frames 1500
    run "$label" race-start "$bin" --race fuel:city:30:0 --autopilot --bench-frames 300
    run "$label" race-traffic "$bin" --race fuel:city:30:0 --autopilot --seed 3 --windowed \
      --script "$here/race-traffic.rfs" --bench-frames 1
    run "$label" menu "$bin" --windowed --scene MainMenu --script "$menu/main.rfs" --bench-frames 1
    run "$label" garage "$bin" --windowed --scene MainMenu --script "$menu/garage.rfs" --bench-frames 1
    run "$label" menu-to-race "$bin" --windowed --scene MainMenu --script "$here/menu-to-race.rfs" --bench-frames 1
  done
done

echo
echo "== medians over $rounds rounds (ms; peak in MB); cores: ${cores:-all}; $(date -u '+%Y-%m-%d %H:%M UTC')"
printf '%-13s %-7s %7s %7s %7s %8s %7s %8s\n' case build median p95 p99 worst over% peak
for case in race race-start race-traffic menu garage menu-to-race; do
  for label in before after; do
    grep "^$case $label:" "$work/results" | awk -v c="$case" -v l="$label" '
      function med(a, n,   i, j, t) {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      {
        n++
        split($0, part, ";")
        nf = split(part[1], f, " ")
        for (k = 1; k < nf; k++) {
          if (f[k] == "median") m[n] = f[k + 1]
          if (f[k] == "p95") p95[n] = f[k + 1]
          if (f[k] == "p99") p99[n] = f[k + 1]
          if (f[k] == "worst") w[n] = f[k + 1]
          if (f[k] == "over") o[n] = f[k + 3]
        }
        split(part[2], pk_, " ")
        pk[n] = pk_[2] / 1000
      }
      END { if (n) printf "%-13s %-7s %7.2f %7.2f %7.2f %8.2f %7.1f %8.1f\n", c, l, med(m, n), med(p95, n), med(p99, n), med(w, n), med(o, n), med(pk, n) }'
  done
done
echo "(worst and over% include the start-up frame; the after build also prints, per run, the worst"
echo " shown frame and the count over 16.7 ms by scene, its start, scene changes and covered frames)"
