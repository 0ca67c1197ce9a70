#!/usr/bin/env bash
# Makes the farm's sounds in game/stations/farm/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; effects under 1.5 s, loops seamless.
source "$(dirname "$0")/sound_room.sh" stations/farm

# The shovel bites into the soil: a short crunchy thud.
sox -q -n $wav "$tmp/thud.wav" synth 0.18 sine 90 fade 0 0.18 0.15
sox -q -n $wav "$tmp/crunch.wav" synth 0.35 brownnoise lowpass 1800 fade 0.01 0.35 0.3 gain -4
sox -q -m "$tmp/thud.wav" "$tmp/crunch.wav" $wav "$out/shovel.wav" gain -n -3
# Soil trickling off the shovel.
sox -q -n $wav "$out/pour.wav" synth 0.9 brownnoise highpass 300 lowpass 2500 tremolo 18 60 fade 0.1 0.9 0.4 gain -n -3
# Water from the can: a seamless 2 s loop of soft rain.
sox -q -n $wav "$tmp/rain.wav" synth 2.2 pinknoise highpass 900 lowpass 6000 tremolo 9 25
sox -q "$tmp/rain.wav" $wav "$out/shower.wav" trim 0 2.2 fade q 0.1 2.2 0.1 gain -n -6
# A seed potato drops into the trench: a dull little plop.
sox -q -n $wav "$out/plop.wav" synth 0.16 sine 320-120 fade 0 0.16 0.12 gain -n -3
# A potato lands in a bucket: a hollow bonk and a bright ding.
sox -q -n $wav "$tmp/bonk.wav" synth 0.12 sine 260-180 fade 0 0.12 0.1
sox -q -n $wav "$tmp/ding.wav" synth 0.5 pluck G5 fade 0 0.5 0.4
sox -q "$tmp/bonk.wav" "$tmp/ding.wav" $wav "$out/bucket.wav" gain -n -3
# The plants pop up out of the soil.
sox -q -n $wav "$out/grow.wav" synth 0.6 sine 300-900 tremolo 12 40 fade 0 0.6 0.2 gain -n -3
# The truck backs in: engine rumble with a reversing beep, a seamless 1 s loop.
sox -q -n $wav "$tmp/rumble.wav" synth 1.0 sawtooth 55 sawtooth 57 gain -6 lowpass 400 tremolo 14 40
sox -q -n $wav "$tmp/beep.wav" synth 0.25 sine 1050 fade 0.01 0.25 0.02 pad 0 0.75 gain -14
sox -q -m "$tmp/rumble.wav" "$tmp/beep.wav" $wav "$out/truck-reverse.wav" gain -n -3
# The truck drives off: two toots of the horn over a 3 s rising engine.
sox -q -n $wav "$tmp/engine.wav" synth 3.0 sawtooth 50-80 sawtooth 52-83 gain -6 lowpass 500 tremolo 16 35 fade 0 3.0 0.5
sox -q -n $wav "$tmp/toot.wav" synth 0.18 square 440 square 554 gain -12 lowpass 2000 fade 0.01 0.18 0.04
sox -q "$tmp/toot.wav" "$tmp/toot.wav" $wav "$tmp/horn.wav" pad 0 0.08
sox -q "$tmp/horn.wav" $wav "$tmp/horn3.wav" pad 0 2.6 trim 0 3.0
sox -q -m "$tmp/engine.wav" "$tmp/horn3.wav" $wav "$out/truck-engine.wav" gain -n -3
