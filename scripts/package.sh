#!/usr/bin/env bash
# Builds the Debian package from the build tree (configuring and building it first
# where needed, as scripts/setup.sh does) and prints the package's path as its last
# line. Usage: scripts/package.sh [OUT_DIR]   (default: build/package)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${DRAVIK_BUILD:-$here/build}
out=$(mkdir -p "${1:-$build/package}" && cd "${1:-$build/package}" && pwd)
"$here/scripts/setup.sh" "$build" >&2
rm -f "$out"/dravik_*.deb
# CPack installs the built tree into a staging folder and packs it; the build is
# up to date, so nothing is compiled again.
(cd "$build" && cpack -G DEB -B "$out" >&2)
rm -rf "$out/_CPack_Packages"
debs=("$out"/dravik_*.deb)
[ -f "${debs[0]}" ] || { echo "package: no package was made" >&2; exit 1; }
echo "${debs[0]}"
