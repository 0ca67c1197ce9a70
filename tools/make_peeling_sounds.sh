#!/usr/bin/env bash
# Makes the peeling station's sounds in game/stations/peeling/sounds with sox.
# Effects: mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS; loops cut to whole cycles.
source "$(dirname "$0")/sound_room.sh" stations/peeling

# The peeler scraping skin: filtered noise that rasps four times a second.
sox -q -n $wav "$tmp/scrape.wav" synth 1.0 pinknoise band 3200 1400 tremolo 4 90
sox -q "$tmp/scrape.wav" $wav "$out/peeling.wav" highpass 600 norm -3
# The conveyor's hum: a low motor tone with a gentle wobble, one second that loops.
sox -q -n $wav "$tmp/hum.wav" synth 1.0 sine 70 sine 140 sine 210 remix 1,2,3 tremolo 2 30
sox -q -n $wav "$tmp/rattle.wav" synth 1.0 brownnoise lowpass 400 gain -18
sox -q -m "$tmp/hum.wav" "$tmp/rattle.wav" $wav "$out/conveyer.wav" norm -3
# A stand dropped into the dustbin: a hollow plastic thunk.
sox -q -n $wav "$tmp/thunk.wav" synth 0.35 sine 180:70 fade 0 0.35 0.3
sox -q -n $wav "$tmp/knock.wav" synth 0.08 brownnoise lowpass 900 fade 0 0.08 0.07
sox -q -m "$tmp/thunk.wav" "$tmp/knock.wav" $wav "$out/dustbin.wav" norm -3
# A piece of skin landing in the bin: a soft, short flop.
sox -q -n $wav "$tmp/flop.wav" synth 0.14 pinknoise lowpass 1200 fade 0.005 0.14 0.12
sox -q -n $wav "$tmp/flop2.wav" synth 0.14 sine 320:160 fade 0 0.14 0.12 gain -6
sox -q -m "$tmp/flop.wav" "$tmp/flop2.wav" $wav "$out/skin-land.wav" norm -3
