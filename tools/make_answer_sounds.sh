#!/usr/bin/env bash
# Makes two soft answers in game/common/sounds with sox: "not yet" (two quiet wooden ticks
# and a low hum, for a press on something still busy) and "other way" (a little swoop that
# rises and falls back, for a crank turned against its arrow). Neither is a buzzer.
set -euo pipefail
source "$(dirname "$0")/sound_room.sh" common
sox -n $wav "$tmp/tick.wav" synth 0.06 sine 1800-900 fade q 0.002 0.06 0.05 vol 0.7
sox -n $wav "$tmp/gap.wav" trim 0 0.12
sox -n $wav "$tmp/hum.wav" synth 0.28 sine 392 sine 784 remix 1v0.85,2v0.15 fade h 0.04 0.28 0.2 vol 0.5
sox "$tmp/tick.wav" "$tmp/gap.wav" "$tmp/tick.wav" "$tmp/gap.wav" "$tmp/hum.wav" "$tmp/seq.wav"
sox "$tmp/seq.wav" $wav "$out/not-yet.wav" gain -8 reverb 10 50 20 channels 1 pad 0 0.3 trim 0 0.75 fade q 0 0.75 0.15 norm -4
sox -n $wav "$tmp/up.wav" synth 0.18 sine 440-700 fade h 0.02 0.18 0.02
sox -n $wav "$tmp/down.wav" synth 0.26 sine 700-380 fade h 0 0.26 0.18
sox "$tmp/up.wav" "$tmp/down.wav" "$tmp/swoop.wav"
sox "$tmp/swoop.wav" $wav "$out/other-way.wav" gain -8 reverb 15 50 30 channels 1 pad 0 0.3 trim 0 0.6 fade q 0 0.6 0.15 norm -4
