#!/usr/bin/env bash
# Puts the built page into PAGE: the game's files, the web app manifest and its icons, the
# service worker that keeps them all for offline play, and a gzip copy beside each file
# that compresses (served in place of the file where the browser takes gzip).
# Usage: web/stage_page.sh BUILT_DIR PAGE
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
built=$1 page=$2
mkdir -p "$page"
rm -f "$page"/*.gz
cp "$built/index.js" "$built/index.wasm" "$built/index.data" "$web/manifest.webmanifest" "$page/"
for px in 192 512; do rsvg-convert -w $px -h $px "$web/icon.svg" -o "$page/icon-$px.png"; done
size() { stat -c %s "$1"; }
# The start-up bar's whole: every byte the page downloads after this file.
sizes="{\"index.js\":$(size "$page/index.js"),\"index.wasm\":$(size "$page/index.wasm"),\"index.data\":$(size "$page/index.data")}"
sed "s|{/\*sizes\*/}|$sizes|" "$built/index.html" >"$page/index.html"

files=(index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
version=$(cd "$page" && cat "${files[@]}" | sha256sum | cut -c1-12)
list=$(printf '"%s",' ./ "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[${list%,}]|" "$web/service_worker.js" >"$page/sw.js"

for f in index.html index.js index.wasm index.data manifest.webmanifest sw.js; do
  gzip -9 -n -k -f "$page/$f"
done
