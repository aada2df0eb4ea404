#!/usr/bin/env bash
# ./run.sh [ARGS]  install what is missing, build the game (Release, no tests), play; ARGS go to the game
# ./run.sh test    install what is missing, build with sanitizers, run every test
set -euo pipefail
cd "$(dirname "$0")"
# JOBS=N caps the compile and test jobs run at once (default: every core), for shared machines.
JOBS=${JOBS:-$(nproc)}
case "$JOBS" in ''|*[!0-9]*|0) echo "run.sh: JOBS must be a whole number above 0, not '$JOBS'" >&2; exit 2 ;; esac

PACKAGES=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev
  libbullet-dev librecast-dev libimgui-dev libavformat-dev libavcodec-dev libavutil-dev
  libswscale-dev libswresample-dev libcli11-dev libspdlog-dev libfontconfig-dev
  fonts-dejavu-core fonts-vlgothic xvfb xauth libgl1-mesa-dri libegl-mesa0 ffmpeg time util-linux
  parallel rsync openssh-client dropbear-bin libnss-wrapper python3-matplotlib)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build <dir> <cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$JOBS"
}

install_missing
if [ "${1:-}" = test ]; then
  build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOZZLE_SANITIZE=ON
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  exec ctest --test-dir build/test --output-on-failure --parallel "$JOBS"
fi

# Playing needs only the game: no tests, no benchmarks. Every argument goes to the game.
build build/release -DCMAKE_BUILD_TYPE=Release -DNOZZLE_TESTS=OFF -DNOZZLE_BENCH=OFF
# Without a display there is no window to play in: let the bot play headless for a while instead.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; the built-in bot plays headless for 60 s (--headless --autoplay --seconds 60; see --help)" >&2
  set -- --headless --autoplay --seconds 60
fi
exec ./build/release/app/nozzle-dash "$@"
