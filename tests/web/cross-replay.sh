#!/usr/bin/env bash
# The same game on both platforms: a run recorded with one launcher and replayed with the
# other gives the same report, save file, event log and wallet, byte for byte, over ten levels
# of the shipped stages; desktop to browser build and back.
set -euo pipefail
native=$1
node_launcher=$2
levels=${3:-10}
if [ ! -x "$native" ]; then
  echo "no desktop build at $native"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
desktop() { "$native" "$@"; }
browser() { node "$node_launcher" "$@"; }

# Records with the first, replays with the second, compares what both left behind.
check() {
  local from=$1 to=$2 dir=$work/$1-to-$2
  mkdir -p "$dir/recorded" "$dir/replayed"
  "$from" --headless --autoplay --levels "$levels" --record "$dir/finger.json" --report "$dir/recorded.jsonl" \
    --data-dir "$dir/recorded" > "$dir/recorded.log" 2>&1 || { echo "FAIL: $from run: $(tail -3 "$dir/recorded.log")"; return 1; }
  # A replay that drifts can wait at a screen for ever: it gets the frames the run took, and a few.
  local frames
  frames=$(sed -n 's/.*convoy: ran \([0-9]*\) frames.*/\1/p' "$dir/recorded.log")
  [ -n "$frames" ] || { echo "FAIL: $from run did not say how many frames it ran"; return 1; }
  "$to" --headless --input "$dir/finger.json" --levels "$levels" --max-frames $((frames + 600)) \
    --report "$dir/replayed.jsonl" --data-dir "$dir/replayed" > "$dir/replayed.log" 2>&1 ||
    { echo "FAIL: $to replay: $(tail -3 "$dir/replayed.log")"; return 1; }
  local ok=0
  [ "$(wc -l < "$dir/recorded.jsonl")" -eq "$levels" ] || { echo "FAIL: $from played $(wc -l < "$dir/recorded.jsonl") levels"; ok=1; }
  cmp -s "$dir/recorded.jsonl" "$dir/replayed.jsonl" || { echo "FAIL: $from -> $to: reports differ"; diff "$dir/recorded.jsonl" "$dir/replayed.jsonl" | head -6; ok=1; }
  for f in savedata.json events.jsonl wallet.json; do
    [ -e "$dir/recorded/$f" ] || [ -e "$dir/replayed/$f" ] || continue
    cmp -s "$dir/recorded/$f" "$dir/replayed/$f" || { echo "FAIL: $from -> $to: $f differs"; diff "$dir/recorded/$f" "$dir/replayed/$f" | head -6; ok=1; }
  done
  [ $ok -eq 0 ] && echo "$from -> $to: $levels levels, report, save file and event log identical"
  return $ok
}

status=0
check desktop browser || status=1
check browser desktop || status=1
exit $status
