#!/usr/bin/env bash
# Makes the cutting station's sounds in game/stations/cutting/sounds with sox.
# Effects: mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops cut to whole cycles.
source "$(dirname "$0")/sound_room.sh" stations/cutting

# The crank's gears: a ratchet tick eight times a second over a soft chopping swish.
sox -q -n $wav "$tmp/tick.wav" synth 0.02 square 2200 fade 0 0.02 0.018 gain -6
sox -q "$tmp/tick.wav" $wav "$tmp/tickpad.wav" pad 0 0.105
sox -q "$tmp/tickpad.wav" $wav "$tmp/ticks.wav" repeat 7
sox -q -n $wav "$tmp/swish.wav" synth 1.0 pinknoise band 1800 900 tremolo 2 70 gain -12
sox -q -m "$tmp/ticks.wav" "$tmp/swish.wav" $wav "$out/gears.wav" trim 0 1.0 norm -3
# The conveyor's hum, as long as it runs.
sox -q -n $wav "$tmp/hum.wav" synth 1.0 sine 80 sine 160 sine 240 remix 1,2,3 tremolo 2 25
sox -q -n $wav "$tmp/rattle.wav" synth 1.0 brownnoise lowpass 450 gain -18
sox -q -m "$tmp/hum.wav" "$tmp/rattle.wav" $wav "$out/conveyer.wav" norm -3
# A potato sliding into the cutter: a falling slide whistle and a plop.
sox -q -n $wav "$tmp/slide.wav" synth 0.35 sine 900:300 fade 0 0.35 0.1 gain -4
sox -q -n $wav "$tmp/plop.wav" synth 0.15 sine 220:110 fade 0 0.15 0.12
sox -q "$tmp/slide.wav" "$tmp/plop.wav" $wav "$out/potato-in.wav" norm -3
# A chips piece coming out of the cutter: a crisp snip over a short knock.
sox -q -n $wav "$tmp/snip.wav" synth 0.05 whitenoise highpass 2500 fade 0 0.05 0.045
sox -q -n $wav "$tmp/knock.wav" synth 0.14 sine 520:200 fade 0 0.14 0.12 gain -3
sox -q -m "$tmp/snip.wav" "$tmp/knock.wav" $wav "$out/chop.wav" norm -3
