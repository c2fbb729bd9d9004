#!/usr/bin/env bash
# Runs runlogix-cli as a process and checks exit statuses and what it says on stderr.
set -u
cli=$1
bundled=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

# contains FILE TEXT: the file holds the text (an empty text is always held)
contains() {
  [ -z "$2" ] || grep -qF -- "$2" "$1"
}

# expect NAME STATUS STDOUT-PATTERN STDERR-PATTERN -- ARGS...
expect() {
  local name=$1 status=$2 outPattern=$3 errPattern=$4
  shift 5
  "$cli" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  if [ "$got" -ne "$status" ] || ! contains "$work/out" "$outPattern" || ! contains "$work/err" "$errPattern"; then
    echo "FAIL $name: status $got (wanted $status)"
    echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}

cp "$bundled" "$work/settings.ini"
settings=(--settings "$work/settings.ini")

head -c 256 /dev/zero >"$work/standard.log"                                     # type byte 0: Standard
{ printf '\x03\x80\x00\x07'; head -c 252 /dev/zero; } >"$work/runlogix.log"
{ printf 'abcF'; head -c 252 /dev/zero; } >"$work/veltrix.log"
head -c 255 /dev/zero >"$work/short.log"
{ printf 'abc\x06'; head -c 252 /dev/zero; } >"$work/unknown.log"
: >"$work/empty.log"
mkdir "$work/folder.log"

expect usage-no-command      2 "" "" -- 
expect usage-bad-option      2 "" "--bogus" -- --bogus info x
expect usage-bad-run         2 "" "" -- "${settings[@]}" info "$work/runlogix.log" --run 0
expect version               0 "8.0.0" "" -- --version
expect help                  0 "info" "" -- --help
expect runlogix              0 "type: runlogix (80)" "" -- "${settings[@]}" info "$work/runlogix.log"
expect standard              0 "type: Standard (5)" "" -- "${settings[@]}" info "$work/standard.log"
expect veltrix-json          0 '"type_key": "veltrix"' "" -- "${settings[@]}" info --json "$work/veltrix.log"
expect short-header          1 "" "Serialize Document: Error reading header." -- "${settings[@]}" info "$work/short.log"
expect empty-file            1 "" "Serialize Document: Error reading header." -- "${settings[@]}" info "$work/empty.log"
expect unknown-type          1 "" "Serialize Document: I don't know how to handle this type of Logfile." -- "${settings[@]}" info "$work/unknown.log"
expect directory             1 "" "Open Actual Logfile: Unable to open file, error" -- "${settings[@]}" info "$work/folder.log"
expect missing-file          1 "" "Open Actual Logfile: Unable to open file, error 2" -- "${settings[@]}" info "$work/nothere.log"
expect settings-missing      1 "" "GetConfig: INI file missing." -- --settings "$work/none.ini" info "$work/runlogix.log"

# A tiny recording: the Version record, then one switch bitmap (0 1 1 0 1) of sensor 16, which no
# configuration describes, so it reads 0 and is named after its id. Stray terminators fill the header.
{ printf '\x03\x80\x01\x05\x0d\x04\x10\x02\x10\x2d\x0d'; head -c 245 /dev/zero | tr '\0' '\r'; } >"$work/tiny.log"
corrupted="Runlogix ParseCANSecondPass Error: ERROR: The Calibration/Configuration in this logfile is CORRUPTED."

"$cli" "${settings[@]}" info --json "$work/tiny.log" >"$work/tiny.json" 2>"$work/tiny.err"
for pair in '"path": "'"$work"'/tiny.log"' '"type_key": "runlogix"' '"type_code": 80' '"sessions": 1' '"run": 1' \
  '"run_length": 5' '"time_scale": 12000' '"zero_offset": 0' '"truncation_point": 0' '"cid": 16' \
  '"cid_name": "CID_SWITCH_1"' '"name": "ID: 16"' '"kind": 2' '"decimals": 0' '"divisor": 1' '"samples": 5' \
  '"filtered": 0' '"min": 0.0' '"max": 0.0' '"cid": 1000' '"min": null'; do
  if contains "$work/tiny.json" "$pair"; then passes=$((passes + 1)); else
    echo "FAIL info-json: no $pair"; cat "$work/tiny.json"; failures=$((failures + 1)); fi
