#!/usr/bin/env bash
# tools/web/build_deps.sh  build the web build's libraries once and print their prefix.
#
# SDL2, SDL2_mixer, Bullet, Recast/Detour, a small FFmpeg and Dear ImGui are built with Emscripten
# from Debian's own source packages. The sources come through a private apt configuration (its own
# lists, cache and a deb-src entry for the archive the system already uses), so the system's apt
# state is left as it is. The result goes into a prefix outside the clone, keyed by the versions and
# by the recipe's revision below, so a second run and a fresh clone on the same machine reuse it:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/nozzle-dash/web-deps/<key>
# JOBS=N caps the compile jobs. Progress goes to stderr; stdout holds only the prefix. Only the
# prefix's include/ and lib/*.a are used (its pkg-config and CMake files name the build folder).
set -euo pipefail

JOBS=${JOBS:-$(nproc)}
# Upstream versions the game is built against; the Debian revision found is recorded in the prefix.
declare -A UPSTREAM=([libsdl2]=2.26.5 [libsdl2-mixer]=2.6.2 [bullet]=3.24 [recastnavigation]=1.5.1
  [ffmpeg]=5.1 [imgui]=1.86)
SOURCES=(libsdl2 libsdl2-mixer bullet recastnavigation ffmpeg imgui)

# Node from outside Debian does not see Debian's node modules, which emscripten needs.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcc >/dev/null || { echo "build_deps: emcc not found (apt-get install emscripten)" >&2; exit 1; }
EMCC_VERSION=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')

# Bump when a build option below changes, so an old prefix is not taken for the new one.
RECIPE=2
key="em${EMCC_VERSION}"
for p in "${SOURCES[@]}"; do key+="-${p}${UPSTREAM[$p]}"; done
key+="-r${RECIPE}"
root=${XDG_CACHE_HOME:-$HOME/.cache}/nozzle-dash/web-deps
prefix=$root/$key

log() { echo "build_deps: $*" >&2; }

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$root"
# One build at a time per key: a second caller waits, then finds the finished prefix.
exec 9>"$root/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# A failed run keeps its fetched sources for the next try; the builds start over.
work=$root/$key.work
rm -rf "$work/build" "$work/prefix"
mkdir -p "$work"/{apt/lists/partial,apt/cache/archives/partial,apt/sources.list.d,src,build}
stage=$work/prefix

# --- sources -------------------------------------------------------------------------------------
private_apt() {
  local conf=$work/apt/apt.conf
  : > "$work/apt/sources.list"
  # The same archives as the system's apt, as deb-src entries (one-line and deb822 forms).
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >> "$work/apt/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$work/apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$work/apt/sources.list.d/$(basename "$f")"
  done
  cat > "$conf" <<EOF
Dir::State::Lists "$work/apt/lists";
Dir::Cache "$work/apt/cache";
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "$work/apt/sources.list.d";
EOF
  # As root the private folders are root's, which apt's download user cannot write.
  [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >> "$conf"
  echo "$conf"
}

fetch_sources() {
  [ -f "$work/src/.fetched" ] && return 0
  local conf
  conf=$(private_apt)
  log "fetching the source package lists (private apt state under $work/apt)"
  APT_CONFIG=$conf apt-get update -qq >&2
  cd "$work/src"
  for p in "${SOURCES[@]}"; do
    local version
    version=$(APT_CONFIG=$conf apt-cache showsrc "$p" | sed -n 's/^Version: //p' | head -1)
    [ -n "$version" ] || { log "no source package '$p' in the archive"; exit 1; }
    case "${version#*:}" in
      "${UPSTREAM[$p]}"*) ;;
      *) log "source package $p is $version, expected upstream ${UPSTREAM[$p]}"; exit 1 ;;
    esac
    log "source $p $version"
    APT_CONFIG=$conf apt-get source -qq --download-only "$p=$version" >&2
    echo "$p $version" >> "$work/src/versions.txt"
  done
  for dsc in *.dsc; do
    dpkg-source --no-check -x "$dsc" >&2
  done
  touch "$work/src/.fetched"
}

