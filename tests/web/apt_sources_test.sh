#!/usr/bin/env bash
# web/apt_sources.sh on a made-up apt configuration: every enabled binary archive of the
# one-line lists and of the deb822 files, and only those, comes back as a source archive
# that apt itself reads (asked for the addresses it would fetch, without fetching), so a
# machine's mirror or cache serves the web libraries' sources. No apt: nothing to take.
# Usage: tests/web/apt_sources_test.sh
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/web/apt_sources.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
etc=$tmp/etc
mkdir -p "$etc/parts.d" "$etc/conf.d" "$tmp/lists/partial"
# The machine's own apt.conf.d could name other source files: read none of it.
cat >"$etc/apt.conf" <<CONF
Dir::Etc::SourceList "$etc/sources.list";
Dir::Etc::SourceParts "$etc/parts.d";
Dir::Etc::Parts "$etc/conf.d";
Dir::Etc::Main "/dev/null";
CONF
cat >"$etc/sources.list" <<'LIST'
# deb http://commented.example/debian bookworm main
deb http://mirror.example/debian bookworm main contrib
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://cache.example:3142/debian bookworm-updates main
deb-src http://sources-only.example/debian bookworm main
LIST
echo "deb http://list-part.example/debian bookworm main" >"$etc/parts.d/extra.list"
echo "deb http://not-a-list.example/debian bookworm main" >"$etc/parts.d/old.list.disabled"
cat >"$etc/parts.d/debian.sources" <<'SOURCES'
Types: deb
# a comment inside a stanza
URIs: http://stanza.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://switched-off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb deb-src
URIs: http://both.example/debian
Suites: bookworm
Components: main
SOURCES

out=$tmp/out
APT_CONFIG=$etc/apt.conf "$script" "$out"
uris=$(apt-get -o "Dir::Etc::SourceList=$out/sources.list" -o "Dir::Etc::SourceParts=$out/sources.list.d" \
  -o "Dir::State::Lists=$tmp/lists" -o "Dir::Cache=$tmp/cache" -o Dir::Etc::Main=/dev/null \
  -o "Dir::Etc::Parts=$etc/conf.d" --print-uris update | sed -n "s|^'\([^']*/source/Sources\)[^']*'.*|\1|p" | sort)
expected="http://both.example/debian/dists/bookworm/main/source/Sources
http://cache.example:3142/debian/dists/bookworm-updates/main/source/Sources
http://list-part.example/debian/dists/bookworm/main/source/Sources
http://mirror.example/debian/dists/bookworm/contrib/source/Sources
http://mirror.example/debian/dists/bookworm/main/source/Sources
http://stanza.example/debian/dists/bookworm-updates/main/source/Sources
http://stanza.example/debian/dists/bookworm/main/source/Sources"
[ "$uris" = "$expected" ] || fail "apt would fetch the sources from:
$uris
expected:
$expected"
grep -rqE "^deb[[:space:]]|^Types:.*[[:space:]]deb([[:space:]]|$)" "$out" && fail "a binary archive in the source lists: $(cat "$out"/sources.list "$out"/sources.list.d/*)"

# Nothing to take the sources from: one line saying so, and a failure.
: >"$etc/sources.list"
rm "$etc/parts.d/"*
if err=$(APT_CONFIG=$etc/apt.conf "$script" "$tmp/none" 2>&1); then fail "no archives, yet it succeeded"; fi
grep -q "no deb archive" <<<"$err" || fail "unclear message: $err"
echo "source lists made from the binary ones, read by apt"
