#!/usr/bin/env bash
# Times the program's cold start until the start screen is shown against a
# bare Qt dialog started the same way, and compares their peak memory.
#   bench/run.sh [build-folder]
set -euo pipefail
build="${1:-build}"
export QT_QPA_PLATFORM=offscreen
program="$build/Korvan_10"
bare="$build/bench/korvan_bare_dialog"

hyperfine -N --warmup 5 --runs 40 --export-json /tmp/korvan-start.json \
  "env KORVAN_QUIT_AFTER_SHOW=1 $program" "$bare"

peak() { # the largest resident set of five runs, in KiB
  local best=0
  for _ in 1 2 3 4 5; do
    local kib
    KORVAN_QUIT_AFTER_SHOW=1 /usr/bin/time -f '%M' -o /tmp/korvan-peak.txt "$@" > /dev/null 2>&1
    kib=$(tail -1 /tmp/korvan-peak.txt)
    [ "$kib" -gt "$best" ] && best=$kib
  done
  echo "$best"
}
instructions() { # instructions executed, counted by callgrind: repeatable where timings are not
  KORVAN_QUIT_AFTER_SHOW=1 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 \
    | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ik=0; ib=0
if command -v valgrind > /dev/null; then
  ik=$(instructions "$program")
  ib=$(instructions "$bare")
fi

pk=$(peak "$program")
pb=$(peak "$bare")
python3 - "$pk" "$pb" "$ik" "$ib" <<'PY'
import json, sys
runs = json.load(open("/tmp/korvan-start.json"))["results"]
k, b = runs[0]["mean"], runs[1]["mean"]
pk, pb = int(sys.argv[1]), int(sys.argv[2])
print(f"start: Korvan {k*1000:.1f} ms, bare dialog {b*1000:.1f} ms, ratio {k/b:.3f}")
print(f"peak memory: Korvan {pk} KiB, bare dialog {pb} KiB, ratio {pk/pb:.3f}")
ik, ib = int(sys.argv[3]), int(sys.argv[4])
if ib:
    print(f"instructions: Korvan {ik/1e6:.1f} M, bare dialog {ib/1e6:.1f} M, ratio {ik/ib:.3f}")
PY
