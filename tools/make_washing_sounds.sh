#!/usr/bin/env bash
# Makes the washing line's sounds in game/stations/washing/sounds with sox.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops fade in and out at matching levels.
source "$(dirname "$0")/sound_room.sh" stations/washing

# Water pouring into the tank: soft pink noise through a band, gently wobbling. Looped.
sox -q -n $wav "$out/pour.wav" synth 2.0 pinknoise band 900 700 tremolo 7 25 \
  fade q 0.05 2.0 0.05 gain -n -3
# A valve wheel: a short metal squeak sliding up, then a soft clunk.
sox -q -n $wav "$out/valve.wav" synth 0.35 sine 700-1100 sine 1400-2200 \
  fade 0 0.35 0.2 tremolo 30 40 gain -n -6 pad 0 0.05
# Steam from the valve: a gentle high hiss. Looped.
sox -q -n $wav "$out/steam.wav" synth 2.0 whitenoise highpass 2500 lowpass 7000 \
  tremolo 0.8 15 fade q 0.05 2.0 0.05 gain -n -3
# The machine's hum: a low chord with a slow throb. Looped.
sox -q -n $wav "$out/machine.wav" synth 2.0 sine 110 sine 165 sine 220 \
  tremolo 4 20 fade q 0.05 2.0 0.05 gain -n -3
# The conveyor: a rattling rumble. Looped.
sox -q -n $wav "$out/conveyor.wav" synth 2.0 brownnoise lowpass 500 tremolo 12 60 \
  fade q 0.05 2.0 0.05 gain -n -3
