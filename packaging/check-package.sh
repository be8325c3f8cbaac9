#!/usr/bin/env bash
# Builds Korvan's Debian package in a configured build folder and checks it:
# lintian, the desktop entry and the AppStream metadata; then, as root,
# installs it on this machine, starts the installed program offscreen until
# its first window shows and opens help from the installed data folder, opens
# a case file with it, and removes the package again.
#   packaging/check-package.sh build-folder
# The build folder must be configured with -DCMAKE_INSTALL_PREFIX=/usr (as
# scripts/setup.sh package does): the package installs where the program was
# built to look for its help file.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: $0 build-folder}"

fail() { echo "check-package: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$prefix" = /usr ] || fail "$build is configured for $prefix; the package needs -DCMAKE_INSTALL_PREFIX=/usr"
# Where the package puts the modules the program loads when first used.
modules="$prefix/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")/korvan"

rm -f "$build"/korvan_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/korvan_*.deb)
echo "== $deb"
dpkg-deb -f "$deb" Package Version Depends

desktop-file-validate packaging/org.korvan.Korvan.desktop
appstreamcli validate --no-net "$build/packaging/org.korvan.Korvan.metainfo.xml"
# lintian: no error (warnings and notes are shown, they do not fail).
lintian_ok=1
lintian --fail-on error "$deb" > "$build/lintian.log" 2>&1 || lintian_ok=0
grep -v 'running with root privileges' "$build/lintian.log" || true
[ "$lintian_ok" = 1 ] || fail "lintian reports errors"
# Nothing the package installs looks for libraries in the working directory.
contents=$(mktemp -d)
dpkg-deb -x "$deb" "$contents"
bash tests/packaging/check-runpath.sh "$contents" || { rm -rf "$contents"; fail "a run path of the package is empty or relative"; }
rm -rf "$contents"

if [ "$(id -u)" -ne 0 ]; then
  echo "check-package: SKIP installing the package: that needs root (run as root, as CI does)"
  exit 0
fi
if dpkg-query -W -f='${Status}' korvan 2>/dev/null | grep -q 'install ok installed'; then
  fail "a korvan package is installed on this machine already; not replacing it"
fi

work=$(mktemp -d)
remove() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq korvan > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap remove EXIT

echo "== installing"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$PWD/$deb" > "$work/apt.log" 2>&1 \
  || { cat "$work/apt.log"; fail "installing the package failed"; }

for f in /usr/bin/Korvan_10 "/usr/share/korvan/Help Korvan_10.hlp" \
         /usr/share/applications/org.korvan.Korvan.desktop \
         /usr/share/metainfo/org.korvan.Korvan.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/org.korvan.Korvan.svg \
         /usr/share/icons/hicolor/48x48/apps/org.korvan.Korvan.png \
         /usr/share/man/man1/Korvan_10.1.gz \
         /usr/bin/korvan /usr/share/man/man1/korvan.1.gz \
         /usr/share/mime/packages/org.korvan.Korvan.xml \
         /usr/share/icons/hicolor/scalable/mimetypes/application-vnd.korvan.case+json.svg \
         /usr/share/korvan/case-file.schema.json; do
  [ -f "$f" ] || fail "the package did not install $f"
done
desktop-file-validate /usr/share/applications/org.korvan.Korvan.desktop

# Every library the installed program needs is there, and every library of
# the modules it loads when first used (korvan/ of the library folder).
! ldd /usr/bin/Korvan_10 | grep -q 'not found' || { ldd /usr/bin/Korvan_10; fail "Korvan_10 misses a library"; }
# The modules are of the program's build: each names the build the program
# takes (shell/Modules.h).
modules_build=$(strings -a /usr/bin/Korvan_10 | grep -x 'Korvan [0-9.]* modules [0-9a-f]*' | head -1)
[ -n "$modules_build" ] || fail "Korvan_10 names no build of modules"
for module in explorer print; do
  so="$modules/korvan_$module.so"
  [ -f "$so" ] || fail "the package did not install $so"
  ! ldd "$so" | grep -q 'not found' || { ldd "$so"; fail "$so misses a library"; }
  named=$(python3 -c 'import ctypes, sys
entry = getattr(ctypes.CDLL(sys.argv[1]), sys.argv[2])
entry.restype = ctypes.POINTER(ctypes.c_char_p)
print(entry()[0].decode())' "$so" "korvan_${module}_module") || fail "$so cannot be loaded"
  [ "$named" = "$modules_build" ] || fail "$so is of the build '$named', the program of '$modules_build'"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(Korvan_10 --version)" = "Korvan_10 $version" ] || fail "Korvan_10 --version says: $(Korvan_10 --version)"
Korvan_10 --help | grep -q -- '--version' || fail "Korvan_10 --help lists no --version"
[ "$(korvan --version)" = "korvan $version" ] || fail "korvan --version says: $(korvan --version)"
# The command-line program runs without a display.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY korvan template design > "$work/case.json" \
  && env -u DISPLAY -u WAYLAND_DISPLAY korvan run "$work/case.json" > "$work/run.json") \
  || fail "the installed korvan did not run its template case"

# The installed program, from a folder without a help file and with a home
# of its own (no setting names another help file).
echo "== starting the installed program"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
out=$(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
      QT_QPA_PLATFORM=offscreen KORVAN_QUIT_AFTER_SHOW=help timeout 60 /usr/bin/Korvan_10 2> "$work/stderr") \
  || { cat "$work/stderr"; fail "the installed program did not start and end cleanly"; }
echo "$out"
grep -qx 'first window: StartForm shown' <<< "$out" || fail "the start screen did not show"
grep -qx 'help file: /usr/share/korvan/Help Korvan_10.hlp' <<< "$out" || fail "help did not come from the installed data folder"
grep -qx 'help topic: 150' <<< "$out" || fail "help did not open at the topic"
grep -q '^help shows: ' <<< "$out" && ! grep -q 'Help is not available' <<< "$out" || fail "the help viewer could not read the help file"

# A case file opens from the desktop: the system's MIME database knows the
# type, and the installed program opens the file it is given.
grep -qx 'application/vnd.korvan.case+json:\*.korvan.json' <(cut -d: -f2- /usr/share/mime/globs2) \
  || fail "the MIME database does not know *.korvan.json"
out=$(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
      QT_QPA_PLATFORM=offscreen KORVAN_QUIT_AFTER_SHOW=case timeout 60 /usr/bin/Korvan_10 "$work/case.json" 2> "$work/stderr") \
  || { cat "$work/stderr"; fail "the installed program did not open a case file"; }
echo "$out"
grep -qx 'road choice: Design of a new saturation system' <<< "$out" || fail "the case file given did not open"

echo "== removing"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq korvan > /dev/null
[ ! -e /usr/bin/Korvan_10 ] && [ ! -e /usr/bin/korvan ] && [ ! -e /usr/share/korvan ] && [ ! -e "$modules" ] \
  || fail "removing the package left files behind"
echo "check-package: the package builds, installs, starts, opens help and is removed cleanly"
