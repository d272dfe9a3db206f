#!/usr/bin/env bash
# Sets everything up (Debian packages, build, data folder), then plays or tests.
#   ./setup.sh play   start the game with the default dictionary
#   ./setup.sh test   build with AddressSanitizer + UndefinedBehaviorSanitizer, run every test headless
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}

# wx3.2-i18n holds the Polish texts of the window library's boxes; the tests make Polish
# locales of their own from the locales sources. libjpeg-dev is the decoder the pictures are
# read with (libjpeg-turbo, the one under the window library's own handler); some start window
# tests run under openbox.
packages=(cmake make g++ libwxgtk3.2-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth fonts-dejavu-core wpolish libx11-dev weston wx3.2-i18n locales openbox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  play)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_TESTS=OFF -DPELMORA_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs" --target pelmora
    # The program runs on an X display or as a native Wayland client; either one will do.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): start ./build/pelmora from a desktop session." >&2
      exit 1
    fi
    exec ./build/pelmora
    ;;
  test)
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=OFF >/dev/null
    cmake --build build-asan -j "$jobs"
    # -noreset: the server must not reset when its last client leaves; a test program that
    # connects during a reset is dropped and finds no display.
    xvfb-run -a -s "-noreset -screen 0 1024x768x24" \
      ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
