#!/usr/bin/env bash
# What the window costs a family's machine: the game and a bare SDL2 window take turns
# under Xvfb, several rounds; this prints the medians of first paint, resident memory and
# threads after SETTLE seconds, CPU and frames shown over the next SPAN seconds, the path
# each row drew on, and the ratios to the bare window on the same path and screen.
#
# The bare window draws the way the game draws (bare_window.c): on the window's surface
# with SDL's software renderer, or with the GPU's OpenGL renderer when the game took that,
# its whole picture 60 times a second by the clock.
#
#   bench/window.sh [GAME_BINARY [EARLIER_BINARY]]   (default build/release/app/spudworks)
#   ROUNDS=5 SCREEN=1280x800 SIZES="1280x800 1920x1200 2560x1600" SETTLE=8 SPAN=8 bench/window.sh
# Rows: the menu, a first launch (its pop-up standing still), an idle station (the
# hint's hand moving), the final scene and the menu with --renderer software, in a window
# on a SCREEN display; then the menu full screen on a display of each of SIZES. An
# earlier build of the game, when given, takes its turns too ("before:" rows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
game=${1:-$root/build/release/app/spudworks}
earlier=${2:-}
rounds=${ROUNDS:-5}
screen=${SCREEN:-1280x800}
sizes=${SIZES:-1280x800 1920x1200 2560x1600}
settle=${SETTLE:-8}
span=${SPAN:-8}

[ -x "$game" ] || { echo "window.sh: no game at $game (build it first)" >&2; exit 2; }
command -v Xvfb >/dev/null || "$root/scripts/bootstrap" --bench

work=$(mktemp -d)
xvfb_pids=()
cleanup() {
  for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/bare" "$here/window/bare_window.c" $(pkg-config --cflags --libs sdl2)
cc -O2 -shared -fPIC -o "$work/first_paint.so" "$here/window/first_paint.c" -ldl

# One X server for each shape of screen, named by it.
declare -A display
for s in $screen $sizes; do
  [ -n "${display[$s]:-}" ] && continue
  d=:$((90 + RANDOM % 400))
  Xvfb "$d" -screen 0 "${s}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pids+=($!)
  display[$s]=$d
done
sleep 1

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
presents() { od -An -t u8 "$work/paint.presents" 2>/dev/null | tr -d ' ' || echo 0; }

# The path a run drew on, from its log: the renderer, and whether it redrew only what
# changed; "+GL" when OpenGL libraries were loaded into it.
path=""
# Runs one program on the display of screen $2 for settle + span seconds; appends
# "name path paint_ms rss_mb threads cpu_pct fps" to the results.
measure() {
  local name=$1 on=$2
  shift 2
  rm -f "$work/paint" "$work/paint.presents"
  local t0
  t0=$(date +%s%N)
  DISPLAY=${display[$on]} FIRST_PAINT_FILE="$work/paint" LD_PRELOAD="$work/first_paint.so" \
    "$@" >"$work/log" 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "window.sh: $name ended before it was measured: $(tail -1 "$work/log")" >&2
    wait "$pid" 2>/dev/null || true
    return 0
  fi
  local rss threads c0 c1 f0 f1 gl=""
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
  grep -qE 'libGL|libEGL|gallium|llvmpipe|swrast' "/proc/$pid/maps" && gl="+GL"
  c0=$(cpu_ticks "$pid")
  f0=$(presents)
  sleep "$span"
  c1=$(cpu_ticks "$pid")
  f1=$(presents)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local paint=nan
  [ -s "$work/paint" ] && paint=$(( ($(cat "$work/paint") - t0) / 1000000 ))
  local used
  used=$(sed -n 's/.*renderer: \([a-z0-9]*\).*/\1/p' "$work/log" | head -1)
  grep -q "redrawing what changed" "$work/log" && used="$used+changed"
  path="${used:-?}$gl"
  echo "$name@$on $path $paint $((rss / 1024)) $threads" \
    "$(awk -v d=$((c1 - c0)) -v t="$tick" -v s="$span" 'BEGIN {printf "%.1f", 100 * d / t / s}')" \
    "$(awk -v d=$((${f1:-0} - ${f0:-0})) -v s="$span" 'BEGIN {printf "%.1f", d / s}')" >>"$work/results"
}

# The bare window on the path the game's last row took.
bare() {
  local how=software
  case "$path" in software*) ;; *) how=opengl ;; esac
  measure "bare/$how${2:+/fullscreen}" "$1" "$work/bare" "$how" ${2:+fullscreen}
}

