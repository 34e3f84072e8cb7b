#!/usr/bin/env bash
# Times the walk of glimmerdex-cli against find(1) on the same warm tree, side by side.
# Usage: bench/walk_vs_find.sh [CLI] [TREE]
set -euo pipefail
cli=${1:-build/src/glimmerdex-cli}
tree=${2:-/usr}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Two jobs that visit every directory and test every file name without reading contents:
# a mask search, and a name search with content checking off.
hyperfine -i --output=pipe --warmup 2 --runs 10 --export-json "$out/mask.json" \
  -n glimmerdex "$cli '' '$tree/*.h'" \
  -n find "find '$tree' -type f -iname '*.h'" >/dev/null
hyperfine -i --output=pipe --warmup 2 --runs 10 --export-json "$out/names.json" \
  -n glimmerdex "$cli -T zqxj '$tree'" \
  -n find "find '$tree' -type f -iname '*zqxj*'" >/dev/null

python3 - "$out" <<'PY'
import json, sys
print(f"{'job':<12}{'glimmerdex ms':>15}{'find ms':>10}{'ratio':>8}")
for job in ("mask", "names"):
    r = {x["command"]: x["median"] * 1000 for x in json.load(open(f"{sys.argv[1]}/{job}.json"))["results"]}
    print(f"{job:<12}{r['glimmerdex']:>15.1f}{r['find']:>10.1f}{r['glimmerdex'] / r['find']:>8.2f}")
PY
