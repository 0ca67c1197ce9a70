#!/usr/bin/env bash
# Writes the program's manual page (roff, section 6) from its --help and --version: the
# synopsis, the paragraph under it as the description, then each "Heading:" as a section
# of "  TERM  text" entries (text continued on lines indented further).
# Usage: dist/make_man_page.sh PROGRAM >spudworks.6
set -euo pipefail
program=${1:?usage: dist/make_man_page.sh PROGRAM}
version=$("$program" --version)
"$program" --help | awk -v version="$version" '
  # Text as roff: a backslash is written \e, the dashes of an option are minus signs and
  # a line never starts as a request would.
  function roff(s,   n, w, i, out) {
    gsub(/\\/, "\\e", s)
    n = split(s, w, " ")
    for (i = 1; i <= n; i++) {
      if (w[i] ~ /^[[{(|]*-/) gsub(/-/, "\\-", w[i])
      out = out (i > 1 ? " " : "") w[i]
    }
    return out ~ /^[.'\'']/ ? "\\&" out : out
  }
  # Options in bold, their values and file names in italics.
  function term(s,   n, w, i, out) {
    n = split(s, w, " ")
    for (i = 1; i <= n; i++) out = out (i > 1 ? " " : "") (w[i] ~ /^-/ ? "\\fB" : "\\fI") roff(w[i]) "\\fR"
    return out
  }
  NR == 1 { sub(/^usage: /, ""); name = $1; sub(/^[^ ]+ +/, ""); synopsis = $0; part = "synopsis"; next }
  part == "synopsis" && /^ / { sub(/^ +/, ""); synopsis = synopsis " " $0; next }
  part == "synopsis" && /^$/ { part = "description"; next }
  part == "description" && /^$/ { part = "sections"; next }
  part == "description" { text = text (text == "" ? "" : " ") $0; next }
  /^$/ { next }
  /^[^ ].*:$/ { heading[++sections] = toupper(substr($0, 1, length($0) - 1)); next }
  # An entry: the term, two or more spaces, its text; or the term alone, its text below.
  /^  [^ ]/ {
    sub(/^  /, "")
    t = $0; d = ""
    if (match($0, /   */)) { t = substr($0, 1, RSTART - 1); d = substr($0, RSTART + RLENGTH) }
    body[sections] = body[sections] ".TP\n" term(t) "\n" (d == "" ? "" : roff(d) "\n")
    next
  }
  /^   / { sub(/^ +/, ""); body[sections] = body[sections] roff($0) "\n"; next }
  END {
    summary = text; sub(/[:.].*/, "", summary)
    print ".TH " toupper(name) " 6 \"\" \"" version "\" \"Games\""
    print ".SH NAME"
    print name " \\- " roff(tolower(substr(summary, 1, 1)) substr(summary, 2))
    print ".SH SYNOPSIS"
    print ".B " name
    print roff(synopsis)
    print ".SH DESCRIPTION"
    print roff(text)
    for (i = 1; i <= sections; i++) { print ".SH " heading[i]; printf "%s", body[i] }
  }'
