#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then what a desktop does with it: the program
# started by name from another folder finds its data beside itself (not in the checkout the
# build came from) and reaches the main menu; the menu entry, the software centre's file,
# the icons and the manual page pass their validators.
# Usage: tests/dist/install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
log=$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$tmp/home" spudworks --headless --seconds 5 --log debug 2>&1) ||
  fail "the installed program failed: $log"
grep -qF "game files from $prefix/share/spudworks" <<<"$log" || fail "data not from the prefix: $log"
grep -qF 'loaded scene "1. MainMenu Scene"' <<<"$log" || fail "no main menu: $log"

# Only the files the game reads go with it, every one of them.
data=$prefix/share/spudworks
stray=$(find "$data" -type f ! -name '*.json' ! -name '*.svg' ! -name '*.wav' ! -name '*.ogg')
[ -z "$stray" ] || fail "not game data: $stray"
[ "$(find "$data" -name '*.scene.json' | wc -l)" -ge 14 ] || fail "scenes missing in $data"

desktop=$prefix/share/applications/com.example.spudworks.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;KidsGame;' "$desktop" || fail "categories"
grep -qx 'Exec=spudworks' "$desktop" || fail "Exec"
appstreamcli validate-tree --no-net --pedantic "$tmp" || fail "appstreamcli validate-tree"
version=$("$prefix/bin/spudworks" --version)
grep -qF "<release version=\"${version#spudworks }\"" "$prefix/share/metainfo/com.example.spudworks.metainfo.xml" ||
  fail "the metainfo's release is not $version"

icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/com.example.spudworks.svg" ] || fail "no scalable icon"
for px in 16 24 32 48 64 128 256 512; do
  file "$icons/${px}x$px/apps/com.example.spudworks.png" | grep -q "PNG image data, $px x $px" || fail "icon $px"
done

# The manual page renders without a warning and lists every option --help has.
man=$prefix/share/man/man6/spudworks.6.gz
warnings=$(zcat "$man" | groff -man -ww -z -Tutf8 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"
page=$(zcat "$man" | groff -man -Tascii -P-cbou -rLL=200n)
grep -qF "spudworks - a children's factory game" <<<"$page" || fail "manual page's name line: $page"
for option in $("$prefix/bin/spudworks" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
  grep -qE "^ +$option( |$)" <<<"$page" || fail "manual page lacks $option"
done
echo "installed into a temporary prefix: runs from another folder, validators pass"