done
keys=$(grep -o '^  "[a-z_]*"' "$work/tiny.json" | tr -d ' "' | tr '\n' ' ')
[ "$keys" = "path type_key type_code sessions run run_length time_scale zero_offset truncation_point channels " ] \
  || { echo "FAIL info-json keys: $keys"; failures=$((failures + 1)); }
contains "$work/tiny.err" "$corrupted" || { echo "FAIL info-json stderr"; failures=$((failures + 1)); }

expect info-text             0 'channel: 16 CID_SWITCH_1 "ID: 16" kind 2 decimals 0 divisor 1 samples 5' "" -- "${settings[@]}" info "$work/tiny.log"
expect info-no-such-run      1 "" "This Run: Invalid session number." -- "${settings[@]}" info --run 2 "$work/tiny.log"

# The slips and the gear ratio follow the recorded channels; without shafts turning they stay 0.
row=',0.00,0.00,0.00;\r\n'
printf "%s;\r\nID: 16,TIME,Convrtr Slip,Clutch Slip,Gear Ratio;\r\n0,0:00.000${row}0,0:00.001${row}0,0:00.002${row}0,0:00.003${row}0,0:00.004${row}0,0:00.005${row}0,0:00.000${row}" \
  "$work/tiny.log" >"$work/tiny.expected.csv"
expect export-stdout         0 "" "" -- "${settings[@]}" export "$work/tiny.log"
cmp -s "$work/out" "$work/tiny.expected.csv" || { echo "FAIL export-stdout bytes"; od -c "$work/out"; failures=$((failures + 1)); }
expect export-file           0 "" "" -- "${settings[@]}" export --run 1 -o "$work/tiny.csv" "$work/tiny.log"
cmp -s "$work/tiny.csv" "$work/tiny.expected.csv" || { echo "FAIL export-file bytes"; failures=$((failures + 1)); }
expect export-unreadable     1 "" "Serialize Document: Error reading header." -- "${settings[@]}" export "$work/short.log"

before=$(sha256sum "$work/tiny.log")
expect dump                  0 "$work/tiny.log DUMP.TXT" "OnOpenSession: Autodump Complete." -- "${settings[@]}" dump "$work/tiny.log"
contains "$work/tiny.log DUMP.TXT" "0410 [2] 10 2D                   - SampleData" \
  || { echo "FAIL dump content"; cat "$work/tiny.log DUMP.TXT"; failures=$((failures + 1)); }
[ "$before" = "$(sha256sum "$work/tiny.log")" ] || { echo "FAIL dump changed the logfile"; failures=$((failures + 1)); }
expect dump-legacy           1 "" "Only Runlogix logfiles hold CAN records to dump." -- "${settings[@]}" dump "$work/veltrix.log"

# Without --settings and without a user settings file, a private copy of the bundled one is used and
# the bundled file is never written.
before=$(sha256sum "$bundled")
RUNLOGIX_HOME="$work/home" expect private-copy 0 "type: runlogix" "" -- info "$work/runlogix.log"
[ "$before" = "$(sha256sum "$bundled")" ] || { echo "FAIL bundled settings changed"; failures=$((failures + 1)); }

# install-settings puts the file in place once and never overwrites it.
RUNLOGIX_HOME="$work/home" expect install 0 "Installed settings file" "" -- install-settings
echo "; mine" >>"$work/home/Runlogix.ini"
RUNLOGIX_HOME="$work/home" expect install-again 0 "already present" "" -- install-settings
grep -q "; mine" "$work/home/Runlogix.ini" || { echo "FAIL install-settings overwrote the user's file"; failures=$((failures + 1)); }

# The sample run is written once into the "Sample Event" folder and then left as it is.
sample="$work/home/Sample Event/=Sample= Run 1 - Sat 02.15PM Sample Event.log"
RUNLOGIX_HOME="$work/home" expect install-sample 0 "$sample" "" -- install-sample
echo "kept" >>"$sample"
RUNLOGIX_HOME="$work/home" expect install-sample-again 0 "$sample" "" -- install-sample
[ "$(tail -c 5 "$sample")" = "kept" ] || { echo "FAIL install-sample rewrote the sample run"; failures=$((failures + 1)); }
# One sample of each older format sits beside it, and each opens as its own type.
legacy="$work/home/Sample Legacy Runs/=Sample= Run"
for sampleType in "1 veltrix" "2 drag_pro" "3 drag_sportsman" "4 Standard"; do
  set -- $sampleType
  expect "legacy-sample-$2" 0 "type: $2" "" -- "${settings[@]}" info "$legacy $1 - Sat 02.15PM Sample Legacy Runs.log"
