#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where: both programs and the PDF
# helper of the command line, the menu entry (which desktop-file-validate must pass without a
# remark) and the icon and program it names.
# Arguments: the cmake program and the build directory.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in glimmerdex glimmerdex-cli glimmerdex-pdf-text; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

entry=$prefix/share/applications/glimmerdex.desktop
[ -f "$entry" ] || fail "share/applications/glimmerdex.desktop is not installed"
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"

value() {
  sed -n "s/^$1=//p" "$entry"
}
[ "$(value Name)" = Glimmerdex ] || fail "Name is '$(value Name)'"
[ "$(value Comment)" = "Text in Dateien und Dateinamen eines Verzeichnisbaums suchen" ] ||
  fail "Comment is '$(value Comment)'"
[ "$(value Categories)" = "Utility;FileTools;" ] || fail "Categories is '$(value Categories)'"
program=$(value Exec)
program=${program%% *}
[ -x "$prefix/bin/$program" ] || fail "Exec names '$program', which is not installed"
icon=$prefix/share/icons/hicolor/scalable/apps/$(value Icon).svg
[ -f "$icon" ] || fail "the icon '$(value Icon)' is not installed"
grep -q '<svg' "$icon" || fail "$icon is no SVG image"
echo "installed as expected"
