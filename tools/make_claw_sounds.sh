#!/usr/bin/env bash
# Makes the claw machine's sounds in game/stations/claw/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops fade in and out at matching levels.
source "$(dirname "$0")/sound_room.sh" stations/claw

# The jaws: a short servo whirr that ends in a light clack.
sox -q -n $wav "$tmp/whirr.wav" synth 0.4 sawtooth 300-520 lowpass 1500 tremolo 40 50 fade 0 0.4 0.1 gain -10
sox -q -n $wav "$tmp/clack.wav" synth 0.06 pluck A5 fade 0 0.06 0.05
sox -q "$tmp/whirr.wav" "$tmp/clack.wav" $wav "$out/claw.wav" gain -n -3
# A potato landing in the bin: a soft hollow thump and a little rattle.
sox -q -n $wav "$tmp/thump.wav" synth 0.25 sine 140-60 fade 0 0.25 0.2
sox -q -n $wav "$tmp/rattle.wav" synth 0.2 brownnoise lowpass 1200 tremolo 25 80 fade 0 0.2 0.15 gain -6
sox -q -m "$tmp/thump.wav" "$tmp/rattle.wav" $wav "$out/dustbin.wav" gain -n -3
# The belts running: a soft rolling rumble. Looped.
sox -q -n $wav "$out/conveyor.wav" synth 2.0 brownnoise lowpass 400 tremolo 8 50 \
  fade q 0.05 2.0 0.05 gain -n -3
# The machine's hum, a little higher than the washing line's. Looped.
sox -q -n $wav "$out/machine.wav" synth 2.0 sine 130 sine 195 sine 260 tremolo 3 25 \
  fade q 0.05 2.0 0.05 gain -n -3
