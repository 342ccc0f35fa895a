#!/bin/sh
# Frame time of each menu page in the windowed game: every script opens the
# menu, goes to one page and stays there for 10 s of fixed frames, while
# --bench-frames times every drawn frame. Usage: bench/menu/run.sh [BINARY] [WxH]
# (run it under `taskset -c 0,1` for the two-core figures).
here=$(dirname "$0")
binary=${1:-build/release/app/roadflick}
size=${2:-1280x720}
data=$(mktemp -d)
for page in main garage modes roads levels quit; do
  echo "== $page"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$binary" --windowed --size "$size" --data-dir "$data/$page" --scene MainMenu \
    --script "$here/$page.rfs" --bench-frames 1 | grep -E "^frame time|^frames:|^shown|^scene load|^last frame"
done
rm -rf "$data"
