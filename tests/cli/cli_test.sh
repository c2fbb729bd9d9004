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
expect veltrix-json          0 '"typeKey": "veltrix"' "" -- "${settings[@]}" info --json "$work/veltrix.log"
expect short-header          1 "" "Serialize Document: Error reading header." -- "${settings[@]}" info "$work/short.log"
expect empty-file            1 "" "Serialize Document: Error reading header." -- "${settings[@]}" info "$work/empty.log"
expect unknown-type          1 "" "Serialize Document: I don't know how to handle this type of Logfile." -- "${settings[@]}" info "$work/unknown.log"
expect directory             1 "" "Open Actual Logfile: Unable to open file, error" -- "${settings[@]}" info "$work/folder.log"
expect missing-file          1 "" "Open Actual Logfile: Unable to open file, error 2" -- "${settings[@]}" info "$work/nothere.log"
expect settings-missing      1 "" "GetConfig: INI file missing." -- --settings "$work/none.ini" info "$work/runlogix.log"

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

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
