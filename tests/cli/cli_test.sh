#!/usr/bin/env bash
# glimmerdex-cli end to end: output of both panes, -l, exit statuses, rejected input, and the
# same bytes with and without the content workers.
set -u
cli=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree" "$tree.err"' EXIT
failures=0
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

mkdir -p "$tree/alt/neu" "$tree/leer"
printf 'ein Wort hier' > "$tree/alt/brief.txt"
printf 'Wort\0binär' > "$tree/alt/neu/daten.bin"
printf 'nichts' > "$tree/alt/neu/wortliste.txt"

out=$("$cli" wort "$tree"); status=$?
check "panes" "gefunden in Dateinamen / Verzeichnisnamen:
---------------------------------------------
Dateiname: ~/alt/neu/wortliste.txt
gefunden in Dateien:
---------------------------------------------
~/alt/brief.txt" "$out"
check "found status" 0 $status

out=$("$cli" -b -l wort "$tree"); status=$?
check "-l" "$tree/alt/neu/daten.bin
$tree/alt/brief.txt" "$out"

out=$("$cli" -c wort "$tree/leer" 2>/dev/null); status=$?
check "nothing found" "gefunden in Dateinamen / Verzeichnisnamen:
Suchtext: \"wort\" nicht gefunden
gefunden in Dateien:" "$out"
check "nothing found status" 1 $status

# The hint about the case and word settings goes to stderr only when a text was not found with
# one of them on; a search by mask compares no text.
hint="Der Suchtext wurde nicht gefunden

Bitte gegebenenfalls die Einstellungen für \"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern"
stderr_of() {  # name expected-stderr args...
  local name=$1 expected=$2
  shift 2
  check "$name" "$expected" "$("$cli" "$@" 2>&1 >/dev/null)"
}
stderr_of "hint: text, -c" "$hint" -c wort "$tree/leer"
stderr_of "hint: text, -w" "$hint" -w wort "$tree/leer"
stderr_of "no hint: text" "" wort "$tree/leer"
stderr_of "no hint: mask, -c -w" "" -c -w "" "$tree/*.xml"
stderr_of "no hint: mask, -l -c" "" -l -c "" "$tree/*.xml"

out=$("$cli" "" "$tree/*.xml"); status=$?
check "mask without files" "gefunden in Dateinamen / Verzeichnisnamen:
keine \"*.xml\" Dateien gefunden
gefunden in Dateien:" "$out"

for location in "" "$tree/nichtda" "$tree"; do
  "$cli" "" "$location" >/dev/null 2>&1
  check "rejected '$location'" 2 $?
done
err=$("$cli" x "$tree/nichtda" 2>&1)
check "not found message" "kann Verzeichnis nicht finden:

$tree/nichtda" "$err"

out=$("$cli" --help 2>"$tree.err"); status=$?
check "--help status" 0 $status
check "--help on stdout" "usage: glimmerdex-cli [OPTIONS] TEXT LOCATION" "$(head -1 <<<"$out")"
check "--help stderr" "" "$(cat "$tree.err")"

# A rejected command line: status 2, nothing on stdout, the reason or the usage on stderr.
rejected() {  # name stderr-lines args...
  local name=$1 lines=$2
  shift 2
  out=$("$cli" "$@" 2>"$tree.err"); status=$?
  check "$name: status" 2 $status
  check "$name: stdout" "" "$out"
  check "$name: stderr lines" "$lines" "$(wc -l <"$tree.err")"
}
usage_lines=$("$cli" --help | wc -l)
rejected "no arguments" "$usage_lines"
rejected "unknown option" "$((usage_lines + 1))" --frobnicate wort "$tree"
for count in abc -5 5x "" 2147483648 +5; do
  rejected "-j '$count'" 1 -j "$count" wort "$tree"
done
rejected "--threads abc" 1 --threads abc wort "$tree"
# Large counts are the engine's to cut down; a search by mask starts no readers.
"$cli" -j 100000 "" "$tree/*.txt" >/dev/null
check "-j 100000 accepted" 0 $?

for args in "-b wort" "-w -c Wort" "-n wort" "-2 hier wort"; do
  a=$("$cli" $args "$tree" 2>/dev/null)
  b=$("$cli" -j0 $args "$tree" 2>/dev/null)
  c=$("$cli" --threads 2 $args "$tree" 2>/dev/null)
  check "workers same bytes: $args" "$b" "$a"
  check "--threads 2 same bytes: $args" "$b" "$c"
done

exit $((failures > 0))
