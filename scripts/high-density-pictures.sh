#!/usr/bin/env bash
# The table on a real X display at 100 % and at 200 % (QT_SCALE_FACTOR=2): a client
# of the build tree seated at the reference server with five bots, the deal shown,
# the screen taken with ImageMagick's import. Writes docs/table-scale1.png,
# docs/table-scale2.png and docs/table-scale-detail.png (the hand at 200 % beside the
# designed pictures enlarged, what a screen at 200 % showed before the doubled
# pictures). Needs Xvfb and ImageMagick. Usage: scripts/high-density-pictures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# ImageMagick takes and crops the pictures; only this script needs it.
if ! command -v import >/dev/null || ! command -v convert >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends imagemagick
fi
tree="$here/build/tree/dravik"
docs="$here/docs"
work=$(mktemp -d -t dravik-density.XXXXXX)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

for n in $(seq 150 200); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 2048x1536x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

# One table at a scale: the server, the client with 开始 clicked, the screen once the
# hand is dealt.
shoot() {
  local scale=$1 out=$2 log="$work/server-$1.log"
  "$tree/dravik-server" --port 0 --bots 5 --seed 7 --relay-port 0 >"$log" 2>&1 &
  local server=$!
  pids+=("$server")
  local port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^dravik-server port \([0-9]*\).*/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  mkfifo "$work/in-$scale"
  DISPLAY=":$n" QT_SCALE_FACTOR=$scale DRAVIK_SCREEN=1024x768 DRAVIK_AUTOMATION=1 \
    DRAVIK_HOME="$work" DRAVIK_HALL_BUS="$work/bus-$scale" DRAVIK_CAMERA=none DRAVIK_NO_SOUND=1 \
    "$tree/dravik" "me\$key\$127.0.0.1\$$port\$本地牌桌\$" <"$work/in-$scale" >"$work/client-$scale.log" 2>&1 &
  local client=$!
  pids+=("$client")
  exec 3>"$work/in-$scale"
  # Seated first: a 开始 before the seat is taken starts nothing.
  for _ in $(seq 100); do grep -q "human me" "$log" && break; sleep 0.1; done
  sleep 1
  for _ in $(seq 100); do
    echo "click MainForm AnNiu 2" >&3
    sleep 0.3
    grep -q "automation: clicked MainForm AnNiu 2" "$work/client-$scale.log" && break
  done
  for _ in $(seq 200); do grep -q "seat [0-9] hand" "$log" && break; sleep 0.1; done
  sleep 9  # the deal is shown and the prompt is up
  import -display ":$n" -window root -crop "$((1024 * scale))x$((768 * scale))+0+0" +repage "$out"
  exec 3>&-
  kill "$client" "$server" 2>/dev/null || true
  wait "$client" "$server" 2>/dev/null || true
}

shoot 1 "$docs/table-scale1.png"
shoot 2 "$docs/table-scale2.png"
# The bottom left of the hand: at 200 % with the doubled pictures, and the designed
# pictures enlarged to the same size.
convert "$docs/table-scale1.png" -crop 240x150+420+500 +repage -filter triangle -resize 200% \
  "$work/enlarged.png"
convert "$docs/table-scale2.png" -crop 480x300+840+1000 +repage "$work/sharp.png"
convert "$work/enlarged.png" "$work/sharp.png" +append "$docs/table-scale-detail.png"
echo "high-density-pictures: $docs/table-scale1.png $docs/table-scale2.png $docs/table-scale-detail.png"
