#!/usr/bin/env bash
# Installs the Debian packages the build, the window and the tests need (desktop-file-utils checks
# the installed menu entry; qt6-translations-l10n gives the toolkit's own texts in German; dpkg-dev
# and file let cpack find the libraries the Debian package depends on; xvfb, xauth and xdotool run
# the drag onto another program's window on an X server of the test's own), when they are missing.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libbenchmark-dev
          liburing-dev fonts-dejavu-core desktop-file-utils dpkg-dev file xvfb xauth xdotool)
# The regular expressions' engine and the automaton that screens ASCII texts for it.
packages+=(libpcre2-dev libvectorscan-dev)
# Archives and compressed files, with the static libraries of their decoders for the statically
# linked command line.
packages+=(libarchive-dev nettle-dev liblzma-dev libzstd-dev liblz4-dev libbz2-dev zlib1g-dev)
# Documents' text: their zips through libarchive, their XML through expat, PDFs through poppler.
packages+=(libexpat1-dev libpoppler-cpp-dev pkg-config)
# The command line's tests write zips and documents with zip.
packages+=(zip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update </dev/null
  apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi
