#!/usr/bin/env bash
# A cheap check that the Windows code still compiles, without Windows: Debian's
# mingw-w64 cross compiler parses every source of tessera_core, tessera-cli, the
# network module and the program entry with _WIN32 set (so every Q_OS_WIN branch is
# compiled), against the Linux Qt headers, and windres compiles the two programs'
# resource files.
# What it does not do: link, or check anything against a Windows build of Qt (Debian
# has none), so Qt's Windows-only headers and declarations are not seen.
# Usage: scripts/windows-check.sh BUILD_DIR   (a configured and built build folder)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "$1")"
cxx=x86_64-w64-mingw32-g++-posix
windres=x86_64-w64-mingw32-windres
qt="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)"

flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-attributes
  -I"$here/src" -I"$qt" -I"$qt/QtCore" -I"$qt/QtNetwork" -I"$qt/QtGui" -I"$qt/QtWidgets"
  -DUNICODE -D_UNICODE -DTESSERA_MAKER_HOST='"www.example.com"' -DTESSERA_VERSION='"0.0.0"'
  -DTESSERA_NETWORK_MODULE='"tessera-network"' -DTESSERA_MODULE_DIR_FROM_BIN='"../lib/tessera"')

cd "$here"
mapfile -t sources < <(find src/core src/net src/cli -name '*.cpp' | sort; echo src/app/main.cpp; echo src/app/Drive.cpp)
echo "windows-check: ${#sources[@]} sources with $cxx -fsyntax-only"
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} sh -c "$cxx $(printf '%q ' "${flags[@]}") {} || { echo 'windows-check: {} fails' >&2; exit 255; }"

for rc in "$build/windows/tessera.rc" "$build/windows/tessera-cli.rc"; do
  "$windres" --input "$rc" --output /dev/null --output-format=coff
done
echo "windows-check: sources and resources compile for Windows"
