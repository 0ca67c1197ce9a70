#!/usr/bin/env bash
# Makes the loading screen's sounds in game/flow/sounds with sox and espeak-ng.
# Mono 44.1 kHz 16-bit WAV, peaks at -3 dBFS.
source "$(dirname "$0")/sound_room.sh" flow

# Time for a rest: a slow, falling three-note chime under a sleepy yawn, soft all through.
sox -q -n $wav "$tmp/n1.wav" synth 0.45 sine 784 fade q 0.02 0.45 0.35
sox -q -n $wav "$tmp/n2.wav" synth 0.45 sine 659 fade q 0.02 0.45 0.35
sox -q -n $wav "$tmp/n3.wav" synth 0.7 sine 523 fade q 0.02 0.7 0.6
sox -q "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" $wav "$tmp/chime.wav" gain -8
espeak-ng -v en+f4 -p 35 -s 90 -w "$tmp/yawn-voice.wav" "haaaa ummm"
sox -q "$tmp/yawn-voice.wav" $wav "$tmp/yawn.wav" pitch -300 lowpass 2500 reverb 30 trim 0 1.4 fade q 0.1 1.4 0.6 gain -10
sox -q -m "$tmp/chime.wav" "$tmp/yawn.wav" $wav "$out/break.wav" trim 0 1.5 fade q 0 1.5 0.3 gain -n -3
# Five minutes left: a gentle two-note ding.
sox -q -n $wav "$tmp/d1.wav" synth 0.3 sine 988 fade q 0.01 0.3 0.25
sox -q -n $wav "$tmp/d2.wav" synth 0.5 sine 1319 fade q 0.01 0.5 0.45
sox -q "$tmp/d1.wav" "$tmp/d2.wav" $wav "$out/warn.wav" gain -n -3
