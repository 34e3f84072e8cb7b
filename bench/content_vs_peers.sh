#!/usr/bin/env bash
# Times `glimmerdex-cli -l` against GNU grep, ripgrep and ugrep listing the files that hold a
# word, on the same warm trees, side by side; prints each median and the ratio to ripgrep.
# glimmerdex follows symbolic links; "rg -L" is ripgrep doing that too (the same job).
# Usage: bench/content_vs_peers.sh [CLI] [RUNS]
set -euo pipefail
cli=${1:-build/src/glimmerdex-cli}
runs=${2:-5}
for tool in hyperfine rg ugrep grep; do
  command -v $tool >/dev/null || { echo "$tool is missing (apt-get install hyperfine ripgrep ugrep)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A generated tree of a few large text files.
generated=$work/large
mkdir -p "$generated"
python3 - "$generated" <<'PY'
import random, sys
random.seed(7)
words = [l.strip() for l in open("/usr/share/dict/words")] if False else \
    ["alpha", "beta", "gamma", "delta", "search", "value", "return", "string", "window", "result",
     "config", "Version", "the", "and", "of", "to", "in", "is", "that", "for"]
for i in range(6):
    with open(f"{sys.argv[1]}/text{i}.txt", "w") as f:
        line = []
        for n in range(1_600_000):
            line.append(random.choice(words))
            if n % 12 == 11:
                f.write(" ".join(line) + "\n")
                line = []
        if i == 3:
            f.write("zebrafish\n")
PY

printf '%-14s %-10s %10s %10s %10s %10s %10s %8s %8s %8s %8s\n' tree word glimmerdex rg "rg -L" grep ugrep "g/rg" "g/rg-L" "grep/rg" "ugrep/rg"
for tree in /usr/share /usr/include "$generated"; do
  for word in zebrafish return; do
    json=$work/result.json
    hyperfine -i --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
      -n glimmerdex "$cli -l $word $tree" \
      -n rg "rg -l -i -uu $word $tree" \
      -n rgL "rg -L -l -i -uu $word $tree" \
      -n grep "grep -rlI -i $word $tree" \
      -n ugrep "ugrep -rlI -i $word $tree" >/dev/null 2>&1
    python3 - "$json" "$(basename "$tree")" "$word" <<'PY'
import json, sys
r = {x["command"]: x["median"] * 1000 for x in json.load(open(sys.argv[1]))["results"]}
print(f"{sys.argv[2]:<14} {sys.argv[3]:<10} {r['glimmerdex']:>10.0f} {r['rg']:>10.0f} {r['rgL']:>10.0f} "
      f"{r['grep']:>10.0f} {r['ugrep']:>10.0f} {r['glimmerdex']/r['rg']:>8.2f} "
      f"{r['glimmerdex']/r['rgL']:>8.2f} {r['grep']/r['rg']:>8.2f} {r['ugrep']/r['rg']:>8.2f}")
PY
  done
done
