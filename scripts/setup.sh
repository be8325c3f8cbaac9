#!/usr/bin/env bash
# Sets Korvan up on a Debian 12 machine and then does one thing:
#   scripts/setup.sh run       install what is missing, build, start the program
#   scripts/setup.sh test      install what is missing, build, run every test
#   scripts/setup.sh sanitize  the same tests in a build with AddressSanitizer
#                              and UndefinedBehaviorSanitizer
#   scripts/setup.sh monkey    the monkey alone in the sanitizer build, more of
#                              it: MONKEY_SEEDS (default 20), MONKEY_EVENTS
#                              (default 5000) events each
#   scripts/setup.sh fuzz      the fuzzer for a bounded minute (FUZZ_SECONDS);
#                              scripts/fuzz.sh runs it for longer
#   scripts/setup.sh bench     build and run the benchmarks
#   scripts/setup.sh package   build the .deb, check it (lintian, the desktop
#                              entry, the AppStream data), install it, start
#                              the installed program, remove it again, and
#                              print each report through a private CUPS
#                              daemon (needs root)
set -euo pipefail

cd "$(dirname "$0")/.."
mode="${1:-run}"

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libcsv-dev libfmt-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-liberation2
  libfontconfig-dev
  poppler-utils xvfb xauth hyperfine time locales
  python3-jsonschema
  clang libclang-rt-14-dev
)
# Only for building and checking the package and for printing through CUPS.
package_tools=(
  dpkg-dev fakeroot file lintian desktop-file-utils appstream librsvg2-bin
  cups printer-driver-cups-pdf
)
[ "$mode" = package ] && packages+=("${package_tools[@]}")

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)

build() { # build-folder extra-cmake-options...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
}

sanitizer_options() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}

run_monkey() { # seeds events
  # Its settings (the case files' folder, the file dialog's) in the build,
  # as every test keeps them, not in the home folder.
  XDG_CONFIG_HOME="$PWD/build-asan/test-settings" QT_QPA_PLATFORM=offscreen \
    ./build-asan/tests/monkey/korvan_monkey --seeds "$1" --events "$2"
}

# The screens and the report are tested under a decimal-comma locale too.
generate_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Generating the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

install_missing
case "$mode" in test|sanitize) generate_test_locale ;; esac
case "$mode" in
  run)
    build build
    exec ./build/Korvan_10
    ;;
  test)
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON
    sanitizer_options
    # The monkey on its own, so that its event count shows; then the rest,
    # ending with ctest's summary.
    run_monkey 3 1500
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^korvan_monkey$'
    ;;
  monkey)
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON
    sanitizer_options
    run_monkey "${MONKEY_SEEDS:-20}" "${MONKEY_EVENTS:-5000}"
    ;;
  fuzz)
    bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
    ;;
  bench)
    build build -DCMAKE_BUILD_TYPE=Release
    bash bench/run.sh build
    ./build/bench/korvan_batch_bench
    ;;
  package)
    # Debian's hardening flags: fortified functions, the stack protector,
    # full RELRO and immediate binding (the preprocessor's flags go with the
    # compiler's: CMake reads no CPPFLAGS).
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    ldflags="$(dpkg-buildflags --get LDFLAGS)"
    build build-package -DCMAKE_BUILD_TYPE=Release -DKORVAN_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
      -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
    bash packaging/check-package.sh build-package
    ;;
  *)
    echo "usage: $0 run|test|sanitize|monkey|fuzz|bench|package" >&2
    exit 2
    ;;
esac