# A player who has answered the first-launch questions.
prefs() { echo '{"ConsentSet": 1, "Consent": 1}' >"$work/$1.json"; }
for ((r = 1; r <= rounds; ++r)); do
  echo "round $r of $rounds ($(uptime | sed 's/.*load/load/'))" >&2
  for which in "" ${earlier:+before:}; do
    bin=$game
    [ -n "$which" ] && bin=$earlier
    prefs menu
    measure "${which}menu" "$screen" "$bin" --scene "1. MainMenu Scene" --log debug --prefs "$work/menu.json"
    [ -z "$which" ] && bare "$screen"
    rm -f "$work/first.json"
    measure "${which}first-launch" "$screen" "$bin" --log debug --prefs "$work/first.json"
    prefs station
    measure "${which}idle-station" "$screen" "$bin" --scene "6. PeelingPotatoesScene" --log debug \
      --prefs "$work/station.json"
    prefs final
    measure "${which}final" "$screen" "$bin" --scene "12. Final Scene" --log debug --prefs "$work/final.json"
    prefs menu
    measure "${which}menu--renderer-software" "$screen" "$bin" --scene "1. MainMenu Scene" --renderer software \
      --log debug --prefs "$work/menu.json"
    for s in $sizes; do
      prefs menu
      measure "${which}menu/fullscreen" "$s" "$bin" --scene "1. MainMenu Scene" --fullscreen --log debug \
        --prefs "$work/menu.json"
      [ -z "$which" ] && bare "$s" fullscreen
    done
  done
done

echo "Xvfb, $rounds rounds of ${settle}+${span} s, medians; load at the end: $(uptime | sed 's/.*load/load/')"
echo "Ratios to the bare window on the same path (renderer; +changed: only what changed is"
echo "redrawn; +GL: OpenGL libraries loaded) and the same screen."
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    k = $1; path[k] = $2; paint[k] = paint[k] " " $3; rss[k] = rss[k] " " $4; thr[k] = thr[k] " " $5
    cpu[k] = cpu[k] " " $6; fps[k] = fps[k] " " $7
    if (!(k in seen)) { seen[k] = 1; order[++n] = k }
  }
  END {
    printf "%-40s %-20s %8s %6s %4s %6s %5s   %s\n", "", "path", "paint ms", "RSS MB", "thr", "CPU %", "fps",
           "vs bare: paint / RSS / CPU"
    for (i = 1; i <= n; ++i) {
      k = order[i]; P[k] = median(paint[k]); R[k] = median(rss[k]); T[k] = median(thr[k]); C[k] = median(cpu[k])
      F[k] = median(fps[k])
    }
    for (i = 1; i <= n; ++i) {
      k = order[i]
      line = sprintf("%-40s %-20s %8.0f %6.0f %4d %6.1f %5.1f", k, path[k], P[k], R[k], T[k], C[k], F[k])
      split(k, at, "@"); how = path[k] ~ /^software/ ? "software" : "opengl"
      b = "bare/" how (k ~ /fullscreen/ ? "/fullscreen" : "") "@" at[2]
      if (k !~ /^bare/ && (b in P) && P[b] > 0)
        line = line sprintf("   %.2fx / %+.0f MB / %.2fx", P[k] / P[b], R[k] - R[b], C[b] > 0 ? C[k] / C[b] : 0)
      print line
    }
  }' "$work/results"
