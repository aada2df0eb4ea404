#!/usr/bin/env bash
# ./run.sh [ARGS]  install what is missing, build the game (Release, no tests), play; ARGS go to the game
# ./run.sh test    install what is missing, build with sanitizers and the web build, run every test
# ./run.sh web     install what is missing, build the web build into build/web/ and serve it on localhost
set -euo pipefail
# The caller's working directory stays, so a relative path among the game's arguments
# (--out m.png, --screenshot, --report) lands where the caller meant.
ROOT=$(cd "$(dirname "$0")" && pwd)
# JOBS=N caps the compile and test jobs run at once (default: every core), for shared machines.
JOBS=${JOBS:-$(nproc)}
case "$JOBS" in ''|*[!0-9]*|0) echo "run.sh: JOBS must be a whole number above 0, not '$JOBS'" >&2; exit 2 ;; esac

PACKAGES=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev
  libbullet-dev librecast-dev libimgui-dev libavformat-dev libavcodec-dev libavutil-dev
  libswscale-dev libswresample-dev libcli11-dev libspdlog-dev libfontconfig-dev
  fonts-dejavu-core fonts-vlgothic xvfb xauth libgl1-mesa-dri libegl-mesa0 ffmpeg time util-linux
  parallel rsync openssh-client dropbear-bin libnss-wrapper python3 python3-matplotlib)
# The web build: Emscripten, and what builds its libraries from Debian's source packages.
WEB_PACKAGES=(emscripten dpkg-dev python3-fonttools)
# The browser test: Debian's chromium, driven by npm's playwright-core (tests/web).
# Node and npm come from Debian where the machine has no Node of its own (whose npm is built in).
BROWSER_TEST_PACKAGES=(chromium)
command -v npm >/dev/null || BROWSER_TEST_PACKAGES+=(nodejs npm)

install_missing() { # install_missing <package...>
  local missing=()
  for p in "$@"; do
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
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$ROOT/$dir" --parallel "$JOBS"
}

# The web build: its libraries once into a cache outside the clone (tools/web/build_deps.sh), then
# the game with emcmake; build/web/ gets only what a static host serves.
build_web() {
  install_missing "${PACKAGES[@]}" "${WEB_PACKAGES[@]}"
  # Node from outside Debian does not see Debian's node modules, which Emscripten needs.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  local deps
  deps=$(JOBS=$JOBS "$ROOT/tools/web/build_deps.sh")
  emcmake cmake -S "$ROOT" -B "$ROOT/build/web-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOZZLE_WEB_DEPS="$deps" \
    -DNOZZLE_WEB_OUT="$ROOT/build/web" >/dev/null
  cmake --build "$ROOT/build/web-cmake" --parallel "$JOBS"
}

if [ "${1:-}" = web ]; then
  build_web
  exec python3 "$ROOT/tools/web/serve.py" --dir "$ROOT/build/web"
fi
install_missing "${PACKAGES[@]}"
if [ "${1:-}" = test ]; then
  install_missing "${BROWSER_TEST_PACKAGES[@]}"
  build_web
  (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOZZLE_SANITIZE=ON -DNOZZLE_WEB_BUILD_DIR="$ROOT/build/web"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
  exec ctest --test-dir "$ROOT/build/test" --output-on-failure --parallel "$JOBS"
fi

# Playing needs only the game: no tests, no benchmarks. Every argument goes to the game.
build build/release -DCMAKE_BUILD_TYPE=Release -DNOZZLE_TESTS=OFF -DNOZZLE_BENCH=OFF
# Without a display there is no window to play in: let the bot play headless for a while instead.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; the built-in bot plays headless for 60 s (--headless --autoplay --seconds 60; see --help)" >&2
  set -- --headless --autoplay --seconds 60
fi
exec "$ROOT/build/release/app/nozzle-dash" "$@"
