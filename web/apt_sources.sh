#!/usr/bin/env bash
# Writes apt source lists into DIR (DIR/sources.list and DIR/sources.list.d/) that name the
# same archives as the machine's own apt configuration, as deb-src: whatever mirror or cache
# apt is set up to use serves the source packages too. The machine's files are only read.
# Usage: web/apt_sources.sh DIR
set -euo pipefail
out=${1:?usage: web/apt_sources.sh DIR}
eval "$(apt-config shell system_list Dir::Etc::SourceList/f system_parts Dir::Etc::SourceParts/d)"
rm -rf "$out/sources.list.d"
mkdir -p "$out/sources.list.d"
# One-line lists: each "deb [options] URI SUITE COMPONENTS" as "deb-src ..." (once).
{ [ -f "$system_list" ] && cat "$system_list"; cat "$system_parts"*.list 2>/dev/null || true; } |
  sed -n 's/^[[:space:]]*deb[[:space:]]\{1,\}/deb-src /p' | sort -u >"$out/sources.list"
# deb822 files: each stanza whose Types has deb and that is not switched off, as deb-src.
for f in "$system_parts"*.sources; do
  [ -f "$f" ] || continue
  awk 'function flush() { if (n && keep && !off) { for (i = 1; i <= n; i++) print buf[i]; print "" }; n = keep = off = 0 }
       /^[[:space:]]*$/ { flush(); next }
       /^#/ { next }
       { line = $0; field = tolower($0) }
       field ~ /^types:/ { keep = field ~ /[:[:space:]]deb([[:space:]]|$)/; line = "Types: deb-src" }
       field ~ /^enabled:[[:space:]]*no([[:space:]]|$)/ { off = 1 }
       { buf[++n] = line }
       END { flush() }' "$f" >"$out/sources.list.d/$(basename "$f")"
done
if ! grep -qs . "$out/sources.list" "$out/sources.list.d/"*.sources; then
  echo "apt_sources: no deb archive in $system_list or $system_parts*.list|*.sources" >&2
  exit 1
fi
