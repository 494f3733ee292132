#!/usr/bin/env bash
# The node launcher takes convoy's command line and plays the game headless on the real file
# system: a run writes its report, save file and event log where it is told; a bad command
# line and a run that wants a window are refused as convoy refuses them.
set -euo pipefail
node_launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

node "$node_launcher" --headless --autoplay --levels 2 --report "$work/r.jsonl" --data-dir "$work/data" \
  > "$work/out.txt" 2>&1 || fail "autoplay run exited $?: $(tail -3 "$work/out.txt")"
[ "$(wc -l < "$work/r.jsonl")" -eq 2 ] || fail "report has not two lines: $(cat "$work/r.jsonl")"
grep -q '"stage":1,"cleared":true' "$work/r.jsonl" || fail "stage 1 not cleared: $(cat "$work/r.jsonl")"
grep -q '"stage_clear_count":2' "$work/data/savedata.json" || fail "save file: $(cat "$work/data/savedata.json")"
grep -q '"event":"level_completed","level":2' "$work/data/events.jsonl" || fail "event log: $(cat "$work/data/events.jsonl")"

status=0
node "$node_launcher" --levels 0 > "$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a bad value exited $status, not 2"
grep -q "convoy: --levels wants a whole number" "$work/out.txt" || fail "no one-line error: $(cat "$work/out.txt")"

status=0
node "$node_launcher" --max-frames 1 --data-dir "$work/data" > "$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a run without --headless exited $status, not 1"
grep -q "no page to draw on under node (try --headless)" "$work/out.txt" || fail "$(cat "$work/out.txt")"

node "$node_launcher" --version | grep -q "^convoy " || fail "--version"

# Without --data-dir it keeps progress where convoy does: under $XDG_DATA_HOME.
XDG_DATA_HOME="$work/xdg" node "$node_launcher" --headless --max-frames 200 > "$work/out.txt" 2>&1 || fail "default data dir run: $(tail -3 "$work/out.txt")"
[ -d "$work/xdg/convoy" ] || fail "no data directory under XDG_DATA_HOME: $(ls -R "$work" | head)"
echo "node launcher: ok"
