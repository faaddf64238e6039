#!/usr/bin/env bash
# Builds a Release of Tessera and its Debian package; leaves the .deb in dist/.
# Usage: scripts/package.sh [BUILD_DIR]   (default: build-package)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build-package}"
"$here/scripts/setup.sh"
# Hardened like Debian's own packages: fortified functions, read-only relocations.
"$here/scripts/build.sh" "$dir" Release -DTESSERA_BUILD_TESTS=OFF -DTESSERA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" -DCMAKE_MODULE_LINKER_FLAGS="-Wl,-z,relro,-z,now"
(cd "$dir" && cpack -G DEB >/dev/null)
mkdir -p "$here/dist"
rm -f "$here"/dist/tessera_*.deb
cp "$dir"/tessera_*.deb "$here/dist/"
ls "$here"/dist/tessera_*.deb
