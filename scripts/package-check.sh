#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: lintian,
# desktop-file-validate and appstreamcli on what it installs; then installs it,
# works as a fresh unprivileged user (tessera-cli new/params/vars import/validate/
# compile/gsdml in that user's own folder, the configurator offscreen creating a
# configuration through its New dialog and saving its settings on close), and
# removes the package and the user again. Needs root (package installation).
# Usage: scripts/package-check.sh [PACKAGE.deb]   (default: build one with package.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

if [ "$(id -u)" -ne 0 ]; then
  echo "package-check: needs root to install the package" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' tessera 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: a tessera package is installed already; remove it first" >&2
  exit 1
fi

if [ $# -ge 1 ]; then
  deb="$(realpath "$1")"
else
  deb="$("$here/scripts/package.sh" | tail -1)"
fi
echo "== Package: $deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/  \1:/p'

work="$(mktemp -d)"
user="tessera-check-$$"
cleanup() {
  set +e
  if dpkg-query -W -f='${Status}' tessera 2>/dev/null | grep -q "installed"; then
    dpkg --purge tessera >/dev/null
  fi
  if id "$user" >/dev/null 2>&1; then userdel -r "$user" >/dev/null 2>&1; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "== desktop-file-validate and appstreamcli validate"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$work"/root/usr/share/metainfo/*.metainfo.xml

echo "== Install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
for f in /usr/bin/tessera /usr/bin/tessera-cli "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tessera/libtessera-network.so" /usr/share/tessera/LANGUAGE/English.lng \
         /usr/share/tessera/LANGUAGE/DefaultFlag.bmp /usr/share/man/man1/tessera.1.gz; do
  test -f "$f" || { echo "package-check: $f is missing" >&2; exit 1; }
done

echo "== As the unprivileged user $user"
useradd --create-home --shell /bin/bash "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
as_user() { (cd "$home" && runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"); }
tool="$home/.local/share/Tessera"

csv="$home/vars.csv"
cat > "$csv" <<'CSV'
Enable,Type,Position,StartBit,Length,Name,ReadWrite,Swap,SwapWord,SwapAll,Mnemonic
Y,Boolean,0,0,1,Pump_Running,Read Only,N,N,N,Main pump running
Y,Int16,2,,2,Tank_Level,Read Only,N,N,N,Level in mm
Y,Float,4,,4,Flow_Setpoint,Read/Write,N,N,N,Flow in l/min
CSV
chown "$user:" "$csv"

as_user tessera-cli --version
conf="$(as_user tessera-cli new "Line A")"
test "$conf" = "$tool/PROJECTS/Line A" || { echo "package-check: new gave $conf, not $tool/PROJECTS/Line A" >&2; exit 1; }
as_user tessera-cli params "$conf" PROFINET_NB_IN=100 PROFINET_NB_OUT=20 NTP_Poll_Time=600 >/dev/null
as_user tessera-cli vars import "$conf" "$csv" >/dev/null
as_user tessera-cli validate "$conf" >/dev/null
as_user tessera-cli compile "$conf" >/dev/null
as_user tessera-cli gsdml "$conf" --user-part check --date 20261212 >/dev/null
for f in ParGen.xml OPC_UA_Server.xml bin/bank1.bin bin/bank2.bin GSDML-V2.31-Korvell-GWX4410_check-20261212.xml; do
  test -s "$conf/$f" || { echo "package-check: $conf/$f is missing" >&2; exit 1; }
done
echo "tessera-cli: new, params, vars import, validate, compile, gsdml in $conf"

# The network module is found where it is installed: a request to a closed
# loopback port is refused by the system, not by a missing module.
set +e
reason="$(as_user tessera-cli check-version --url http://127.0.0.1:1/ 2>&1 >/dev/null)"
status=$?
set -e
if [ "$status" -ne 3 ] || ! grep -qi "refused" <<<"$reason"; then
  echo "package-check: check-version exited $status: $reason" >&2
  exit 1
fi
echo "tessera-cli: check-version loads the network module ($reason)"

as_user env QT_QPA_PLATFORM=offscreen tessera --drive-new-configuration "Line B"
test -d "$tool/PROJECTS/Line B/bin" || { echo "package-check: the configurator did not create Line B" >&2; exit 1; }
grep -q "<projectname>Line B</projectname>" "$tool/Tessera.xml" \
  || { echo "package-check: Tessera.xml does not remember Line B" >&2; exit 1; }
echo "tessera: created Line B through its New dialog and saved $tool/Tessera.xml"
(cd "$tool" && find . -mindepth 1 -maxdepth 3 | sort | sed 's|^\./|  |')

echo "== Remove"
dpkg --purge tessera >/dev/null
test ! -e /usr/bin/tessera || { echo "package-check: /usr/bin/tessera is still there" >&2; exit 1; }
echo "package-check: all passed"
