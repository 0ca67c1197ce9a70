#!/usr/bin/env bash
# Makes the menus' sounds in game/menus/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops fade in and out at matching levels.
source "$(dirname "$0")/sound_room.sh" menus

# The filling machine: a busy hum with chips pattering into the packets. Looped.
sox -q -n $wav "$tmp/hum.wav" synth 2.0 sine 110 sine 165 sine 220 tremolo 6 30 gain -8
sox -q -n $wav "$tmp/patter.wav" synth 2.0 pinknoise highpass 1800 lowpass 6000 tremolo 17 90 gain -14
sox -q -m "$tmp/hum.wav" "$tmp/patter.wav" $wav "$out/fill.wav" fade q 0.05 2.0 0.05 gain -n -3
# The belt's hum in the menu: a soft rolling rumble. Looped.
sox -q -n $wav "$out/belt.wav" synth 2.0 brownnoise lowpass 350 tremolo 6 40 \
  fade q 0.05 2.0 0.05 gain -n -3
# A friendly whoosh as the title swoops in.
sox -q -n $wav "$out/whoosh.wav" synth 0.7 pinknoise bandpass 900 600 \
  fade q 0.25 0.7 0.4 gain -n -3
# A packet lands on its place on the shelf: a soft wooden knock and a bright ping.
sox -q -n $wav "$tmp/knock.wav" synth 0.25 sine 180 fade q 0.005 0.25 0.2 gain -6
sox -q -n $wav "$tmp/ping.wav" synth 0.5 sine 1320 sine 1980 fade q 0.01 0.5 0.45 gain -12
sox -q -m "$tmp/knock.wav" "$tmp/ping.wav" $wav "$out/shelf-land.wav" gain -n -3
