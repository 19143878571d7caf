#!/usr/bin/env bash
# Sets everything up and runs every test: the whole suite on a normal build; the core
# tests again in the sanitizer tree (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, with the standard library's index checks), which also
# holds the fuzz targets; a short fuzz run; and the Debian package built from the
# normal build, installed and played at (scripts/package-test.sh). The live soak
# answered by the countdown alone plays nine rounds at the pace of the countdown (about
# a quarter of an hour, nearly all of it waiting), so it runs beside the rest instead
# of before it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"

# Every source file is written as .clang-format says.
(cd "$here" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)
# Nothing below the client includes it.
"$here/scripts/check-includes.sh"
export QT_QPA_PLATFORM=offscreen
pids=()
soak_pid=""
# On the way out: Xvfb, and the soak's whole session (ctest, the test, its server).
trap 'kill "${pids[@]}" 2>/dev/null || true; [ -z "$soak_pid" ] || kill -- "-$soak_pid" 2>/dev/null || true' EXIT
# A real X display for the test that types into the client's chat input (the rest
# stays offscreen): Xvfb, unless one is there already.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
fi

# Beside it, the evening at a person's pace (15-second turns, about a quarter of an
# hour, nearly all of it waiting too), on the X display.
soak='^qt\.Soak/LiveSoak\.ThreeWholeGamesKeepTheTableRight/ByTheCountdown|^qt\.HumanPace\.'
soak_log="$here/build/countdown-soak.log"
(cd "$here/build" && exec setsid ctest --output-on-failure -j2 -R "$soak" >"$soak_log" 2>&1) &
soak_pid=$!

(cd "$here/build" && ctest --output-on-failure -j2 --timeout 300 -E "$soak")

# The package from this build, installed with apt and played at as a player would.
"$here/scripts/package-test.sh"

# The sanitizer tree: the core tests, then the fuzz targets.
fuzz_build="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz_build" -G Ninja \
  -DDRAVIK_FUZZ=ON -DDRAVIK_BENCH=OFF >/dev/null
cmake --build "$fuzz_build" -j2 --target dravik_tests
(cd "$fuzz_build" && ctest --output-on-failure -j2 --timeout 600 -R '^core\.')
"$here/scripts/fuzz.sh"
# The client's figures in their short form: each measurement works (not its goal).
"$here/bench/client_figures" --short "$here/build"

echo "test: waiting for the countdown soak and the evening at a person's pace"
status=0
wait "$soak_pid" || status=$?
soak_pid=""
cat "$soak_log"
exit "$status"