done

# A synthesised pass is a Runlogix logfile with the channels a racer looks at.
expect synth                 0 "" "" -- synth --seconds 3 --seed 7 -o "$work/synth.log"
expect synth-info            0 '"name": "Drvshf RPM"' "" -- "${settings[@]}" info --json "$work/synth.log"
expect synth-derived         0 'channel: 1003 CID_GEARRATIO "Gear Ratio"' "" -- "${settings[@]}" info "$work/synth.log"
expect synth-bad-channels    2 "" "channels" -- synth --channels 12 -o "$work/bad.log"
[ ! -e "$work/bad.log" ] || { echo "FAIL synth wrote a file after a usage error"; failures=$((failures + 1)); }

# check NAME CONDITION...: counts a condition the way expect counts a run
check() {
  local name=$1
  shift
  if "$@"; then passes=$((passes + 1)); else echo "FAIL $name"; failures=$((failures + 1)); fi
}
# appended ORIGINAL CHANGED: the bytes CHANGED holds after the whole of ORIGINAL, in hex
appended() {
  local size
  size=$(stat -c %s "$1")
  cmp -s -n "$size" "$1" "$2" || { echo "(the original bytes changed)"; return; }
  tail -c +$((size + 1)) "$2" | od -An -tx1 -v | tr -d ' \n'
}
unchanged() { cmp -s "$1" "$2"; }
same() { [ "$1" = "$2" ]; }

# Zero time: SECONDS after the current zero point, written twice; each edit only appends.
cp "$work/tiny.log" "$work/zero.log"
expect zero                  0 "zero offset: 1234" "" -- "${settings[@]}" zero "$work/zero.log" --at 1.234
check zero-records same "$(appended "$work/tiny.log" "$work/zero.log")" 07fe0500d20400000d07fe0500d20400000d
cp "$work/zero.log" "$work/zero1.log"
expect zero-relative         0 "zero offset: 1734" "" -- "${settings[@]}" zero "$work/zero.log" --at 0.5
check zero-relative-records same "$(appended "$work/zero1.log" "$work/zero.log")" 07fe0500c60600000d07fe0500c60600000d
expect zero-read-back        0 "zero offset: 1734" "" -- "${settings[@]}" info "$work/zero.log"
expect zero-needs-time       2 "" "--at" -- "${settings[@]}" zero "$work/zero.log"
expect zero-time-too-far     2 "" "" -- "${settings[@]}" zero "$work/zero.log" --at 5e9

# Truncate and restore.
cp "$work/tiny.log" "$work/cut.log"
expect truncate              0 "truncation point: 2" "" -- "${settings[@]}" truncate "$work/cut.log" --at 0.002
check truncate-record same "$(appended "$work/tiny.log" "$work/cut.log")" 07fe0501020000000d
expect truncate-read-back    0 "truncation point: 2" "" -- "${settings[@]}" info "$work/cut.log"
cp "$work/cut.log" "$work/cut1.log"
expect restore               0 "" "" -- "${settings[@]}" restore "$work/cut.log"
check restore-record same "$(appended "$work/cut1.log" "$work/cut.log")" 07fe01020d
expect restore-read-back     0 "truncation point: 0" "" -- "${settings[@]}" info "$work/cut.log"
expect restore-missing       1 "" "runlogix-cli: No such file or directory" -- "${settings[@]}" restore "$work/nothere.log"

