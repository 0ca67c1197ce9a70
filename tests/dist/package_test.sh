#!/usr/bin/env bash
# The Debian package from the install rules (cpack): its control fields and contents are
# what a package of a game has, and it installs, runs from another folder, verifies and
# removes cleanly with dpkg in a root and database of its own (the machine's are left as
# they were). That database holds the machine's own entries for the packages it depends
# on, so a dependency that this machine could not meet fails the install.
# Usage: tests/dist/package_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail cpack; }
deb=$(echo "$tmp"/out/spudworks_*.deb)
[ -f "$deb" ] || fail "no package in $tmp/out"

info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = spudworks ] || fail "Package: $info"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $info"
[ "$(field Section)" = games ] || fail "Section: $info"
version=$("$build/app/spudworks" --version)
[ "$(field Version)" = "${version#spudworks }" ] || fail "Version is not that of --version ($version): $info"
depends=$(field Depends)
mapfile -t deps < <(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
# Computed from the program's libraries, with the font it draws its text in.
for needed in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 \
  fonts-comfortaa; do
  printf '%s\n' "${deps[@]}" | grep -qxF "$needed" || fail "Depends lacks $needed: $depends"
done
field Description | grep -q "simulated test ads" || fail "Description: $info"

contents=$(dpkg-deb --contents "$deb")
bad=$(awk '$2 != "root/root" || $6 !~ /^\.\/usr\//' <<<"$contents")
[ -z "$bad" ] || fail "entries not root's or outside /usr: $bad"
for path in usr/bin/spudworks usr/share/spudworks/flow/loading.scene.json \
  usr/share/applications/com.example.spudworks.desktop usr/share/metainfo/com.example.spudworks.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/com.example.spudworks.svg \
  usr/share/icons/hicolor/48x48/apps/com.example.spudworks.png usr/share/man/man6/spudworks.6.gz; do
  grep -qE " \./$path$" <<<"$contents" || fail "no /$path in the package"
done
grep -qE '^-rwxr-xr-x .* \./usr/bin/spudworks$' <<<"$contents" || fail "the program is not 0755"
stray=$(grep -E '\.(cpp|h|txt)$' <<<"$contents" || true)
[ -z "$stray" ] || fail "source files in the package: $stray"
mkdir "$tmp/unpacked"
dpkg-deb --extract "$deb" "$tmp/unpacked"
file "$tmp/unpacked/usr/bin/spudworks" | grep -q ", stripped" || fail "the program is not stripped"

root=$tmp/root admin=$tmp/admin
mkdir -p "$root" "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/available"
dpkg-query --status "${deps[@]}" >"$admin/status" 2>/dev/null || true
for p in $(dpkg-query --show --showformat='${binary:Package}\n' "${deps[@]}" 2>/dev/null); do : >"$admin/info/$p.list"; done
dpkg=(dpkg --admindir="$admin" --instdir="$root" --log="$tmp/dpkg.log")
"${dpkg[@]}" --install "$deb" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "dpkg --install"; }
! grep -q "warning" "$tmp/install.log" || { cat "$tmp/install.log"; fail "dpkg warned"; }
"${dpkg[@]}" --verify spudworks || fail "dpkg --verify"
"${dpkg[@]}" --audit spudworks | grep . && fail "dpkg --audit"

mkdir "$tmp/elsewhere"
log=$(cd "$tmp/elsewhere" && XDG_DATA_HOME="$tmp/home" "$root/usr/bin/spudworks" --headless --seconds 5 --log debug 2>&1) ||
  fail "the installed program failed: $log"
grep -qF "game files from $root/usr/share/spudworks" <<<"$log" || fail "data not from the package: $log"
grep -qF 'loaded scene "1. MainMenu Scene"' <<<"$log" || fail "no main menu: $log"

"${dpkg[@]}" --purge spudworks >"$tmp/remove.log" 2>&1 || { cat "$tmp/remove.log"; fail "dpkg --purge"; }
left=$(find "$root" -mindepth 1)
[ -z "$left" ] || fail "left after removal: $left"
[ "$(dpkg-query --admindir="$admin" --show --showformat='${db:Status-Status}' spudworks 2>/dev/null)" != installed ] ||
  fail "still installed"
echo "package $(basename "$deb"): fields and contents sane, installs, runs, verifies and purges cleanly"
