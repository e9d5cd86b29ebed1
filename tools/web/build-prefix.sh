#!/usr/bin/env bash
# Builds zlib, libpng and pugixml for WebAssembly from Debian's own source packages, and copies the
# header-only nlohmann-json and CLI11 beside them, into a prefix that is kept between runs outside
# the clone. Emscripten's ports would download their sources, which cannot work offline; Debian's
# sources come from the configured mirror, checked against its signed index, with Debian's patches
# applied. The prefix is named after what it was built from (this script, the toolchain, the source
# versions), so it is built once per change of any of them; earlier ones are removed.
# Usage: tools/web/build-prefix.sh   (prints the prefix's folder as its last line)
set -euo pipefail

cache="${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web}"
mkdir -p "$cache"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# A private apt state that serves only the main pocket's sources: the machine's own lists stay as
# they are, and the security pocket (whose sources the mirror may not serve) is not asked.
. /etc/os-release
codename="${VERSION_CODENAME:?no codename in /etc/os-release}"
mirror="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk -v c="$codename" '$2 == c { print $1; exit }')"
[ -n "$mirror" ] || { echo "build-prefix: no $codename mirror configured for apt" >&2; exit 1; }
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
echo "deb-src $mirror $codename main" >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o APT::Sandbox::User=root)
sources=(zlib libpng1.6 pugixml)

versions() {
    local s
    for s in "${sources[@]}"; do
        apt-cache "${apt_opts[@]}" showsrc "$s" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
    done
}
have="$(versions || true)"
if [ "$(echo "$have" | grep -c .)" -ne "${#sources[@]}" ]; then
    apt-get "${apt_opts[@]}" -q update >/dev/null
    have="$(versions)"
fi

key="$( { cat "$0"; emcc --version | head -1; echo "$have"; } | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "build-prefix: building zlib, libpng and pugixml for WebAssembly into $prefix" >&2
work="$cache/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
(
    cd "$work"
    apt-get "${apt_opts[@]}" -q source --download-only "${sources[@]}" >/dev/null
    for dsc in *.dsc; do
        dpkg-source -q -x "$dsc" >/dev/null 2>&1
    done
) >&2
jobs="${VELMORA_JOBS:-$(nproc)}"
flags="-O2 -msimd128 -msse2"

# zlib: its CMake build wants a file the Debian tarball lacks; its configure script works.
(
    cd "$work"/zlib-*/
    CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix"
    emmake make -j"$jobs" libz.a
    emmake make install
) >&2

# libpng: CMake, static only, against the zlib above; no tools, no tests.
(
    cd "$work"/libpng1.6-*/
    emcmake cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
    cmake --build build -j"$jobs"
    cmake --install build
) >&2

# pugixml: CMake, static.
(
    cd "$work"/pugixml-*/
    emcmake cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags -fexceptions" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
    cmake --build build -j"$jobs"
    cmake --install build
) >&2

# nlohmann-json and CLI11: header-only. Debian's CMake configs for them name /usr/include, which
# would pull the machine's C library headers into the WebAssembly build, so headers and configs
# are copied into the prefix with that path replaced.
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/CLI "$prefix/include/"
for pkg in nlohmann_json CLI11; do
    src="$(dirname "$(find /usr/lib /usr/share -name "${pkg}Config.cmake" -print -quit)")"
    [ -d "$src" ] || { echo "build-prefix: no CMake config for $pkg" >&2; exit 1; }
    mkdir -p "$prefix/share/cmake/$pkg"
    for f in "$src"/*.cmake; do
        sed -e "s|/usr/include|$prefix/include|g" -e "s|\"/usr\"|\"$prefix\"|g" "$f" >"$prefix/share/cmake/$pkg/$(basename "$f")"
    done
done

touch "$prefix/.complete"
# Earlier prefixes (another toolchain or source version) are of no more use.
find "$cache" -maxdepth 1 -name 'prefix-*' ! -path "$prefix" -exec rm -rf {} +
rm -rf "$work"
echo "$prefix"