# Run notes: printed as on paper, and set field by field with one notes set of 1062 records.
cp "$work/synth.log" "$work/notes.log"
expect notes-print           0 "  Description: Synthesised test pass" "" -- "${settings[@]}" notes "$work/notes.log"
contains "$work/out" "RUN NOTES" || { echo "FAIL notes-print heading"; failures=$((failures + 1)); }
check notes-print-unchanged unchanged "$work/synth.log" "$work/notes.log"
expect notes-none            0 "" "" -- "${settings[@]}" notes "$work/tiny.log"
check notes-none-empty same "$(cat "$work/out")" ""
cp "$work/tiny.log" "$work/set.log"
expect notes-set             0 "" "" -- "${settings[@]}" notes "$work/set.log" --set "E.T. 1320=6.512" --set "driver=Pat"
# 1061 records of 9 bytes, the last of 7, and 8 offsets whose low byte is escaped.
check notes-set-size same "$(($(stat -c %s "$work/set.log") - $(stat -c %s "$work/tiny.log")))" 9564
check notes-set-first-record same "$(appended "$work/tiny.log" "$work/set.log" | head -c 18)" 07fd05000002a5000d
expect notes-set-read-back   0 "E.T. 1320: 6.512" "" -- "${settings[@]}" notes "$work/set.log"
contains "$work/out" "Driver: Pat" || { echo "FAIL notes-set driver"; failures=$((failures + 1)); }
cp "$work/set.log" "$work/set1.log"
expect notes-unknown-field   2 "" 'notes: "Wind=5" names no run notes field' -- "${settings[@]}" notes "$work/set.log" --set "Wind=5"
expect notes-too-long        2 "" 'The value of "Run" is longer than its 8 characters.' -- "${settings[@]}" notes "$work/set.log" --set "Run=123456789"
check notes-refused-unchanged unchanged "$work/set1.log" "$work/set.log"

# A logfile on a medium that can not be written: every edit says so and the file stays as it was.
cp "$work/tiny.log" "$work/readonly.log"
chmod 444 "$work/readonly.log"
if : 2>/dev/null >>"$work/readonly.log"; then chattr +i "$work/readonly.log" 2>/dev/null; fi
if : 2>/dev/null >>"$work/readonly.log"; then
  echo "SKIP read-only edits: this file system can not make a file read-only"
else
  expect readonly-zero       1 "" "Runlogix Zero Set Error: Error " -- "${settings[@]}" zero "$work/readonly.log" --at 1
  expect readonly-truncate   1 "" "Runlogix Truncate Logfile Error: Error " -- "${settings[@]}" truncate "$work/readonly.log" --at 1
  expect readonly-restore    1 "" "Runlogix Restore Truncated Logfile Error: Error " -- "${settings[@]}" restore "$work/readonly.log"
  expect readonly-notes      1 "" "Runlogix Truncate Logfile Error: Error " -- "${settings[@]}" notes "$work/readonly.log" --set Run=3
  check readonly-unchanged unchanged "$work/tiny.log" "$work/readonly.log"
fi
chattr -i "$work/readonly.log" 2>/dev/null
chmod 644 "$work/readonly.log"

# A Runlogix run goes with its file: deleting it from the file is refused and the file is left alone.
cp "$work/tiny.log" "$work/delete.log"
expect delete-run            1 "" "Delete Session: Can't find requested run" -- "${settings[@]}" delete-run "$work/delete.log" --run 1
check delete-run-unchanged unchanged "$work/tiny.log" "$work/delete.log"
expect delete-run-needs-run  2 "" "--run" -- "${settings[@]}" delete-run "$work/delete.log"

