# Sourced by the room sound scripts with the room's folder under game/ ("stations/farm"):
# sets $out (its sounds folder, made if missing), $tmp (a scratch folder removed on exit)
# and $wav (mono 44.1 kHz 16-bit, the format of every effect).
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/game/$1/sounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
wav="-r 44100 -c 1 -b 16"
