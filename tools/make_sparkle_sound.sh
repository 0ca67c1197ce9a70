#!/usr/bin/env bash
# Makes game/common/sounds/sparkle.wav: three quick rising bell blips with a little
# reverb, for the sparkle burst. Needs sox.
set -euo pipefail
out="$(dirname "$0")/../game/common/sounds/sparkle.wav"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
i=0
for f in 1568 2093 2637; do
  sox -n -r 44100 -c 1 "$tmp/n$i.wav" synth 0.09 sine "$f" sine "$((f * 2))" remix 1-2 fade q 0.005 0.09 0.07 pad 0 0.01
  i=$((i + 1))
done
sox "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/seq.wav"
sox "$tmp/seq.wav" -r 44100 -c 1 -b 16 "$out" gain -6 reverb 30 50 60 pad 0 0.3 trim 0 0.6 fade q 0 0.6 0.2 norm -3
