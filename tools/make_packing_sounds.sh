#!/usr/bin/env bash
# Makes the packing station's sounds in game/stations/packing/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops cut to whole cycles.
source "$(dirname "$0")/sound_room.sh" stations/packing

# A lever pulled: a wooden clack with a little spring.
sox -q -n $wav "$tmp/clack.wav" synth 0.06 square 520 fade 0 0.06 0.05
sox -q -n $wav "$tmp/spring.wav" synth 0.25 sine 700:1100 tremolo 30 60 fade 0 0.25 0.2 gain -8
sox -q -m "$tmp/clack.wav" "$tmp/spring.wav" $wav "$out/lever.wav" norm -3
# The sealing head moving: a soft motor whirr, as long as it moves.
sox -q -n $wav "$tmp/motor.wav" synth 1.0 sawtooth 110 sine 220 remix 1,2 lowpass 900 tremolo 8 30
sox -q "$tmp/motor.wav" $wav "$out/machine-lower.wav" norm -3
# The steam of the seal: a gentle hiss that swells and settles each half second.
sox -q -n $wav "$tmp/hiss.wav" synth 1.0 pinknoise highpass 1500 lowpass 6000 tremolo 2 40
sox -q "$tmp/hiss.wav" $wav "$out/steam.wav" norm -3
# The conveyor's hum, as long as it runs.
sox -q -n $wav "$tmp/hum.wav" synth 1.0 sine 90 sine 180 sine 270 remix 1,2,3 tremolo 3 25
sox -q -n $wav "$tmp/rattle.wav" synth 1.0 brownnoise lowpass 500 gain -18
sox -q -m "$tmp/hum.wav" "$tmp/rattle.wav" $wav "$out/conveyer.wav" norm -3
