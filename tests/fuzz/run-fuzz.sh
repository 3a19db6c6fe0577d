#!/bin/sh
# Runs a fuzz target (form_reader_fuzz unless named) from a fresh corpus
# of its seeds (forms, or icons for icon_fuzz).
# Usage: run-fuzz.sh BUILD_DIR SECONDS [TARGET]
# Exits non-zero on any finding; prints a one-line summary of the run.
set -eu

if [ $# -ne 2 ] && [ $# -ne 3 ]; then
    echo "usage: $0 BUILD_DIR SECONDS [form_reader_fuzz|form_text_fuzz|icon_fuzz|qt_icon_fuzz]" >&2
    exit 2
fi
BuildDir=$(cd "$1" && pwd)
Seconds=$2
Target=${3:-form_reader_fuzz}
Fuzzer=$BuildDir/tests/fuzz/$Target
SeedDir=$BuildDir/tests/fuzz/seed/$Target
if [ ! -x "$Fuzzer" ] || [ ! -d "$SeedDir" ]; then
    echo "$0: no fuzzer or seeds under $BuildDir/tests/fuzz; build the fuzz configuration first" >&2
    exit 2
fi

Work=$(mktemp -d "$BuildDir/$Target-run.XXXXXX")
mkdir "$Work/corpus" "$Work/findings"
cp "$SeedDir"/* "$Work/corpus/"

# An icon is a few kilobytes and its pictures at most 256 pixels a side, so
# an allocation of more than a few megabytes on its way is a finding.
Limits="-rss_limit_mb=2048"
case $Target in
icon_fuzz | qt_icon_fuzz) Limits="-rss_limit_mb=1024 -malloc_limit_mb=64" ;;
esac

# With -jobs the fuzzing runs in a child whose output goes to fuzz-0.log in
# the working directory.
Status=0
(cd "$Work" && "$Fuzzer" -jobs=1 -workers=1 -max_total_time="$Seconds" -timeout=10 $Limits \
    -print_final_stats=1 -artifact_prefix="$Work/findings/" corpus >"$Work/driver.log" 2>&1) || Status=$?
Log=$Work/fuzz-0.log
[ -f "$Log" ] || Log=$Work/driver.log

Last=$(grep -E '^#[0-9]+' "$Log" | tail -n 1 || true)
Executions=$(grep -E '^stat::number_of_executed_units:' "$Log" | awk '{print $2}' | tail -n 1)
[ -n "$Executions" ] || Executions=$(printf '%s\n' "$Last" | sed -E 's/^#([0-9]+).*/\1/')
Coverage=$(printf '%s\n' "$Last" | sed -nE 's/.*cov: ([0-9]+).*/\1/p')
Features=$(printf '%s\n' "$Last" | sed -nE 's/.*ft: ([0-9]+).*/\1/p')
Corpus=$(printf '%s\n' "$Last" | sed -nE 's/.*corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p')
echo "$Target: ${Executions:-?} executions within ${Seconds}s, cov: ${Coverage:-?}, ft: ${Features:-?}, corpus: ${Corpus:-?} (log: $Log)"

Findings=$(ls "$Work/findings")
if [ "$Status" -ne 0 ] || [ -n "$Findings" ]; then
    echo "$Target: FAILED (exit $Status); findings in $Work/findings:" >&2
    [ -z "$Findings" ] || ls -l "$Work/findings" >&2
    grep -E 'ERROR|SUMMARY|terminate|_fuzz:|what\(\)' "$Log" | head -n 20 >&2 || true
    exit 1
fi
