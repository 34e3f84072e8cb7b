#!/usr/bin/env bash
# glimmerdex-cli end to end: output of both panes, -l, exit statuses, rejected input, and the
# same bytes with and without the content workers.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
stderr_file=$work/stderr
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

# -l prints each hit's real path, byte for byte: the text file "report *" is no binary hit of
# "report", and a CR in a name is no line break. One hit per directory keeps the order fixed.
names=$work/names
cr=$'\r'
mkdir -p "$names/sub/tiefer"
printf 'wort' > "$names/report *"
printf 'nichts' > "$names/report"
printf 'wort' > "$names/sub/zeile${cr}umbruch"
printf 'wort\0' > "$names/sub/tiefer/daten"
paths_are() {  # name terminator args...
  local name=$1 terminator=$2
  shift 2
  printf "%s$terminator" "$names/sub/tiefer/daten" "$names/sub/zeile${cr}umbruch" \
    "$names/report *" > "$work/expected"
  "$cli" "$@" > "$work/actual"
  if ! cmp -s "$work/expected" "$work/actual"; then
    printf 'FAIL %s\n--- expected\n' "$name"
    od -c "$work/expected"
    printf -- '--- actual\n'
    od -c "$work/actual"
    failures=$((failures + 1))
  fi
}
paths_are "-l real paths" '\n' -b -l wort "$names"
paths_are "-l real paths, -j0" '\n' -j0 -b -l wort "$names"
paths_are "-l -0" '\0' -b -l -0 wort "$names"
paths_are "--null" '\0' -b --files-with-matches --null wort "$names"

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
stderr_of "hint: pattern, -E -c" "Zum regulären Ausdruck wurde kein Treffer gefunden

Bitte gegebenenfalls den Ausdruck oder die Einstellung für \"Groß/Kleinschreibung\" ändern" \
  -E -c 'wo.t' "$tree/leer"
stderr_of "no hint: pattern" "" -E 'wo.t' "$tree/leer"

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

out=$("$cli" --help 2>"$stderr_file"); status=$?
check "--help status" 0 $status
check "--help on stdout" "Aufruf: glimmerdex-cli [OPTIONEN] TEXT ORT" "$(head -1 <<<"$out")"
check "--help stderr" "" "$(cat "$stderr_file")"

# A rejected command line: status 2, nothing on stdout, the reason or the usage on stderr.
rejected() {  # name stderr-lines args...
  local name=$1 lines=$2
  shift 2
  out=$("$cli" "$@" 2>"$stderr_file"); status=$?
  check "$name: status" 2 $status
  check "$name: stdout" "" "$out"
  check "$name: stderr lines" "$lines" "$(wc -l <"$stderr_file")"
}
usage_lines=$("$cli" --help | wc -l)
rejected "no arguments" "$usage_lines"
rejected "unknown option" "$((usage_lines + 1))" --frobnicate wort "$tree"
for count in abc -5 5x "" 2147483648 +5; do
  rejected "-j '$count'" 1 -j "$count" wort "$tree"
done
rejected "--threads abc" 1 --threads abc wort "$tree"

# Every message is German, as are the program's other texts, whatever the locale says; the
# option names stay as typed.
while IFS='~' read -r name message args; do
  for locale in C de_DE.UTF-8; do
    out=$(LC_ALL=$locale "$cli" $args 2>&1 >/dev/null)
    check "German: $name, $locale" "$message" "$(head -1 <<<"$out")"
  done
done <<EOF
usage~Aufruf: glimmerdex-cli [OPTIONEN] TEXT ORT~
unknown option~glimmerdex-cli: ungültige Option "--frobnicate"~--frobnicate wort $tree
unknown letter~glimmerdex-cli: ungültige Option "-x"~-nx wort $tree
option with a value it takes none~glimmerdex-cli: ungültige Option "--stats=1"~--stats=1 wort $tree
value missing~glimmerdex-cli: die Option "-j" braucht einen Wert~wort $tree -j
value missing, long name~glimmerdex-cli: die Option "--second" braucht einen Wert~wort $tree --second
thread count~glimmerdex-cli: -j/--threads braucht eine ganze Zahl ab 0, nicht "abc"~-j abc wort $tree
EOF
# Large counts are the engine's to cut down; a search by mask starts no readers.
"$cli" -j 100000 "" "$tree/*.txt" >/dev/null
check "-j 100000 accepted" 0 $?