srcdir() { # the unpacked folder of a source package
  find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1
}

# --- builds --------------------------------------------------------------------------------------
cmake_build() { # cmake_build <name> <source dir> <cmake args...>
  local name=$1 src=$2; shift 2
  log "building $name"
  emcmake cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$work/build/$name.configure.log" 2>&1 \
    || { tail -30 "$work/build/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build/$name" --parallel "$JOBS" > "$work/build/$name.build.log" 2>&1 \
    || { tail -30 "$work/build/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build/$name" > /dev/null
}

build_sdl2() {
  cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=ON
}

build_mixer() {
  # Only WAV and Ogg Vorbis (stb_vorbis) are played.
  cmake_build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$stage/lib/cmake/SDL2"
}

build_bullet() {
  cmake_build bullet "$(srcdir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF
}

build_recast() {
  cmake_build recast "$(srcdir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_ffmpeg() {
  # The video player's needs only: H.264 and AAC in an MP4, converted with swscale/swresample.
  log "building ffmpeg"
  mkdir -p "$work/build/ffmpeg"
  cd "$work/build/ffmpeg"
  emconfigure "$(srcdir ffmpeg)/configure" --prefix="$stage" --target-os=none --arch=x86_32 \
    --enable-cross-compile --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=llvm-nm \
    --disable-asm --disable-x86asm --disable-inline-asm --disable-stripping --disable-runtime-cpudetect \
    --disable-programs --disable-doc --disable-debug --disable-autodetect --disable-network \
    --disable-pthreads --disable-w32threads --disable-os2threads \
    --disable-avdevice --disable-avfilter --disable-postproc --disable-everything \
    --enable-decoder=h264,aac --enable-parser=h264,aac --enable-demuxer=mov --enable-protocol=file \
    --enable-swscale --enable-swresample --extra-cflags=-O3 > "$work/build/ffmpeg.configure.log" 2>&1 \
    || { tail -30 "$work/build/ffmpeg.configure.log" >&2; exit 1; }
  emmake make -j"$JOBS" > "$work/build/ffmpeg.build.log" 2>&1 \
    || { tail -30 "$work/build/ffmpeg.build.log" >&2; exit 1; }
  make install > /dev/null 2>&1
}

build_imgui() {
  # The source package has no build system of its own: the core and the SDL2/OpenGL3 backends,
  # built against the SDL2 above, with the GLES3 loader of the browser.
  local src
  src=$(srcdir imgui)
  mkdir -p "$work/build/imgui"
  cat > "$work/build/imgui/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.13)
project(imgui CXX)
find_package(SDL2 CONFIG REQUIRED)
add_library(imgui STATIC $src/imgui.cpp $src/imgui_draw.cpp $src/imgui_tables.cpp $src/imgui_widgets.cpp
  $src/backends/imgui_impl_sdl.cpp $src/backends/imgui_impl_opengl3.cpp)
target_include_directories(imgui PUBLIC $src $src/backends)
target_compile_definitions(imgui PRIVATE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(imgui PRIVATE SDL2::SDL2-static)
install(TARGETS imgui ARCHIVE DESTINATION lib)
install(FILES $src/imgui.h $src/imconfig.h $src/imgui_internal.h $src/imstb_rectpack.h
  $src/imstb_textedit.h $src/imstb_truetype.h DESTINATION include/imgui)
install(FILES $src/backends/imgui_impl_sdl.h $src/backends/imgui_impl_opengl3.h DESTINATION include/imgui/backends)
EOF
  cmake_build imgui "$work/build/imgui" -DSDL2_DIR="$stage/lib/cmake/SDL2"
}

log "building into $prefix (JOBS=$JOBS; logs in $work/build)"
fetch_sources
build_sdl2
build_mixer
build_bullet
build_recast
build_ffmpeg
build_imgui
cp "$work/src/versions.txt" "$stage/versions.txt"
touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
rm -rf "$work"
log "done: $prefix"
echo "$prefix"
