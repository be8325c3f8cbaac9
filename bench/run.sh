#!/usr/bin/env bash
# The program's cold start against a bare Qt dialog of the same size (one
# label, one button: bench/bare_dialog.cpp, linked with Qt Widgets alone: the
# yardstick links nothing the program loads only when first used), each
# timed from its start until
# its first frame has been painted (KORVAN_QUIT_AFTER_SHOW=1 ends the program
# there, the bare dialog always ends there), on the offscreen platform and on
# an X server (Xvfb), measured side by side in one run:
#   - instructions to the first paint, counted by callgrind (repeatable);
#   - wall clock, in pairs of runs one right after the other, so that both
#     halves of a pair see the same load on the machine;
#   - peak resident memory (GNU time, the largest of five runs).
# Goals: at most 1.05 x the bare dialog's instructions and 1.10 x its wall
# clock, offscreen and under Xvfb; each ratio is marked met or not.
# Given a second build folder (of an earlier commit, say), it measures that
# build's program too, in the same run: counted the same way, and timed in
# the same rounds, each round running all three one right after the other.
#   bench/run.sh [build-folder] [pairs] [other-build-folder]
set -euo pipefail
build="${1:-build}"
pairs="${2:-40}"
other="${3:+$3/Korvan_10}"
program="$build/Korvan_10"
bare="$build/bench/korvan_bare_dialog"
export KORVAN_QUIT_AFTER_SHOW=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true; }
trap cleanup EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  xdpyinfo -display "$display" > /dev/null 2>&1 && break
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

instructions() { # platform program: instructions the program executed until it ended
  if ! command -v valgrind > /dev/null; then echo 0; return; fi
  # On X the toolkit forks a helper, which valgrind reports too: the count
  # taken is the one of the first process, the program itself.
  QT_QPA_PLATFORM="$1" DISPLAY="$display" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" 2>&1 \
    | sed -n 's/^==\([0-9]*\)== Collected : \([0-9]*\).*/\1 \2/p' | sort -n | head -1 | cut -d' ' -f2
}
peak() { # platform program: the largest resident set of five runs, in KiB
  local best=0 kib
  for _ in 1 2 3 4 5; do
    QT_QPA_PLATFORM="$1" DISPLAY="$display" /usr/bin/time -f '%M' -o /tmp/korvan-peak.$$ "$2" > /dev/null 2>&1
    kib=$(tail -1 /tmp/korvan-peak.$$)
    [ "$kib" -gt "$best" ] && best=$kib
  done
  rm -f /tmp/korvan-peak.$$
  echo "$best"
}

results=()
for platform in offscreen xcb; do
  ik=$(instructions "$platform" "$program")
  ib=$(instructions "$platform" "$bare")
  pk=$(peak "$platform" "$program")
  pb=$(peak "$platform" "$bare")
  io=0
  [ -n "$other" ] && io=$(instructions "$platform" "$other")
  results+=("$platform $ik $ib $pk $pb $io")
done

python3 - "$program" "$bare" "$display" "$pairs" "$other" "${results[@]}" <<'PY'
import os, statistics, subprocess, sys, time
program, bare, display, pairs, other = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
rows = [r.split() for r in sys.argv[6:]]

def run(cmd, platform):
    env = dict(os.environ, QT_QPA_PLATFORM=platform, DISPLAY=display)
    t = time.perf_counter()
    subprocess.run([cmd], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - t

def goal(ratio, at_most):
    return f"   (goal <= {at_most:.2f}: {'met' if ratio <= at_most else 'NOT met'})"

print(f"{'':10} {'':28} {'Korvan_10':>12} {'bare dialog':>12} {'ratio':>7}")
for platform, ik, ib, pk, pb, io in rows:
    cmds = [program, bare] + ([other] if other else [])
    for _ in range(5):  # warm the caches
        for c in cmds:
            run(c, platform)
    times = {c: [] for c in cmds}
    for i in range(pairs):
        # Alternate the order, so that none always follows another.
        for c in (cmds if i % 2 == 0 else cmds[::-1]):
            times[c].append(run(c, platform))
    k, b = times[program], times[bare]
    r = [x / y for x, y in zip(k, b)]
    name = "Xvfb" if platform == "xcb" else platform
    ik, ib, pk, pb, io = int(ik), int(ib), int(pk), int(pb), int(io)
    if ib:
        print(f"{name:10} {'instructions to first paint':28} {ik/1e6:10.1f} M {ib/1e6:10.1f} M {ik/ib:7.3f}"
              + goal(ik / ib, 1.05))
        if io:
            print(f"{name:10} {'  other build':28} {io/1e6:10.1f} M {'':12} {io/ib:7.3f}"
                  f"   (this build / other: {ik/io:.3f})")
    else:
        print(f"{name:10} instructions not counted: valgrind is not installed")
    print(f"{name:10} {'wall clock, median of pairs':28} {statistics.median(k)*1e3:9.1f} ms "
          f"{statistics.median(b)*1e3:9.1f} ms {statistics.median(r):7.3f}" + goal(statistics.median(r), 1.10))
    if other:
        o = times[other]
        print(f"{name:10} {'  other build':28} {statistics.median(o)*1e3:9.1f} ms {'':12} "
              f"{statistics.median([x / y for x, y in zip(o, b)]):7.3f}"
              f"   (this build / other: {statistics.median([x / y for x, y in zip(k, o)]):.3f})")
    print(f"{name:10} {'peak memory':28} {pk/1024:8.1f} MiB {pb/1024:8.1f} MiB {pk/pb:7.3f}")
PY
