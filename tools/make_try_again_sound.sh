#!/usr/bin/env bash
# Makes game/common/sounds/try-again.wav: a soft, round "uh-oh" of two falling notes (a
# minor third down) for a drop that missed, friendly rather than a buzzer. Needs sox.
set -euo pipefail
source "$(dirname "$0")/sound_room.sh" common
sox -n $wav "$tmp/n1.wav" synth 0.16 sine 659.25 sine 1318.5 remix 1v0.85,2v0.15 fade h 0.03 0.16 0.08
sox -n $wav "$tmp/n2.wav" synth 0.3 sine 554.37 sine 1108.7 remix 1v0.85,2v0.15 fade h 0.03 0.3 0.22
sox "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/seq.wav"
sox "$tmp/seq.wav" $wav "$out/try-again.wav" gain -6 reverb 15 50 30 channels 1 pad 0 0.14 trim 0 0.6 fade q 0 0.6 0.15 norm -3
