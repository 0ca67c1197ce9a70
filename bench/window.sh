#!/usr/bin/env bash
# What the window costs a family's machine: the game and a bare SDL2 window (built here,
# clearing and presenting at 60 fps) take turns under Xvfb, several rounds, and for each
# this prints the median first paint, resident memory at 10 s and CPU over 10-20 s, with
# the ratios to the bare window in the same renderer.
#
#   bench/window.sh [GAME_BINARY [EARLIER_BINARY]]   (default build/release/app/spudworks)
#   ROUNDS=5 SCREEN=1280x800 SETTLE=10 SPAN=10 bench/window.sh
# An earlier build of the game, when given, takes its turns too ("before:" rows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${1:-$root/build/release/app/spudworks}
earlier=${2:-}
rounds=${ROUNDS:-5}
screen=${SCREEN:-1280x800}
settle=${SETTLE:-10}
span=${SPAN:-10}

[ -x "$game" ] || { echo "window.sh: no game at $game (build it first)" >&2; exit 2; }
if ! command -v Xvfb >/dev/null; then
  echo "window.sh: installing xvfb" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -qq xvfb >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/bare" "$here/window/bare_window.c" $(pkg-config --cflags --libs sdl2)
cc -O2 -shared -fPIC -o "$work/first_paint.so" "$here/window/first_paint.c" -ldl

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
presents() { od -An -t u8 "$work/paint.presents" 2>/dev/null | tr -d ' ' || echo 0; }

# Runs one program for settle + span seconds; appends "name paint_ms rss_mb cpu_pct fps".
measure() {
  local name=$1 driver=$2
  shift 2
  rm -f "$work/paint" "$work/paint.presents"
  local t0
  t0=$(date +%s%N)
  env ${driver:+SDL_RENDER_DRIVER=$driver} FIRST_PAINT_FILE="$work/paint" LD_PRELOAD="$work/first_paint.so" \
    "$@" >/dev/null 2>"$work/log" &
  local pid=$!
  sleep "$settle"
  local rss c0 c1 f0 f1
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  c0=$(cpu_ticks "$pid")
  f0=$(presents)
  sleep "$span"
  c1=$(cpu_ticks "$pid")
  f1=$(presents)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local paint=nan
  [ -s "$work/paint" ] && paint=$(( ($(cat "$work/paint") - t0) / 1000000 ))
  # The renderer the game chose, for the bare window to compare with.
  local used
  used=$(sed -n 's/.*renderer: \([a-z0-9]*\).*/\1/p' "$work/log" | head -1)
  [ "${name#*/}" = chosen ] && name="$name(${used:-?})"
  echo "$name $paint $((rss / 1024)) $(awk -v d=$((c1 - c0)) -v t="$tick" -v s="$span" 'BEGIN {printf "%.1f", 100 * d / t / s}') $(awk -v d=$((${f1:-0} - ${f0:-0})) -v s="$span" 'BEGIN {printf "%.1f", d / s}')" \
    >>"$work/results"
}

menu=(--scene "1. MainMenu Scene" --log debug)
for ((r = 1; r <= rounds; ++r)); do
  echo "round $r of $rounds" >&2
  measure "bare/opengl" opengl "$work/bare"
  measure "bare/software" software "$work/bare"
  for which in "" ${earlier:+before:}; do
    bin=$game
    [ -n "$which" ] && bin=$earlier
    # The main menu of a player who has answered the first-launch questions.
    echo '{"ConsentSet": 1, "Consent": 1}' >"$work/menu.json"
    measure "${which}menu/opengl" opengl "$bin" "${menu[@]}" --prefs "$work/menu.json"
    measure "${which}menu/software" software "$bin" "${menu[@]}" --prefs "$work/menu.json"
    measure "${which}menu/chosen" "" "$bin" "${menu[@]}" --prefs "$work/menu.json"
    # A first launch: the game from its start, its first pop-up standing still.
    rm -f "$work/first.json"
    measure "${which}first-launch/chosen" "" "$bin" --log debug --prefs "$work/first.json"
  done
done

echo "Xvfb $screen, $rounds rounds, medians; ratios to the bare window in the same renderer"
echo "(\"chosen\": the renderer the game picks by itself, named in brackets)."
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { paint[$1] = paint[$1] " " $2; rss[$1] = rss[$1] " " $3; cpu[$1] = cpu[$1] " " $4; fps[$1] = fps[$1] " " $5; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    printf "%-30s %9s %7s %7s %6s   %s\n", "", "paint ms", "RSS MB", "CPU %", "fps", "ratios paint / RSS+MB / CPU"
    for (i = 1; i <= n; ++i) { k = order[i]; P[k] = median(paint[k]); R[k] = median(rss[k]); C[k] = median(cpu[k]); F[k] = median(fps[k]) }
    for (i = 1; i <= n; ++i) {
      k = order[i]; line = sprintf("%-30s %9.0f %7.0f %7.1f %6.1f", k, P[k], R[k], C[k], F[k])
      split(k, part, "/"); sub(/^chosen\(/, "", part[2]); sub(/\)$/, "", part[2]); b = "bare/" part[2]
      if (part[1] != "bare" && (b in P) && P[b] > 0)
        line = line sprintf("   %.2fx / %+.0f MB / %.2fx", P[k] / P[b], R[k] - R[b], C[b] > 0 ? C[k] / C[b] : 0)
      print line
    }
  }' "$work/results"
