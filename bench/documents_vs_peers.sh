#!/usr/bin/env bash
# glimmerdex-cli -D against the peers on generated trees, warm, side by side in one hyperfine
# run: 2,000 zip and tar.gz archives of 20 text files each against `ugrep -z -l`, 500 PDFs of
# four pages against `pdfgrep -r -l` (Debian packages ugrep and pdfgrep, benchmark tools only:
# not in scripts/packages.sh); then the hostile archives (a 42-style zip ten levels deep down to
# a member of 1 GiB, and that member alone) with their time and peak memory.
# Usage: bench/documents_vs_peers.sh [BUILD] [WORK]
set -euo pipefail
build=${1:-build}
work=${2:-/tmp/glimmerdex-documents-bench}
cli=$build/src/glimmerdex-cli
for tool in hyperfine ugrep pdfgrep /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 1; }
done
archives=$work/archives
pdfs=$work/pdfs
bombs=$work/bombs
if [ ! -d "$archives" ]; then
  mkdir -p "$archives"
  "$build/bench/archive_bomb_make" --tree "$archives" 2000
fi
[ -d "$pdfs" ] || "$build/bench/make_pdf_tree" "$pdfs" 500 4
if [ ! -d "$bombs" ]; then
  mkdir -p "$bombs"
  "$build/bench/archive_bomb_make" "$bombs" >/dev/null
fi
echo "nproc: $(nproc)"

# The same members and files found by each.
text='Archiv 17,'
ours=$("$cli" -D -l "$text" "$archives" | sort)
theirs=$(ugrep -z -l -r -F "$text" "$archives" | sort)
echo "archive members found: ours $(printf '%s\n' "$ours" | grep -c .), ugrep $(printf '%s\n' "$theirs" | grep -c .)"
[ "$ours" = "$theirs" ] || echo "the archive members found differ"
ours_pdf=$("$cli" -D -l Zielwort "$pdfs" | sort)
theirs_pdf=$(pdfgrep -r -l Zielwort "$pdfs" | sort)
echo "PDFs found: ours $(printf '%s\n' "$ours_pdf" | grep -c .), pdfgrep $(printf '%s\n' "$theirs_pdf" | grep -c .)"
[ "$ours_pdf" = "$theirs_pdf" ] || echo "the PDFs found differ"

hyperfine --output=pipe --warmup 1 --runs 5 \
  -n "glimmerdex -D -l archives" "$cli -D -l '$text' '$archives'" \
  -n "ugrep -z -l archives" "ugrep -z -l -r -F '$text' '$archives'" \
  -n "glimmerdex -D -l pdfs" "$cli -D -l Zielwort '$pdfs'" \
  -n "pdfgrep -r -l pdfs" "pdfgrep -r -l Zielwort '$pdfs'"

# Each bomb alone in a folder, read as binary files too, so that nothing stops at the first NUL.
for bomb in nested.zip single.zip single.tgz; do
  one=$work/one-$bomb
  mkdir -p "$one"
  ln -sf "$bombs/$bomb" "$one/$bomb"
  for large in "" -L; do
    /usr/bin/time -f "%e s, %M KB peak" -o "$work/time" \
      "$cli" -D -b $large --stats nadel "$one" >/dev/null 2>"$work/stats" || true
    echo "$bomb ${large:-(size limit)}: $(tail -1 "$work/time"); $(grep -v ': 0$' "$work/stats" | grep -v insgesamt | tr '\n' ' ')"
  done
done
