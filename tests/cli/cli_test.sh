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

printf '%s;\r\nID: 16,TIME;\r\n0,0:00.000;\r\n0,0:00.001;\r\n0,0:00.002;\r\n0,0:00.003;\r\n0,0:00.004;\r\n0,0:00.005;\r\n0,0:00.000;\r\n' \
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

# A synthesised pass is a Runlogix logfile with the channels a racer looks at.
expect synth                 0 "" "" -- synth --seconds 3 --seed 7 -o "$work/synth.log"
expect synth-info            0 '"name": "Drvshf RPM"' "" -- "${settings[@]}" info --json "$work/synth.log"
expect synth-bad-channels    2 "" "channels" -- synth --channels 12 -o "$work/bad.log"
[ ! -e "$work/bad.log" ] || { echo "FAIL synth wrote a file after a usage error"; failures=$((failures + 1)); }

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