# Lapvault: the answer goes to the answer folder under the logfile's name, whole and compact.
cp "$work/tiny.log" "$work/Run 7.log"
printf '[{"id":"a","channel":"Boost","option":"Max","operator":">","value":"0","processed":1}]' >"$work/request.txt"
expect lapvault              0 "$work/answers/LV 7.json" "" -- "${settings[@]}" lapvault "$work/Run 7.log" --request "$work/request.txt" --answer-dir "$work/answers"
check lapvault-answer same "$(cat "$work/answers/LV 7.json")" '[{"id":"a","channel":"Boost","option":"Max","operator":">","value":"0","result":"NAN"}]'
check lapvault-unchanged unchanged "$work/tiny.log" "$work/Run 7.log"
expect lapvault-no-request   1 "" "No request to answer in $work/none.txt" -- "${settings[@]}" lapvault "$work/Run 7.log" --request "$work/none.txt" --answer-dir "$work/answers2"
check lapvault-no-request-nothing-written [ ! -e "$work/answers2/LV 7.json" ]
printf '[{"channel":' >"$work/bad.txt"
expect lapvault-bad-json     1 "" "Runlogix: [json.exception.parse_error.101]" -- "${settings[@]}" lapvault "$work/Run 7.log" --request "$work/bad.txt" --answer-dir "$work/answers3"
check lapvault-bad-json-nothing-written [ ! -e "$work/answers3/LV 7.json" ]
printf '[{"channel":"Boost","option":"Max","operator":">","value":7}]' >"$work/kind.txt"
expect lapvault-wrong-kind   1 "" "Runlogix: [json.exception.type_error.302]" -- "${settings[@]}" lapvault "$work/Run 7.log" --request "$work/kind.txt" --answer-dir "$work/answers3"
# The settings name the folders; relative ones lie in the home folder.
mkdir -p "$work/home/Atmolinker"
cp "$work/request.txt" "$work/home/Atmolinker/LapvaultDataExport.txt"
HOME="$work/home" expect lapvault-settings 0 "$work/home/Atmolinker/RunlogixExports/LV 7.json" "" -- "${settings[@]}" lapvault "$work/Run 7.log"

# The SD card's configuration file.
mkdir "$work/card"
expect config-file           0 "" "All Channel: Set Runlogix Hardware Clock?" -- "${settings[@]}" config-file "$work/synth.log" -o "$work/card/Runlogix.cfg"
check config-file-version same "$(head -c 5 "$work/card/Runlogix.cfg" | od -An -tx1 | tr -d ' \n')" 038001010d
check config-file-no-clock [ -z "$(od -An -tx1 -v -w1 "$work/card/Runlogix.cfg" | tr -d ' \n' | grep -o 0d037606)" ]
expect config-file-clock     0 "" "" -- "${settings[@]}" config-file "$work/synth.log" -o "$work/card/Runlogix.cfg" --set-clock
check config-file-clock-record [ -n "$(od -An -tx1 -v -w1 "$work/card/Runlogix.cfg" | tr -d ' \n' | grep -o 0d037606)" ]
expect config-file-reset     0 "" "" -- "${settings[@]}" config-file "$work/synth.log" -o "$work/card/Runlogix.cfg" --factory-reset
check config-file-reset-bytes same "$(od -An -tx1 "$work/card/Runlogix.cfg" | tr -d ' \n')" 031e0846616352657365740d
check config-file-one-file same "$(ls -A "$work/card")" Runlogix.cfg
expect config-file-no-folder 1 "" "Runlogix WriteConfig: Error 2 opening" -- "${settings[@]}" config-file "$work/synth.log" -o "$work/nocard/Runlogix.cfg"
expect config-file-needs-o   2 "" "--output" -- "${settings[@]}" config-file "$work/synth.log"

# config changes one sensor as its pages would and only appends; a refusal writes nothing.
cp "$work/synth.log" "$work/configured.log"
expect config                0 "name: Oil Pressure" "" -- "${settings[@]}" config "$work/configured.log" --sensor "Pressure 1" --rename "Oil Pressure" --rate 20 --table "0;0;5000;200"
check config-appends [ -n "$(appended "$work/synth.log" "$work/configured.log")" ]
expect config-renamed        0 '"Oil Pressure"' "" -- "${settings[@]}" info "$work/configured.log"
expect config-mph            0 "15000;10653.4" "" -- "${settings[@]}" config "$work/configured.log" --sensor "Drvshf RPM" --mph 100,4,2,mph
cp "$work/configured.log" "$work/configured1.log"
expect config-duplicate      1 "" "This channel name is already used." -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure" --rename "Engine RPM"
expect config-no-sensor      1 "" 'no sensor named "Pressure 1"' -- "${settings[@]}" config "$work/configured.log" --sensor "Pressure 1" --rate 5
expect config-nothing        1 "" "Nothing to change" -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure"
expect config-rate-zero      1 "" "Samples/Second must be a number above 0." -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure" --rate 0
expect config-table-text     1 "" '"x" in the calibration table is not a number.' -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure" --table "0;0;5000;x"
expect config-table-order    1 "" "must rise from row to row" -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure" --table "5000;200;0;0"
expect config-tire-zero      1 "" "Tire Circumference" -- "${settings[@]}" config "$work/configured.log" --sensor "Drvshf RPM" --mph 0,4,2,mph
expect config-mph-text       1 "" "--mph takes" -- "${settings[@]}" config "$work/configured.log" --sensor "Drvshf RPM" --mph 100,4,mph
expect config-mph-analog     1 "" "only for a digital input" -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure" --mph 100,4,2,mph
expect config-both-switches  2 "" "excludes" -- "${settings[@]}" config "$work/configured.log" --sensor "Oil Pressure" --enable --disable
check config-refusals-write-nothing unchanged "$work/configured1.log" "$work/configured.log"
"$cli" synth --format veltrix --seconds 1 -o "$work/legacy.log" >/dev/null
expect config-legacy         1 "" "Not dealing with Runlogix logfile." -- "${settings[@]}" config "$work/legacy.log" --sensor "Engine" --rate 5

