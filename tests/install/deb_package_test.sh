#!/usr/bin/env bash
# Builds the Debian package with cpack into a scratch directory and checks it: its name and
# version, both programs, the menu entry and the icon inside, dependencies on the Qt 6 runtime
# (libraries, platform plugins, German translations) and of the PDF helper on poppler, and an
# extracted glimmerdex-cli that runs and reads a PDF through the helper beside it.
# Arguments: the cpack program, the build directory and the project's version.
set -euo pipefail
cpack=$1
build=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
packages=("$work"/out/glimmerdex_*.deb)
[ ${#packages[@]} = 1 ] && [ -f "${packages[0]}" ] || fail "no single glimmerdex_*.deb in $work/out"
deb=${packages[0]}

field() {
  dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = glimmerdex ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not '$version'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Depends is a comma-separated list of alternatives with optional versions; only the names count.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g')
for needed in libqt6widgets6 libqt6gui6 libqt6dbus6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n \
  libpoppler-cpp0v5; do
  grep -qx "$needed" <<<"$depends" || fail "Depends does not name $needed: $(field Depends)"
done
dpkg-deb -I "$deb" >/dev/null || fail "dpkg-deb -I cannot read the control part"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/glimmerdex ./usr/bin/glimmerdex-cli ./usr/bin/glimmerdex-pdf-text \
  ./usr/share/applications/glimmerdex.desktop \
  ./usr/share/icons/hicolor/scalable/apps/glimmerdex.svg; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done

dpkg-deb -x "$deb" "$work/root"
for program in glimmerdex glimmerdex-cli glimmerdex-pdf-text; do
  [ -x "$work/root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done
"$work/root/usr/bin/glimmerdex-cli" --help >"$work/help" || fail "glimmerdex-cli --help failed"
usage=$(head -1 "$work/help")
[[ $usage == "Aufruf: glimmerdex-cli "* ]] || fail "--help printed '$usage'"
mkdir -p "$work/pdf"
cat >"$work/pdf/a.pdf" <<'PDF'
%PDF-1.4
1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj
2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj
3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 100]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>endobj
4 0 obj<</Length 44>>stream
BT /F1 12 Tf 10 50 Td (eine Nadel hier) Tj ET
endstream endobj
5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj
trailer<</Root 1 0 R>>
%%EOF
PDF
found=$("$work/root/usr/bin/glimmerdex-cli" -D -l nadel "$work/pdf") || fail "-D found no PDF"
[ "$found" = "$work/pdf/a.pdf" ] || fail "-D -l printed '$found'"
echo "package as expected: $(basename "$deb"), $(stat -c %s "$deb") bytes"
