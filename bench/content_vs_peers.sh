#!/usr/bin/env bash
# Times `glimmerdex-cli -l` against GNU grep, ripgrep and ugrep listing the files that hold a
# word, on the same warm trees, side by side; prints each median and the ratio to ripgrep.
# glimmerdex follows symbolic links; "rg -L" is ripgrep doing that too (the same job).
# Rows: the default search (ASCII case ignored, the peers with -i) and a case-exact one (-c, the
# peers without -i), on /usr/share, /usr/include, the Linux source tree when it is unpacked
# (LINUX_TREE, default /usr/src/linux-source-6.1 unpacked there: Debian's linux-source-6.1) and a
# generated tree of large files; then, on the Linux tree, regular expressions (-E, case exact:
# ripgrep matches case unless told otherwise) against ripgrep with the same pattern, with the
# number of files each lists; then the Linux tree at -j 1, 2, 4, 8 and every core against
# ripgrep's -j (and -j 0, the walk alone, against rg -j 1), both pinned to two cores (taskset -c
# 0,1), the futex calls per search, and with COLD=1 one cold-cache run each. Texts beyond ASCII
# ("Größe", "für": glimmerdex also looks for their Windows-1252 forms) come in rows of their own
# on /usr/share and the Linux tree, with user times, and beside BASELINE, another glimmerdex-cli,
# when it is set; SECTION=beyond-ascii runs those rows alone.
# Usage: [BASELINE=cli] [SECTION=beyond-ascii] [COLD=1] bench/content_vs_peers.sh [CLI] [RUNS]
set -euo pipefail
cli=${1:-build/src/glimmerdex-cli}
runs=${2:-5}
linux=${LINUX_TREE:-/usr/src/linux-source-6.1}
for tool in hyperfine rg ugrep grep; do
  command -v $tool >/dev/null || { echo "$tool is missing (apt-get install hyperfine ripgrep ugrep)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Texts beyond ASCII: wall and user time of glimmerdex (and BASELINE), ripgrep and ugrep.
beyond_ascii() {
  local base=${BASELINE:-}
  printf '%-14s %-8s %-5s %12s %12s %12s %12s %8s %8s\n' tree word case glimmerdex baseline rg ugrep \
    "g/rg" "g/base"
  for tree in /usr/share "$linux"; do
    [ -d "$tree" ] || continue
    for word in Größe für; do
      for case in i c; do
        if [ $case = i ]; then g=""; p="-i"; else g="-c"; p=""; fi
        json=$work/beyond.json
        hyperfine -N -i --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
          -n glimmerdex "$cli $g -l $word $tree" \
          ${base:+-n baseline "$base $g -l $word $tree"} \
          -n rg "rg -l $p -uu $word $tree" \
          -n ugrep "ugrep -rlI $p $word $tree" >/dev/null 2>&1
        python3 - "$json" "$(basename "$tree")" "$word" "$case" <<'PY'
import json, sys
r = {x["command"]: (x["median"] * 1000, x["user"] * 1000) for x in json.load(open(sys.argv[1]))["results"]}
cell = lambda n: f"{r[n][0]:.0f}/{r[n][1]:.0f}u" if n in r else "-"
base = f"{r['glimmerdex'][0] / r['baseline'][0]:.2f}" if "baseline" in r else "-"
print(f"{sys.argv[2]:<14} {sys.argv[3]:<8} {sys.argv[4]:<5} {cell('glimmerdex'):>12} {cell('baseline'):>12} "
      f"{cell('rg'):>12} {cell('ugrep'):>12} {r['glimmerdex'][0] / r['rg'][0]:>8.2f} {base:>8}")
PY
      done
    done
  done
}
if [ "${SECTION:-}" = beyond-ascii ]; then
  beyond_ascii
  exit 0
fi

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

trees=(/usr/share /usr/include)
[ -d "$linux" ] && trees+=("$linux")
trees+=("$generated")

printf '%-14s %-10s %-5s %10s %10s %10s %10s %10s %8s %8s %8s %8s\n' tree word case glimmerdex rg "rg -L" grep ugrep "g/rg" "g/rg-L" "grep/rg" "ugrep/rg"
for tree in "${trees[@]}"; do
  for word in zebrafish return printf; do
    for case in i c; do
      # glimmerdex ignores ASCII case unless told -c; the peers match case unless told -i.
      if [ $case = i ]; then g=""; p="-i"; else g="-c"; p=""; fi
      json=$work/result.json
      hyperfine -i --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
        -n glimmerdex "$cli $g -l $word $tree" \
        -n rg "rg -l $p -uu $word $tree" \
        -n rgL "rg -L -l $p -uu $word $tree" \
        -n grep "grep -rlI $p $word $tree" \
        -n ugrep "ugrep -rlI $p $word $tree" >/dev/null 2>&1
      python3 - "$json" "$(basename "$tree")" "$word" "$case" <<'PY'
import json, sys
r = {x["command"]: x["median"] * 1000 for x in json.load(open(sys.argv[1]))["results"]}
print(f"{sys.argv[2]:<14} {sys.argv[3]:<10} {sys.argv[4]:<5} {r['glimmerdex']:>10.0f} {r['rg']:>10.0f} "
      f"{r['rgL']:>10.0f} {r['grep']:>10.0f} {r['ugrep']:>10.0f} {r['glimmerdex']/r['rg']:>8.2f} "
      f"{r['glimmerdex']/r['rgL']:>8.2f} {r['grep']/r['rg']:>8.2f} {r['ugrep']/r['rg']:>8.2f}")
PY
    done
  done
done

echo
beyond_ascii

[ -d "$linux" ] || exit 0

# Patterns. ripgrep matches line by line, glimmerdex the whole file as one text, so a pattern
# whose \s+ may take a line break lists more files here.
echo
printf '%-36s %10s %10s %8s %8s %8s\n' "linux -E -c -l" glimmerdex rg "g/rg" "g files" "rg files"
for pattern in '[A-Z]+_SUSPEND' '\w+_PM_\w+' '(?i)error|warning' '\bfoo\d{3}\b' \
  '\w{5}\s+\w{5}\s+\w{5}\s+\w{5}'; do
  json=$work/pattern.json
  hyperfine -N -i --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
    -n glimmerdex "$cli -E -c -l '$pattern' $linux" -n rg "rg -l -uu '$pattern' $linux" >/dev/null 2>&1
  ours=$({ "$cli" -E -c -l "$pattern" "$linux" 2>/dev/null || true; } | wc -l)
  theirs=$({ rg -l -uu "$pattern" "$linux" || true; } | wc -l)
  python3 - "$json" "$pattern" "$ours" "$theirs" <<'PY'
import json, sys
r = {x["command"]: x["median"] * 1000 for x in json.load(open(sys.argv[1]))["results"]}
print(f"{sys.argv[2]:<36} {r['glimmerdex']:>10.0f} {r['rg']:>10.0f} {r['glimmerdex']/r['rg']:>8.2f} "
      f"{sys.argv[3]:>8} {sys.argv[4]:>8}")
PY
done

# Reader counts: each doubling should be faster until the page cache's read floor.
cores=$(nproc)
echo
printf '%-22s %10s %10s %8s\n' "linux printf -c -l" glimmerdex rg "g/rg"
# -j 0: the search's walk alone, without readers; -j 1 should not be slower.
for j in 0 1 2 4 8 "$cores"; do
  json=$work/jobs.json
  hyperfine -N -i --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
    -n glimmerdex "$cli -j $j -c -l printf $linux" -n rg "rg -j $((j > 0 ? j : 1)) -l -uu printf $linux" \
    >/dev/null 2>&1
  python3 - "$json" "-j $j" <<'PY'
import json, sys
r = {x["command"]: x["median"] * 1000 for x in json.load(open(sys.argv[1]))["results"]}
print(f"{sys.argv[2]:<22} {r['glimmerdex']:>10.0f} {r['rg']:>10.0f} {r['glimmerdex']/r['rg']:>8.2f}")
PY
done
json=$work/pinned.json
hyperfine -N -i --output=pipe --warmup 1 --runs "$runs" --export-json "$json" \
  -n glimmerdex "taskset -c 0,1 $cli -l printf $linux" \
  -n rg "taskset -c 0,1 rg -l -i -uu printf $linux" >/dev/null 2>&1
python3 - "$json" "two cores, default -j" <<'PY'
import json, sys
r = {x["command"]: x["median"] * 1000 for x in json.load(open(sys.argv[1]))["results"]}
print(f"{sys.argv[2]:<22} {r['glimmerdex']:>10.0f} {r['rg']:>10.0f} {r['glimmerdex']/r['rg']:>8.2f}")
PY

# Wake-ups between the readers and the walk: futex calls per search against the files searched.
echo
printf '%-14s %10s %10s %12s\n' tree files futex "files/futex"
for tree in /usr/share /usr/include "$linux"; do
  strace -f -c -o "$work/strace.txt" "$cli" -l printf "$tree" >/dev/null 2>&1 || true
  files=$(find -L "$tree" -type f 2>/dev/null | wc -l)
  futex=$(awk '$NF == "futex" { print $4 }' "$work/strace.txt")
  printf '%-14s %10s %10s %12s\n' "$(basename "$tree")" "$files" "${futex:-0}" \
    "$(( ${futex:-0} > 0 ? files / futex : files ))"
done

# Cold cache, once each, only when asked (COLD=1) and the page cache may be dropped: it slows
# everything else on the machine for a while.
if [ "${COLD:-0}" = 1 ] && [ -w /proc/sys/vm/drop_caches ]; then
  echo
  printf '%-22s %10s %10s %8s\n' "linux printf -l cold" glimmerdex rg "g/rg"
  cold() {
    sync
    echo 3 >/proc/sys/vm/drop_caches
    local start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    echo $(( ($(date +%s%N) - start) / 1000000 ))
  }
  ours=$(cold "$cli" -l printf "$linux")
  theirs=$(cold rg -l -i -uu printf "$linux")
  printf '%-22s %10s %10s %8s\n' "once each" "$ours" "$theirs" \
    "$(python3 -c "print(f'{$ours/$theirs:.2f}')")"
fi
