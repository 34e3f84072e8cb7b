#!/usr/bin/env bash
# Times the PDF text extraction and a literal search over 500 generated PDFs of four pages, on
# all cores, against `pdfgrep -r -l` (Debian package pdfgrep, a benchmark tool only: not in
# scripts/packages.sh) on the same warm tree, side by side.
# Usage: bench/pdf_vs_pdfgrep.sh [BUILD] [TREE]
set -euo pipefail
build=${1:-build}
tree=${2:-/tmp/glimmerdex-pdf-tree}
for tool in hyperfine pdfgrep; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)"; exit 1; }
done
[ -d "$tree" ] || "$build/bench/make_pdf_tree" "$tree" 500 4
echo "nproc: $(nproc)"
ours=$("$build/bench/pdf_search_driver" Zielwort "$tree" | wc -l)
theirs=$(pdfgrep -r -l Zielwort "$tree" | wc -l)
echo "files found: ours $ours, pdfgrep $theirs"
hyperfine --output=pipe --warmup 1 --runs 5 \
  -n glimmerdex "$build/bench/pdf_search_driver Zielwort '$tree'" \
  -n pdfgrep "pdfgrep -r -l Zielwort '$tree'"
