#!/usr/bin/env bash
# Copies the game's data files for the page into DEST. WAV sounds go in as OGG Vorbis
# (the game takes either): a tenth of the download on a phone.
# Usage: web/stage_data.sh GAME_DIR DEST FILE...   (FILEs relative to GAME_DIR)
set -euo pipefail
src=$1 dest=$2
shift 2
rm -rf "$dest"
mkdir -p "$dest"
for f in "$@"; do
  mkdir -p "$dest/$(dirname "$f")"
  case "$f" in
    *.wav) sox "$src/$f" -C 4 "$dest/${f%.wav}.ogg" ;;
    *) cp "$src/$f" "$dest/$f" ;;
  esac
done
