#!/usr/bin/env bash
# The install as a player gets it: builds the package, checks it with lintian (no
# error), installs it with apt, checks the menu entries, icons and metainfo, then plays a round at the installed local table
# (the menu's launcher: the reference server with bots and the hall, which starts the
# client), offscreen and through the client's automation input, as an ordinary user.
# Passes when the round was played, nothing under /usr changed while it was, and the
# client's files are in the player's data folder. Needs root (apt).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

deb=$("$here/scripts/package.sh" | tail -n 1)
echo "package-test: $deb"
lintian --fail-on error "$deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
# The menu entries, their icon and the metainfo, as the desktop finds them installed.
desktop-file-validate /usr/share/applications/org.dravik.Dravik*.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.dravik.Dravik.metainfo.xml >/dev/null
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "/usr/share/icons/hicolor/${size}x$size/apps/org.dravik.Dravik.png" ] ||
    { echo "package-test: no ${size}x$size icon" >&2; exit 1; }
done
for program in dravik dravik-hall dravik-server dravik-rules; do
  [ "$("$program" --version)" = "$program $(dpkg-query -W -f='${Version}' dravik)" ] ||
    { echo "package-test: $program --version says $("$program" --version)" >&2; exit 1; }
done

# The player: nobody, with a home, a data folder and a hall bus folder of his own.
work=$(mktemp -d -t dravik-package-test.XXXXXX)
chmod 755 "$work"
player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
mkdir -p "$work/home" "$work/run"
$sudo chown nobody:nogroup "$work/home" "$work/run"
chmod 700 "$work/run"
data="$work/home/.local/share/dravik"
fifo="$work/hall-input"
mkfifo "$fifo"
chmod 666 "$fifo"
log="$work/table.log"
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -z "${table:-}" ] || kill -- "-$table" 2>/dev/null || true
  $sudo rm -rf "$work"
}
trap cleanup EXIT

stamp="$work/stamp"
touch "$stamp"
sleep 1  # find's -newer compares whole seconds on some file systems
before=$(find /usr/lib/dravik -printf '%p %s %T@\n' | sort)

setsid $sudo env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  QT_QPA_PLATFORM=offscreen DRAVIK_AUTOMATION=1 DRAVIK_SCREEN=1024x768 DRAVIK_CAMERA=none \
  DRAVIK_NO_SOUND=1 "${player[@]}" /usr/bin/dravik-local-table --seed 7 --fast --turn-seconds 1 --simple \
  <"$fifo" >"$log" 2>&1 &
table=$!
exec 3>"$fifo"

# 开始 once the hall heard the login (771); then the player at the mouse: 不叫 to a
# decision, 提示 and then 出牌 on a turn (whatever is not up is refused; what he
# misses, the countdown answers). The round is over when the client saved it into
# the round record file.
started=""
for _ in $(seq 1 600); do
  if [ -z "$started" ]; then
    if grep -q "recv 771" "$log"; then
      echo "client click MainForm AnNiu 2" >&3
      sleep 0.5
      grep -q "automation: clicked MainForm AnNiu 2" "$log" && started=yes
    fi
  else
    printf '%s\n' "client click MainForm OperationNotP 1" "client click MainForm Operation 1" \
      "client click MainForm Operation 0" >&3
  fi
  [ -s "$data/info.qv" ] && break
  kill -0 "$table" 2>/dev/null || break
  sleep 0.5
done
# The quick replies open (the client copies the shipped phrases on first use), then
# the hall closes, and the client with it.
echo "client click MainForm word1" >&3
sleep 2
echo "quit" >&3
exec 3>&-
wait "$table" || true
table=""

fail() { echo "package-test: $*" >&2; tail -n 40 "$log" >&2; exit 1; }
[ -n "$started" ] || fail "the client never took the click on 开始"
[ -s "$data/info.qv" ] || fail "no round was saved in $data/info.qv"
ls "$data"/records/*.drec >/dev/null 2>&1 || fail "no table record in $data/records"
[ -s "$data/chat.ini" ] || fail "the quick replies were not copied to $data/chat.ini"
changed=$(find /usr -xdev -newer "$stamp" -print 2>/dev/null | head -n 20)
[ -z "$changed" ] || fail "written under /usr while playing: $changed"
after=$(find /usr/lib/dravik -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program folder changed"
echo "package-test: a round played by the installed programs; the player's files in $data:"
(cd "$data" && find . -type f | sort)