# info and export repeat a remembered time-shift repair in memory and never write the logfile.
cp "$work/synth.log" "$work/shifted.log"
printf '\x07\xfe\x05\x03\x00\x00\x00\x00\x0d' >>"$work/shifted.log"
cp "$work/shifted.log" "$work/shifted1.log"
expect shifted-info          0 "run: 1" "" -- "${settings[@]}" info "$work/shifted.log"
expect shifted-export        0 "" "" -- "${settings[@]}" export -o "$work/shifted.csv" "$work/shifted.log"
check shifted-unchanged unchanged "$work/shifted1.log" "$work/shifted.log"

# Text from files is Windows-1252: a user channel named and measured in it, and a logfile in a folder
# whose name is Latin-1, give well-formed JSON in UTF-8. Notes typed in UTF-8 are kept as
# Windows-1252 bytes and read back as typed.
sed "/^\[calc,runlogix\]/a calc1=name=Temp$(printf '\xb0')C,cidvalue=2000,decimals=1,units=$(printf '\xb0')C,table=0;0;10000;100;,formula=\"Drvshf RPM\"" \
  "$work/settings.ini" >"$work/latin.ini"
mkdir "$work/Caf$(printf '\xe9')"
latin="$work/Caf$(printf '\xe9')/synth.log"
cp "$work/synth.log" "$latin"
expect latin-json            0 '"name": "Temp°C"' "keyword: Temp°C" -- --settings "$work/latin.ini" info --json "$latin"
check latin-json-valid python3 -c 'import json, sys; json.load(open(sys.argv[1], encoding="utf-8"))' "$work/out"
check latin-json-path contains "$work/out" "\"path\": \"$work/Café/synth.log\""
expect latin-text            0 'CID_USER_TEMP°C "Temp°C"' "" -- --settings "$work/latin.ini" info "$latin"
expect latin-notes-set       0 "" "" -- "${settings[@]}" notes "$latin" --set "Track=Côte 1/4 ½" --set "Temp=85°F €"
expect latin-notes-read-back 0 "Track: Côte 1/4 ½" "" -- "${settings[@]}" notes "$latin"
contains "$work/out" "Temp: 85°F €" || { echo "FAIL latin-notes-read-back temp"; failures=$((failures + 1)); }
expect latin-notes-no-code   0 "" "" -- "${settings[@]}" notes "$latin" --set "Driver=Łukasz 日本"
expect latin-notes-question  0 "Driver: ?ukasz ??" "" -- "${settings[@]}" notes "$latin"

# A command that did not do its job says so: the Standard logger keeps no zero time.
standardRun="$legacy 4 - Sat 02.15PM Sample Legacy Runs.log"
cp "$standardRun" "$work/standard-run.log"
expect zero-standard         1 "" "Zero Time: This type of logfile keeps no zero time." -- "${settings[@]}" zero "$work/standard-run.log" --at 1
check zero-standard-unchanged unchanged "$standardRun" "$work/standard-run.log"

