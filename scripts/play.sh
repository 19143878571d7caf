#!/usr/bin/env bash
# Sets everything up and sits you down at a live local table: the reference game
# server with five bots (showing test pictures on the video relay), the hall stand-in,
# and the client the hall starts; the same launcher the installed menu entry runs.
# Extra arguments go to the server (for example --seed 7 or --turn-seconds 20).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build"
exec "$here/build/tree/dravik/dravik-local-table" "$@"
