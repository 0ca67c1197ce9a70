#!/usr/bin/env bash
# Makes the shared sounds of game/common/sounds with sox and espeak-ng (Debian's packages):
# a click, a "complete" chime, an end fanfare, four spoken cheers and the background music
# loop. Effects are mono 44.1 kHz WAV under 1.5 s with peaks at -3 dBFS; the music is a
# seamless OGG loop at a low level. Run it again after changing it: ./tools/make_common_sounds.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=game/common/sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
fmt=(-r 44100 -c 1 -b 16)

# A soft wooden "tock": a falling sine with a quick decay.
sox -r 44100 -n "${fmt[@]}" "$out/click.wav" synth 0.09 sine 1400-500 fade q 0.002 0.09 0.07 norm -3

# Two bell notes a fifth apart, the second ringing out.
sox -r 44100 -n "${fmt[@]}" "$tmp/c1.wav" synth 0.9 sine 1046.5 sine 2093 remix 1,2 fade q 0.005 0.9 0.85 vol 0.6
sox -r 44100 -n "${fmt[@]}" "$tmp/c2.wav" synth 0.9 sine 1568 sine 3136 remix 1,2 fade q 0.005 0.9 0.85 vol 0.6
sox "$tmp/c2.wav" "$tmp/c2d.wav" pad 0.16
sox -m "$tmp/c1.wav" "$tmp/c2d.wav" "${fmt[@]}" "$out/complete.wav" trim 0 1.05 fade q 0 1.05 0.2 norm -3

# A rising C major arpeggio into a held chord, with a little room.
notes=(523.25 659.25 783.99 1046.5)
parts=()
for i in "${!notes[@]}"; do
  sox -r 44100 -n "${fmt[@]}" "$tmp/f$i.wav" synth 0.16 triangle "${notes[$i]}" square "${notes[$i]}" remix 1v0.8,2v0.2 fade q 0.005 0.16 0.05
  parts+=("$tmp/f$i.wav")
done
sox "${parts[@]}" "$tmp/run.wav"
sox -r 44100 -n "${fmt[@]}" "$tmp/chord.wav" synth 0.8 triangle 523.25 triangle 659.25 triangle 783.99 triangle 1046.5 \
    remix 1,2,3,4 fade q 0.01 0.8 0.5
sox "$tmp/run.wav" "$tmp/chord.wav" "$tmp/fan.wav"
sox "$tmp/fan.wav" "${fmt[@]}" "$out/fanfare.wav" gain -6 reverb 25 50 40 channels 1 fade q 0 1.44 0.25 norm -3

# Cheers in a bright voice, lifted a little and given a touch of reverb.
cheer() {
  espeak-ng -v en+f4 -p 70 -s 140 -w "$tmp/$1.raw.wav" "$2"
  sox "$tmp/$1.raw.wav" "${fmt[@]}" "$tmp/$1.wav" gain -10 pitch 250 tempo 1.05 reverb 20 40 30 channels 1 \
      silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  sox "$tmp/$1.wav" "$out/cheer-$1.wav" norm -3
}
cheer yay "Yay!"
cheer welldone "Well done!"
cheer awesome "Awesome!"
cheer greatjob "Great job!"

# Music: 12 bars at 120 bpm (24 s) of C G Am F with a plucked tune, a bass and soft
# chords. Every note dies away inside its own bar, so the loop joins without a seam.
beat=0.5
note() {  # file seconds kind freq level
  sox -r 44100 -n "${fmt[@]}" "$1" synth "$2" "$3" "$4" fade q 0.005 "$2" "$(echo "$2 * 0.7" | bc -l)" vol "$5"
}
declare -A freq=([C3]=130.81 [D3]=146.83 [E3]=164.81 [F3]=174.61 [G3]=196.00 [A3]=220.00 [B3]=246.94
                 [C4]=261.63 [D4]=293.66 [E4]=329.63 [F4]=349.23 [G4]=392.00 [A4]=440.00 [B4]=493.88
                 [C5]=523.25 [D5]=587.33 [E5]=659.25 [F5]=698.46 [G5]=783.99 [A5]=880.00)
chords=(C G A F C G A F F G C C)
declare -A root=([C]=C3 [G]=G3 [A]=A3 [F]=F3)
declare -A triad=([C]="C4 E4 G4" [G]="B3 D4 G4" [A]="A3 C4 E4" [F]="A3 C4 F4")
tune=(E5 G5 C5 G5  D5 G5 B4 D5  C5 E5 A4 E5  C5 F5 A4 C5
      E5 D5 C5 E5  G5 F5 D5 B4  A4 C5 E5 C5  A4 C5 F5 A5
      F5 E5 D5 C5  D5 E5 F5 D5  E5 G5 C5 E5  C5 G4 C5 -)
melody=() bass=() pads=()
for b in "${!chords[@]}"; do
  c=${chords[$b]}
  for k in 0 1 2 3; do
    n=${tune[$((b * 4 + k))]}
    f="$tmp/m$b-$k.wav"
    if [ "$n" = "-" ]; then sox -r 44100 -n "${fmt[@]}" "$f" trim 0 $beat; else note "$f" $beat pluck "${freq[$n]}" 0.5; fi
    melody+=("$f")
  done
  note "$tmp/b$b.wav" 1.0 triangle "${freq[${root[$c]}]}" 0.7
  bass+=("$tmp/b$b.wav" "$tmp/b$b.wav")
  chord_parts=()
  for t in ${triad[$c]}; do chord_parts+=(sine "${freq[$t]}"); done
  sox -r 44100 -n "${fmt[@]}" "$tmp/p$b.wav" synth 2.0 "${chord_parts[@]}" remix 1,2,3 fade q 0.2 2.0 0.6 vol 0.25
  pads+=("$tmp/p$b.wav")
done
sox "${melody[@]}" "$tmp/melody.wav"
sox "${bass[@]}" "$tmp/bass.wav"
sox "${pads[@]}" "$tmp/pads.wav"
sox -m "$tmp/melody.wav" "$tmp/bass.wav" "$tmp/pads.wav" "$tmp/mix.wav"
# Low under the effects: peaks at -12 dBFS.
sox "$tmp/mix.wav" -r 44100 -c 1 -C 4 "$out/music-loop.ogg" trim 0 24 norm -12
echo "made: $(ls "$out" | tr '\n' ' ')"