# An export that fails on the way (here the file size limit) leaves the previous export as it was, and
# no copy beside it.
mkdir "$work/exports"
expect export-previous       0 "" "" -- "${settings[@]}" export -o "$work/exports/pass.csv" "$work/tiny.log"
cp "$work/exports/pass.csv" "$work/pass1.csv"
(trap '' XFSZ; ulimit -f 4; "$cli" "${settings[@]}" export -o "$work/exports/pass.csv" "$work/synth.log" >"$work/out" 2>"$work/err")
check export-failed-status same "$?" 1
check export-failed-told contains "$work/err" "Export Error: File too large"
check export-failed-kept unchanged "$work/pass1.csv" "$work/exports/pass.csv"
check export-failed-no-copy same "$(ls -A "$work/exports")" pass.csv

# Damaged logfiles of every format (cut short, bytes written over): info answers each with a
# description or a message, never a crash, and its JSON is well formed.
mkdir "$work/damaged"
for format in runlogix veltrix drag_pro drag_sportsman standard; do
  "$cli" synth --format "$format" --seconds 2 --runs 3 -o "$work/damaged/$format.log" || failures=$((failures + 1))
done
python3 - "$work/damaged" <<'PY'
import os, random, sys
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    whole = open(os.path.join(folder, name), "rb").read()
    rng = random.Random(name)
    for n in range(12):
        cut = whole[:rng.randrange(len(whole))]
        open(os.path.join(folder, f"{name}.cut{n}"), "wb").write(cut)
        hit = bytearray(whole)
        for _ in range(rng.randint(1, 40)):
            hit[rng.randrange(256 if n < 6 else len(hit))] = rng.randrange(256)
        open(os.path.join(folder, f"{name}.hit{n}"), "wb").write(hit)