# Where no thread can be made (a process limit, as containers set), the search runs without
# content readers and finds the same; asking for very many readers is no error either.
"$cli" -j 100000 -l wort "$tree" >"$work/many"
check "-j 100000 with readers" "$("$cli" -j0 -l wort "$tree")" "$(cat "$work/many")"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && command -v prlimit >/dev/null; then
  chmod -R a+rX "$work"
  # The leak checker needs a thread of its own, which the limit forbids.
  out=$(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" prlimit --nproc=1:1 \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$cli" -l wort "$tree" 2>"$stderr_file")
  status=$?
  check "no threads: status" 0 $status
  check "no threads: paths" "$("$cli" -j0 -l wort "$tree")" "$out"
  check "no threads: quiet" "" "$(cat "$stderr_file")"
fi

# A file or folder that cannot be read is named on stderr as grep names it, and the run ends with
# status 2; the panes keep their failure line. Mode 000 binds only a normal user: as root the CLI
# runs as nobody.
locked=$work/locked
mkdir -p "$locked/zu"
printf 'wort' > "$locked/offen.txt"
printf 'wort' > "$locked/gesperrt.txt"
printf 'wort' > "$locked/zu/drin.txt"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod a+rx "$work" "$locked" "$locked/zu"
  chmod a+r "$locked"/*.txt
fi
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  chmod 000 "$locked/gesperrt.txt" "$locked/zu"
  reasons="glimmerdex-cli: $locked/zu/: Keine Berechtigung
glimmerdex-cli: $locked/gesperrt.txt: Keine Berechtigung"
  for jobs in "" "-j0"; do
    out=$("${as_user[@]}" "$cli" $jobs -l wort "$locked" 2>"$stderr_file"); status=$?
    check "unreadable, -l $jobs: paths" "$locked/offen.txt" "$out"
    check "unreadable, -l $jobs: stderr" "$reasons" "$(cat "$stderr_file")"
    check "unreadable, -l $jobs: status" 2 $status
    out=$("${as_user[@]}" "$cli" $jobs wort "$locked" 2>"$stderr_file"); status=$?
    check "unreadable, panes $jobs" "gefunden in Dateinamen / Verzeichnisnamen:
>>> kann ~/gesperrt.txt nicht öffnen <<<
gefunden in Dateien:
---------------------------------------------
~/offen.txt" "$out"
    check "unreadable, panes $jobs: stderr" "$reasons" "$(cat "$stderr_file")"
    check "unreadable, panes $jobs: status" 2 $status
  done
  chmod 700 "$locked/gesperrt.txt" "$locked/zu"
fi

# --stats ends standard error with what the search left out, by reason, and changes nothing else.
# One file or directory of each reason; the unreadable two where mode 000 binds (as above).
skips=$work/skips
mkdir -p "$skips/sub" "$skips/zu"
printf 'wort' > "$skips/text.txt"
printf 'wort\0' > "$skips/daten.bin"
printf 'wort' > "$skips/gross.txt"
truncate -s 25600001 "$skips/gross.txt"
printf 'wort' > "$skips/paket.zip"
printf 'wort' > "$skips/gesperrt.txt"
: > "$skips/leer.txt"
printf 'wort' > "$skips/sub/innen.txt"
printf 'wort' > "$skips/zu/drin.txt"
ln -s .. "$skips/sub/hoch"
ln -s sub "$skips/zweit"
ln -s /proc "$skips/proc"
unread=0
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  chmod -R a+rX "$skips"
  chmod 000 "$skips/gesperrt.txt" "$skips/zu"
  unread=1
fi
# Files binary, too large, archive, unreadable, text, too complex for the pattern; directories
# unreadable, virtual, entered; then, 0 when not given, files and members encrypted, damaged,
# nested too deep, past the unpacking limit, without text.
stats_lines() {
  local total=0 n
  for n in "$@"; do total=$((total + n)); done
  printf '%s\n' "Binärdateien (Binärdateien nicht durchsucht): $1" \
    "Dateien über 25600000 Bytes: $2" \
    "Archiv- und Office-Dateien: $3" \
    "nicht lesbare oder verschwundene Dateien: $4" \
    "Textdateien (Textdateien nicht durchsucht): $5" \
    "Muster zu aufwendig: $6" \
    "verschlüsselt: ${10:-0}" \
    "beschädigt: ${11:-0}" \
    "zu tief verschachtelt: ${12:-0}" \
    "Entpackgrenze: ${13:-0}" \
    "kein Text: ${14:-0}" \
    "nicht lesbare oder verschwundene Verzeichnisse: $7" \
    "Verzeichnisse auf virtuellen Dateisystemen: $8" \
    "schon betretene Verzeichnisse (Verknüpfungen): $9" \
    "übersprungen insgesamt: $total"
}
stats_are() {  # name expected-lines args...
  local name=$1 expected=$2 out plain status plain_status
  shift 2
  out=$("${as_user[@]}" "$cli" --stats "$@" 2>"$stderr_file"); status=$?
  plain=$("${as_user[@]}" "$cli" "$@" 2>"$work/plain_stderr"); plain_status=$?
  check "$name: standard error" "$(cat "$work/plain_stderr"; printf '%s\n' "$expected")" \
    "$(cat "$stderr_file")"
  check "$name: output as without --stats" "$plain" "$out"
  check "$name: status as without --stats" $plain_status $status
}
first_start=$(stats_lines 1 1 1 $unread 0 0 $unread 1 2)
stats_are "--stats" "$first_start" wort "$skips"
stats_are "--stats -j0" "$first_start" -j0 wort "$skips"
stats_are "--stats -l" "$first_start" -l wort "$skips"
stats_are "--stats, all read" "$(stats_lines 0 0 0 $unread 3 0 $unread 1 2)" -T -b -L -Z wort "$skips"
stats_are "--stats -n" "$(stats_lines 1 1 1 $unread 0 0 0 0 0)" -n wort "$skips"
stats_are "--stats, by name" "$(stats_lines 0 0 0 $unread 0 0 $unread 1 2)" "" "$skips/*.txt"
check "--help names --stats" 1 "$("$cli" --help | grep -c -- '--stats')"
[ $unread = 1 ] && chmod 700 "$skips/gesperrt.txt" "$skips/zu"

# A reader that stops after one line closes the pipe on the search; it ends quietly with the
# status of what was found, also when SIGPIPE is ignored, and the counts of --stats still end
# standard error. The lines must overflow the pipe to be sure of a write after the reader has
# gone.
big=$work/big
mkdir "$big"
long=$(printf '%0200d' 0)
for i in $(seq 1500); do printf 'wort' > "$big/$long$i"; done
first_line() {  # name first-line stderr, then a shell command line with the pipeline
  local name=$1 first=$2 expected_stderr=$3
  local out status
  out=$(bash -c "$4" _ "$cli" "$big" 2>"$stderr_file"); status=$?
  check "$name: one line" 1 "$(printf '%s\n' "$out" | wc -l)"
  if [ -n "$first" ]; then
    check "$name: first line" "$first" "$out"
  else
    check "$name: a file of the tree" "$big" "${out%/*}"
    [ -f "$out" ] || check "$name: an existing file" "a file" "$out"
  fi
  check "$name: standard error" "$expected_stderr" "$(cat "$stderr_file")"
  check "$name: status" 0 "$status"
}
while IFS='~' read -r name first stats pipeline; do
  expected_stderr=""
  [ "$stats" = yes ] && expected_stderr=$(stats_lines 0 0 0 0 0 0 0 0 0)
  first_line "$name" "$first" "$expected_stderr" "$pipeline"
done <<'EOF'
-l | head -1~~~"$1" -l wort "$2" | head -1; exit ${PIPESTATUS[0]}
-l | head -1, SIGPIPE ignored~~~trap "" PIPE; "$1" -l wort "$2" | head -1; exit ${PIPESTATUS[0]}
--stats -l | head -1~~yes~"$1" --stats -l wort "$2" | head -1; exit ${PIPESTATUS[0]}
panes | head -1~gefunden in Dateinamen / Verzeichnisnamen:~~"$1" wort "$2" | head -1; exit ${PIPESTATUS[0]}
--stats panes | head -1~gefunden in Dateinamen / Verzeichnisnamen:~yes~"$1" --stats wort "$2" | head -1; exit ${PIPESTATUS[0]}
--stats panes | head -1, SIGPIPE ignored~gefunden in Dateinamen / Verzeichnisnamen:~yes~trap "" PIPE; "$1" --stats wort "$2" | head -1; exit ${PIPESTATUS[0]}
EOF

# Output that cannot be stored is an error, unlike a reader that has stopped: a full disk, or a
# standard output that is closed. A closed standard stream keeps its number: no directory the
# search opens may take it and receive the results.
while IFS='|' read -r name redirect reason args; do
  bash -c "exec $redirect; exec \"\$@\"" _ "$cli" $args 2>"$stderr_file"
  check "$name: status" 2 $?
  check "$name: message" "glimmerdex-cli: kann die Ausgabe nicht schreiben: $reason" \
    "$(cat "$stderr_file")"
done <<EOF
full disk: panes|>/dev/full|Kein Platz mehr auf dem Gerät|wort $tree
full disk: -l|>/dev/full|Kein Platz mehr auf dem Gerät|-l wort $tree
full disk: --help|>/dev/full|Kein Platz mehr auf dem Gerät|--help
closed: panes|>&-|Ungültiger Dateideskriptor|wort $big
closed: -l|>&-|Ungültiger Dateideskriptor|-l wort $big
closed: --help|>&-|Ungültiger Dateideskriptor|--help
closed with input: -l|>&- <&-|Ungültiger Dateideskriptor|-l wort $big
EOF


# Few descriptors lose nothing: the content readers stop when they run short and the walk tries
# again, so the output is what the search without readers prints. Three descriptors are taken
# by the standard streams; any others the test was handed are closed for the run. A sanitizer's
# runtime needs descriptors of its own: its build leaves this out.
with_descriptors() {  # count command...
  local count=$1
  shift
  prlimit --nofile="$count" "$@" 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-
}
few=$work/few
for d in $(seq 20); do
  mkdir -p "$few/ordner$d/unter"
  for f in $(seq 10); do printf 'ein wort' > "$few/ordner$d/datei$f"; done
  for f in $(seq 5); do printf 'wort' > "$few/ordner$d/unter/datei$f"; done
done
if command -v prlimit >/dev/null && ! grep -qa __asan_init "$cli"; then
  panes=$("$cli" -j0 wort "$few")
  paths=$("$cli" -j0 -l wort "$few" | sort)
  for descriptors in 4 5 6; do
    for jobs in "" "-j8"; do
      name="--nofile=$descriptors $jobs"
      out=$(with_descriptors $descriptors "$cli" $jobs wort "$few" 2>"$stderr_file"); status=$?
      check "$name: panes" "$panes" "$out"
      check "$name: status" 0 $status
      check "$name: quiet" "" "$(cat "$stderr_file")"
      out=$(with_descriptors $descriptors "$cli" $jobs -l wort "$few" 2>"$stderr_file" | sort)
      check "$name -l: paths" "$paths" "$out"
      check "$name -l: quiet" "" "$(cat "$stderr_file")"
    done
  done
  # Not a descriptor to spare: what cannot be opened is named, and the run fails.
  out=$(with_descriptors 3 "$cli" -l wort "$few" 2>"$stderr_file"); status=$?
  check "--nofile=3: status" 2 $status
  check "--nofile=3: named" "glimmerdex-cli: $few/: Zu viele offene Dateien" "$(cat "$stderr_file")"
fi

# Memory that runs out ends nothing abruptly: under a range of address-space limits the search
# either finds all, or names what memory ran out for and ends with status 2. A sanitizer's
# runtime cannot start under such limits: then this is left out.
memory=$work/memory
for d in $(seq 20); do
  mkdir -p "$memory/ordner$d"
  for f in $(seq 1000); do printf 'etwas' > "$memory/ordner$d/datei$f"; done
done
if command -v prlimit >/dev/null &&
  bash -c 'prlimit --as=60000000 "$1" --help; exit $?' _ "$cli" >/dev/null 2>&1; then
  all=$("$cli" e "$memory")
  for megabytes in $(seq 5 5 60); do
    # A limit the program cannot even be loaded under says nothing of the search.
    bash -c 'prlimit --as="$1" "$2" --help' _ $((megabytes * 1000000)) "$cli" >/dev/null 2>&1 ||
      continue
    out=$(prlimit --as=$((megabytes * 1000000)) "$cli" e "$memory" 2>"$stderr_file"); status=$?
    case $status in
      0) check "memory ${megabytes} MB: all found" "$all" "$out" ;;
      2) grep -q ': Nicht genügend Speicher verfügbar$' "$stderr_file" ||
           check "memory ${megabytes} MB: named" "a line ending in the reason" \
             "$(head -3 "$stderr_file")" ;;
      *) check "memory ${megabytes} MB: status" "0 or 2" "$status" ;;
    esac
  done
fi

# -E: both texts are patterns, names too; one that does not compile is rejected before the
# search with its offset and the engine's message; one that runs away in a file leaves that file
# unsearched and counts it.
pat=$work/pat
mkdir -p "$pat/log2024"
printf 'Fehler 404 hier' > "$pat/a.txt"
printf 'Fehler hier' > "$pat/log2024/b.txt"
head -c 100000 /dev/zero | tr '\0' a > "$pat/lauf.txt"
printf 'b' >> "$pat/lauf.txt"
out=$("$cli" -E -l 'fehler \d+' "$pat"); status=$?
check "-E -l" "$pat/a.txt" "$out"
check "-E status" 0 $status
out=$("$cli" -E -c -l 'fehler \d+' "$pat" 2>/dev/null); status=$?
check "-E -c: nothing" "" "$out"
check "-E -c: status" 1 $status
out=$("$cli" -E -l -2 'h.er$' 'Fehler\s\d' "$pat")
check "-E -2: each text a pattern" "$pat/a.txt" "$out"
out=$("$cli" -E 'g\d{4}$' "$pat")
check "-E names" "gefunden in Dateinamen / Verzeichnisnamen:
---------------------------------------------
Verzeichnis: ~/log2024
gefunden in Dateien:" "$out"
out=$("$cli" -E -l 'a(b' "$pat" 2>"$stderr_file"); status=$?
check "-E invalid: status" 2 $status
check "-E invalid: stdout" "" "$out"
check "-E invalid: message" "Ungültiger regulärer Ausdruck an Stelle 3:

missing closing parenthesis" "$(cat "$stderr_file")"
check "without -E the text is no pattern" 1 "$("$cli" -l 'a(b' "$pat" >/dev/null 2>&1; echo $?)"
check "--help names -E" 1 "$("$cli" --help | grep -c -- '-E, --regex')"
"$cli" -E --stats -l '(a+)+$' "$pat" >/dev/null 2>"$stderr_file"
check "-E --stats: too complex" "Muster zu aufwendig: 1" "$(grep '^Muster' "$stderr_file")"

enc=$work/encodings
mkdir -p "$enc"
sentence='Die Größe der Nadel\n'
printf "$sentence" > "$enc/utf8.txt"
{ printf '\377\376'; printf "$sentence" | iconv -f UTF-8 -t UTF-16LE; } > "$enc/le-bom.txt"
{ printf '\376\377'; printf "$sentence" | iconv -f UTF-8 -t UTF-16BE; } > "$enc/be-bom.txt"
printf "$sentence" | iconv -f UTF-8 -t UTF-16LE > "$enc/le.txt"
printf "$sentence" | iconv -f UTF-8 -t WINDOWS-1252 > "$enc/cp1252.txt"
for jobs in -j0 -j2; do
  check "every encoding $jobs" "$enc/be-bom.txt
$enc/cp1252.txt
$enc/le-bom.txt
$enc/le.txt
$enc/utf8.txt" "$("$cli" $jobs -l Größe "$enc" | sort)"
  check "every encoding, whole word and second text $jobs" 5 \
    "$("$cli" $jobs -w -2 nadel -l größe "$enc" | wc -l)"
  check "every encoding by a pattern $jobs" 5 "$("$cli" $jobs -E -l 'Gr..e d.r' "$enc" | wc -l)"
done
check "unicode files are no binary ones" 0 "$("$cli" -b -l Größe "$enc" | grep -c ' \*$')"
printf 'nichts' > "$enc/Gr$(printf '\366\337')e.dat"
check "name in Windows-1252" 1 "$("$cli" Größe "$enc" | LC_ALL=C grep -c '^Dateiname: ~/Gr.*e\.dat$')"

# -D: archives, compressed files and documents are opened. -l prints a member as PATH{MEMBER},
# one inside an inner archive as PATH{INNER:MEMBER}, a document as its own PATH; a damaged one is
# counted and named. Without -D the same tree is read as before.
docs=$work/docs
mkdir -p "$docs/sub" "$work/parts/2024" "$work/parts/word"
( cd "$work/parts" &&
  printf 'eine Nadel\n' > 2024/notiz.txt && printf 'nichts\n' > leer.txt &&
  printf 'auch eine nadel\n' > tief.txt && printf 'nadel\n' > c.txt &&
  printf '%s' '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Bericht mit Nadel</w:t></w:r></w:p></w:body></w:document>' > word/document.xml &&
  zip -qX "$docs/a.zip" 2024/notiz.txt leer.txt &&
  tar cf innen.tar tief.txt && tar czf "$docs/sub/b.tgz" innen.tar c.txt &&
  zip -qX "$docs/bericht.docx" word/document.xml &&
  cp "$docs/bericht.docx" bericht.docx && zip -qX "$docs/d.zip" bericht.docx leer.txt &&
  printf 'die nadel im log\n' | gzip > "$docs/log.txt.gz" )
printf 'PK\003\004 kein zip' > "$docs/kaputt.zip"
cat > "$docs/a.pdf" <<'PDF'
%PDF-1.4
1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj
2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj
3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 100]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>endobj
4 0 obj<</Length 44>>stream
BT /F1 12 Tf 10 50 Td (eine Nadel hier) Tj ET
endstream endobj
5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj
trailer<</Root 1 0 R>>
%%EOF
PDF
for jobs in -j0 -j3; do
  check "-D -l $jobs" "$docs/sub/b.tgz{innen.tar:tief.txt}
$docs/sub/b.tgz{c.txt}
$docs/a.pdf
$docs/a.zip{2024/notiz.txt}
$docs/bericht.docx
$docs/d.zip{bericht.docx}
$docs/log.txt.gz" "$("$cli" $jobs -D -l nadel "$docs")"
  check "-D panes $jobs" "gefunden in Dateinamen / Verzeichnisnamen:
>>> kann ~/kaputt.zip nicht lesen: beschädigt <<<
gefunden in Dateien:
---------------------------------------------
~/sub/b.tgz » innen.tar » tief.txt
~/sub/b.tgz » c.txt

---------------------------------------------
~/a.pdf
~/a.zip » 2024/notiz.txt
~/bericht.docx
~/d.zip » bericht.docx
~/log.txt.gz" "$("$cli" $jobs -D nadel "$docs" | tr -d '\r')"
done
printf '%s\0' "$docs/sub/b.tgz{innen.tar:tief.txt}" "$docs/sub/b.tgz{c.txt}" > "$work/expected"
"$cli" -D -l -0 nadel "$docs/sub" > "$work/actual"
cmp -s "$work/expected" "$work/actual" || check "-D -l -0" "$(od -c "$work/expected")" \
  "$(od -c "$work/actual")"
check "-D member names" "Dateiname: ~/a.zip » leer.txt
Dateiname: ~/d.zip » leer.txt" "$("$cli" -D leer "$docs" | tr -d '\r' | grep '^Dateiname')"
stats_are "--stats -D" "$(stats_lines 0 0 0 0 0 0 0 0 0 0 1)" -D nadel "$docs"
# Without -D: archives and office files left out for their names, the compressed ones read as
# binary files, nothing found.
stats_are "--stats without -D" "$(stats_lines 2 0 5 0 0 0 0 0 0)" nadel "$docs"
out=$("$cli" -l nadel "$docs"); status=$?
check "without -D: nothing" "" "$out"
check "without -D: status" 1 $status
# PDFs are read by the helper beside the binary: one it cannot read is counted as damaged; a
# binary without the helper (and none installed) leaves PDFs out with the office files.
pdfs=$work/pdfs
mkdir -p "$pdfs"
cp "$docs/a.pdf" "$pdfs/a.pdf"
printf '%%PDF-1.4\n1 0 obj<</Type/Catalog' > "$pdfs/kaputt.pdf"
stats_are "--stats -D, damaged PDF" "$(stats_lines 0 0 0 0 0 0 0 0 0 0 1)" -D nadel "$pdfs"
mkdir -p "$work/alone"
cp "$cli" "$work/alone/glimmerdex-cli"
if [ ! -e /usr/local/bin/glimmerdex-pdf-text ] && [ ! -e /usr/bin/glimmerdex-pdf-text ]; then
  "$work/alone/glimmerdex-cli" --stats -D nadel "$pdfs" > /dev/null 2> "$stderr_file"
  check "-D without the helper" "Archiv- und Office-Dateien: 2" \
    "$(grep '^Archiv' "$stderr_file")"
fi

for args in "-b wort" "-w -c Wort" "-n wort" "-2 hier wort"; do
  a=$("$cli" $args "$tree" 2>/dev/null)
  b=$("$cli" -j0 $args "$tree" 2>/dev/null)
  c=$("$cli" --threads 2 $args "$tree" 2>/dev/null)
  check "workers same bytes: $args" "$b" "$a"
  check "--threads 2 same bytes: $args" "$b" "$c"
done

exit $((failures > 0))
