#!/usr/bin/env bash
# Which files of one sentence saved in five encodings (UTF-8, UTF-16 LE and BE with a mark,
# UTF-16 LE without one, Windows-1252) `glimmerdex-cli -l` lists for a word beyond ASCII, beside
# ripgrep and ugrep with their defaults; then the time of each on that folder.
# Usage: bench/encodings_vs_peers.sh [CLI] [WORD]
set -euo pipefail
cli=${1:-build/src/glimmerdex-cli}
word=${2:-Größe}
for tool in hyperfine rg ugrep iconv; do
  command -v $tool >/dev/null || { echo "$tool is missing"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sentence='Die Größe der Nadel\n'
printf "$sentence" > "$work/utf8.txt"
{ printf '\377\376'; printf "$sentence" | iconv -f UTF-8 -t UTF-16LE; } > "$work/utf16le-bom.txt"
{ printf '\376\377'; printf "$sentence" | iconv -f UTF-8 -t UTF-16BE; } > "$work/utf16be-bom.txt"
printf "$sentence" | iconv -f UTF-8 -t UTF-16LE > "$work/utf16le.txt"
printf "$sentence" | iconv -f UTF-8 -t WINDOWS-1252 > "$work/cp1252.txt"

printf '%-18s %-10s %-4s %-6s\n' file glimmerdex rg ugrep
for file in utf8 utf16le-bom utf16be-bom utf16le cp1252; do
  found() { grep -qx "$work/$file.txt" <<<"$1" && echo yes || echo no; }
  printf '%-18s %-10s %-4s %-6s\n' "$file" "$(found "$("$cli" -l "$word" "$work")")" \
    "$(found "$(rg -l "$word" "$work" || true)")" "$(found "$(ugrep -rl "$word" "$work" || true)")"
done
hyperfine -i --output=pipe --warmup 3 -N \
  -n glimmerdex "$cli -l $word $work" -n rg "rg -l $word $work" -n ugrep "ugrep -rl $word $work"