PY
for damaged in "$work"/damaged/*.log.*; do
  "$cli" "${settings[@]}" info --json "$damaged" >"$damaged.json" 2>/dev/null </dev/null
  status=$?
  if [ "$status" -gt 1 ]; then echo "FAIL damaged $(basename "$damaged"): status $status"; failures=$((failures + 1)); fi
  [ "$status" -eq 0 ] || rm "$damaged.json"
done
check damaged-json-valid python3 -c '
import json, sys
for path in sys.argv[1:]:
    json.load(open(path, encoding="utf-8"))' "$work"/damaged/*.json

# A run too long for the memory the program may take is told, with the file, and ends with status 1.
# The sanitizers reserve terabytes of address space for their own bookkeeping, so under a limit on it a
# sanitized program stops before it starts: the normal build runs this case.
if [ -z "${RUNLOGIX_SANITIZED:-}" ]; then
  "$cli" synth --channels 40 --seconds 7000 -o "$work/long.log" || failures=$((failures + 1))
  (ulimit -v 131072; "$cli" "${settings[@]}" info "$work/long.log" >"$work/out" 2>"$work/err")
  check out-of-memory-status same "$?" 1
  check out-of-memory-told contains "$work/err" "Out of Memory: There is not enough memory to go on with
$work/long.log"
fi

# The older hardware over a serial line: a simulated logger on a pseudo-terminal serves a Chronova
# memory, the download writes it to a new logfile byte for byte and never over an existing file.
"$cli" synth --format drag_pro --runs 1 --seconds 2 -o "$work/served.log"
"$cli" simulate-logger --format drag_pro --runs 1 --seconds 2 --no-pace >"$work/port" 2>"$work/logger.err" &
logger=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
XDG_CACHE_HOME="$work/cache" expect download 0 "$work/downloaded.log" "Download COMPLETE" -- "${settings[@]}" download --port "$port" -o "$work/downloaded.log" --baud 57600
check download-whole unchanged "$work/served.log" "$work/downloaded.log"
XDG_CACHE_HOME="$work/cache" expect download-no-overwrite 2 "" "exists" -- "${settings[@]}" download --port "$port" -o "$work/downloaded.log"
kill "$logger"
wait "$logger" 2>/dev/null
XDG_CACHE_HOME="$work/cache" expect download-no-port 1 "" "Error 2 w Open Communications Port $work/ttyUSB9" -- "${settings[@]}" download --port "$work/ttyUSB9" -o "$work/none.log"
expect simulate-bad-fault    2 "" "unknown fault 'thunder'" -- simulate-logger --format veltrix --faults noise,thunder

# import copies a card's logfiles into an event as the viewer does when a card is inserted.
mkdir -p "$work/card-import" "$work/import-home"
expect synth-card            0 "" "" -- synth --seconds 3 --seed 3 -o "$work/card-import/RUNLGX01.LOG"
cp "$work/tiny.log" "$work/card-import/RUNLGX02.LOG"
cp "$work/settings.ini" "$work/import.ini"
importing=(--settings "$work/import.ini")
RUNLOGIX_HOME="$work/import-home" expect import-no-event 2 "" "--event" -- "${importing[@]}" import "$work/card-import"
RUNLOGIX_HOME="$work/import-home" expect import-bad-event 2 "" "An event name can not contain" -- "${importing[@]}" import "$work/card-import" --event "../outside"
# A data folder that is a file can hold no event: the card keeps its logfiles and the import fails.
: >"$work/import-home-file"
RUNLOGIX_HOME="$work/import-home-file" expect import-no-event-folder 1 "" "creating event folder" -- "${importing[@]}" import "$work/card-import" --event "Test Day"
check import-card-kept same "$(ls "$work/card-import" | wc -l)" 2
RUNLOGIX_HOME="$work/import-home" expect import 0 "/Test Day/Run 1 - " "SD Card Copy: Successfully copied 1 Logfiles." -- "${importing[@]}" import "$work/card-import" --event "Test Day"
check import-card-empty same "$(ls -A "$work/card-import")" ""
check import-set-aside same "$(ls "$work/import-home/Test Day" | grep -c -- ' -x- ')" 1
RUNLOGIX_HOME="$work/import-home" expect import-nothing 0 "" "No logfiles found on this media." -- "${importing[@]}" import "$work/card-import"
expect import-no-folder      2 "" "FOLDER" -- "${importing[@]}" import "$work/nothere"

# compare sums up every run of an event side by side in run-number order; a logfile that does not open gets
# its column with the reason and the others are still compared. Nothing is written beside the logfiles.
event="$work/compare/Test Day"
mkdir -p "$event" "$work/compare/Empty Day"
for n in 3 1 2; do "$cli" synth --seconds 12 --seed $n -o "$event/Run $n - Sat 0$n.00PM Test Day.log"; done
cp "$work/short.log" "$event/Run 4 - Sat 04.00PM Test Day.log"
cp -r "$work/compare" "$work/compare-before"
# columns CSV: the runs the heading of a comma-separated comparison names, in order
columns() { head -n 1 "$1" | tr ',' '\n' | grep -x 'Run [0-9]' | tr '\n' ' '; }
expect compare               0 "E.T. 1320 ft (s)" "Run 4 - Sat 04.00PM Test Day.log: Error reading header." -- "${settings[@]}" compare "$event"
check compare-problem contains "$work/out" "Error reading header."
check compare-shifts contains "$work/out" "Shift 2 engine RPM after"
check compare-nothing-written diff -r "$work/compare-before" "$work/compare"
expect compare-csv           0 "Figure,Run 1,Run 1 vs previous,Run 2,Run 2 vs previous," "" -- "${settings[@]}" compare --csv "$event"
check compare-csv-rows same "$(grep -c '^Shift [12] ' "$work/out")" 8
check compare-order same "$(columns "$work/out")" "Run 1 Run 2 Run 3 Run 4 "
expect compare-json          0 '"reference": 0' "" -- "${settings[@]}" compare --json --reference 1 "$event"
check compare-json-problem contains "$work/out" '"problem": "Error reading header."'
check compare-json-reference contains "$work/out" '"to_reference": ['
expect compare-files         0 "Run 1" "" -- "${settings[@]}" compare --csv "$event/Run 2 - Sat 02.00PM Test Day.log" "$event/Run 1 - Sat 01.00PM Test Day.log"
check compare-files-order same "$(columns "$work/out")" "Run 1 Run 2 "
expect compare-no-reference  2 "" "no run 9 among the runs compared" -- "${settings[@]}" compare --reference 9 "$event"
expect compare-only-damaged  1 "Problem" "Error reading header." -- "${settings[@]}" compare "$event/Run 4 - Sat 04.00PM Test Day.log"
expect compare-empty-event   1 "" "no logfiles to compare" -- "${settings[@]}" compare "$work/compare/Empty Day"
expect compare-csv-and-json  2 "" "" -- "${settings[@]}" compare --csv --json "$event"
expect compare-missing       2 "" "" -- "${settings[@]}" compare "$work/nothere"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
