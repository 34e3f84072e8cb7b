#!/usr/bin/env bash
# The pattern rows on a source tree: ripgrep's wall time for `rg -c` and `rg -l` (walk, reading
# and matching), side by side with the pattern finder's content test over the same files, read
# into memory beforehand and tested on every core (matching only: no walk, no reading).
# Usage: bench/pattern_vs_rg.sh TREE [BENCH] [RUNS]
set -euo pipefail
tree=${1:?usage: $0 TREE [BENCH] [RUNS]}
bench=${2:-build/bench/pattern_bench}
runs=${3:-5}
for tool in hyperfine rg; do
  command -v $tool >/dev/null || { echo "$tool is missing (apt-get install hyperfine ripgrep)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
patterns=('[A-Z]+_SUSPEND' '\w+_PM_\w+' '(?i)error|warning' '\bfoo\d{3}\b'
          '\w{5}\s+\w{5}\s+\w{5}\s+\w{5}')

echo "nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg)"
GLIMMERDEX_TREE=$tree "$bench" --benchmark_filter='BM_TreeHolds' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/ours.json" 2>/dev/null
printf '%-36s %10s %10s %12s %12s %12s\n' pattern "rg -c ms" "rg -l ms" "matcher ms" "files held" "rg -l files"
for i in "${!patterns[@]}"; do
  pattern=${patterns[$i]}
  hyperfine -i -N --output=pipe --warmup 1 --runs "$runs" --export-json "$work/rg.json" \
    -n c "rg -c -uu '$pattern' $tree" -n l "rg -l -uu '$pattern' $tree" >/dev/null 2>&1
  files=$({ rg -l -uu "$pattern" "$tree" || true; } | wc -l)
  python3 - "$work/rg.json" "$work/ours.json" "$i" "$pattern" "$files" <<'PY'
import json, sys
rg = {r["command"]: r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
row = next(b for b in json.load(open(sys.argv[2]))["benchmarks"]
           if b["name"].startswith(f"BM_TreeHolds/{sys.argv[3]}/") and b["aggregate_name"] == "median")
print(f"{sys.argv[4]:<36} {rg['c']:>10.0f} {rg['l']:>10.0f} {row['real_time']:>12.0f} "
      f"{row['files held']:>12.0f} {sys.argv[5]:>12}")
PY
done
