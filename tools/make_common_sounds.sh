#!/usr/bin/env bash
# Makes the shared sounds of game/common/sounds with sox and espeak-ng.
# Effects: mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/game/common/sounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
wav="-r 44100 -c 1 -b 16"

# A soft wooden click for picking things up.
sox -q -n $wav "$out/click.wav" synth 0.06 sine 1400 fade 0 0.06 0.05 gain -n -3
# A two-note chime when something lands where it belongs.
sox -q -n $wav "$tmp/c1.wav" synth 0.18 pluck E5 fade 0 0.18 0.12
sox -q -n $wav "$tmp/c2.wav" synth 0.45 pluck B5 fade 0 0.45 0.35
sox -q "$tmp/c1.wav" "$tmp/c2.wav" $wav "$out/complete.wav" gain -n -3
# A little rising fanfare for the end of a station.
for n in C5 E5 G5; do sox -q -n $wav "$tmp/f_$n.wav" synth 0.16 square $n fade 0 0.16 0.05 gain -12; done
sox -q -n $wav "$tmp/f_end.wav" synth 0.6 square C6 fade 0 0.6 0.4 gain -12
sox -q "$tmp/f_C5.wav" "$tmp/f_E5.wav" "$tmp/f_G5.wav" "$tmp/f_end.wav" $wav "$out/fanfare.wav" reverb 30 gain -n -3
# Spoken cheers in a bright voice with a pitch lift and a little room.
cheer() {
  espeak-ng -v en+f4 -p 70 -s 140 -w "$tmp/$1.wav" "$2"
  sox -q "$tmp/$1.wav" $wav "$out/cheer-$1.wav" pitch 200 reverb 20 \
    silence 1 0.02 -45d reverse silence 1 0.02 -45d reverse gain -n -3
}
cheer yay "Yay!"
cheer welldone "Well done!"
cheer awesome "Awesome!"
cheer greatjob "Great job!"
