#!/usr/bin/env bash
# Compares the output of two glimmerdex-cli builds, byte for byte, on the same trees: both panes
# and the -l list, at several reader counts. Prints each difference; exits 1 when there is one.
# Usage: bench/same_results.sh REFERENCE_CLI [CLI] [TREE...]
set -uo pipefail
reference=${1:?usage: same_results.sh REFERENCE_CLI [CLI] [TREE...]}
cli=${2:-build/src/glimmerdex-cli}
shift $(( $# >= 2 ? 2 : 1 ))
trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=(/usr/share /usr/include)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for tree in "${trees[@]}"; do
  for job in "-l printf" "printf" "-l zqxjvkw" "-c -l Printf" "-w -b -l return" "-2 int -l struct"; do
    "$reference" $job "$tree" >"$work/expected" 2>"$work/expected.err"
    expectedStatus=$?
    for threads in 0 1 2 4 8 15; do
      "$cli" -j $threads $job "$tree" >"$work/actual" 2>"$work/actual.err"
      actualStatus=$?
      if ! cmp -s "$work/expected" "$work/actual" || [ $expectedStatus != $actualStatus ]; then
        echo "DIFFERS: -j $threads $job $tree (status $expectedStatus / $actualStatus)"
        diff "$work/expected" "$work/actual" | head -5
        status=1
      fi
    done
  done
done
[ $status = 0 ] && echo "same results"
exit $status
