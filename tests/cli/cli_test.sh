#!/usr/bin/env bash
# glimmerdex-cli end to end: output of both panes, -l, exit statuses, rejected input, and the
# same bytes with and without the content workers.
set -u
cli=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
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
"$cli" >/dev/null 2>&1
check "usage" 2 $?

for args in "-b wort" "-w -c Wort" "-n wort" "-2 hier wort"; do
  a=$("$cli" $args "$tree" 2>/dev/null)
  b=$("$cli" -j0 $args "$tree" 2>/dev/null)
  check "workers same bytes: $args" "$b" "$a"
done

exit $((failures > 0))
