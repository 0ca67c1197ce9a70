#!/usr/bin/env bash
# Makes the frying station's sounds in game/stations/frying/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; the loops hold whole cycles so they join.
source "$(dirname "$0")/sound_room.sh" stations/frying

# Oil bubbling: soft low blips that rise a little, spaced unevenly over a 2 s loop.
i=0
for spec in "0.05 220-420" "0.3 180-360" "0.12 260-500" "0.4 200-380" "0.2 240-460" "0.25 190-350"; do
  set -- $spec
  sox -q -n $wav "$tmp/b$i.wav" synth 0.09 sine "$2" fade q 0.01 0.09 0.06 pad "$1" 0 gain -6
  i=$((i + 1))
done
sox -q "$tmp"/b?.wav $wav "$tmp/bubbles.wav" gain -3
sox -q "$tmp/bubbles.wav" $wav "$tmp/bubbles2.wav" pad 0 2 trim 0 2
sox -q "$tmp/bubbles2.wav" "$tmp/bubbles2.wav" $wav "$tmp/bubbles4.wav"

# The fryer's loop: hot oil hissing in two bands that flutter at different rates, over the
# bubbling (4 s holds whole flutters and two bubbling rounds).
sox -q -n $wav "$tmp/s1.wav" synth 4 whitenoise gain -6 highpass 3000 tremolo 9 70
sox -q -n $wav "$tmp/s2.wav" synth 4 pinknoise band 1800 900 tremolo 5 60
sox -q -m "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/bubbles4.wav" $wav "$tmp/fry.wav"
sox -q "$tmp/fry.wav" $wav "$out/fry-sizzle.wav" gain -n -3

# The skimmer dips in: a metal tink over a short swish.
sox -q -n $wav "$tmp/tink.wav" synth 0.3 pluck A6 fade 0 0.3 0.25
sox -q -n $wav "$tmp/swish.wav" synth 0.35 pinknoise band 1200 800 fade q 0.05 0.35 0.25 gain -8
sox -q -m "$tmp/tink.wav" "$tmp/swish.wav" $wav "$out/spoon-scoop.wav" gain -n -3

# Chips pouring onto the belt: a patter of little taps.
i=0
for gap in 0 0.07 0.05 0.09 0.06 0.08 0.05 0.1; do
  sox -q -n $wav "$tmp/p$i.wav" synth 0.04 pinknoise band 2500 1500 fade 0 0.04 0.03 pad "$gap" 0
  i=$((i + 1))
done
sox -q "$tmp"/p?.wav $wav "$out/chips-pour.wav" fade 0 -0 0.15 gain -n -3

# Seasoning sprinkled from the shaker: a bright shake.
sox -q -n $wav "$out/flavour-sprinkle.wav" synth 0.9 whitenoise gain -6 highpass 6000 tremolo 14 80 fade q 0.05 0.9 0.3 gain -n -3

# The conveyor motor: a low hum with a slow throb (3 s holds whole cycles).
sox -q -n $wav "$tmp/h1.wav" synth 3 sawtooth 55 lowpass 400
sox -q -n $wav "$tmp/h2.wav" synth 3 sine 110 gain -6
sox -q -m "$tmp/h1.wav" "$tmp/h2.wav" $wav "$tmp/hum.wav" tremolo 2 20
sox -q "$tmp/hum.wav" $wav "$out/conveyor-hum.wav" gain -n -3
