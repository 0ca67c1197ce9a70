#!/usr/bin/env bash
# Makes the truck loading station's sounds in game/stations/truck/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops cut to whole cycles.
source "$(dirname "$0")/sound_room.sh" stations/truck

# The conveyor bringing boxes: a low rumble with a roller tick four times a second.
sox -q -n $wav "$tmp/hum.wav" synth 1.0 sine 70 sine 140 remix 1,2 tremolo 4 30
sox -q -n $wav "$tmp/tick.wav" synth 0.015 square 1400 fade 0 0.015 0.012 gain -14
sox -q "$tmp/tick.wav" $wav "$tmp/tickpad.wav" pad 0 0.235
sox -q "$tmp/tickpad.wav" $wav "$tmp/ticks.wav" repeat 3
sox -q -m "$tmp/hum.wav" "$tmp/ticks.wav" $wav "$out/conveyer.wav" trim 0 1.0 norm -3
# A box landing in the truck: a cardboard thump and a bright two-note chime.
sox -q -n $wav "$tmp/thump.wav" synth 0.18 sine 150:60 fade 0 0.18 0.14
sox -q -n $wav "$tmp/ding1.wav" synth 0.18 sine 880 fade 0 0.18 0.14 gain -6
sox -q -n $wav "$tmp/ding2.wav" synth 0.4 sine 1320 fade 0 0.4 0.35 gain -6
sox -q "$tmp/thump.wav" "$tmp/ding1.wav" "$tmp/ding2.wav" $wav "$out/box-in.wav" norm -3
