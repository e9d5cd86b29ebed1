# Sourced by the run scripts: installs the Debian packages a build needs when they are missing.
# Usage: ensure_packages PKG...
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            echo "(not root: using sudo)"
            sudo="sudo"
        else
            echo "Not root and no sudo: please install as root: apt-get install -y ${missing[*]}" >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and testing the app needs.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libpng-dev zlib1g-dev libpugixml-dev nlohmann-json3-dev libcli11-dev
                libgtest-dev libbenchmark-dev libmpg123-dev libsdl2-dev libsdl2-mixer-dev libpixman-1-dev)
# What building and checking the Debian package needs besides (dpkg-shlibdeps and file read the
# linked libraries; desktop-file-validate checks the menu entry, lintian the package; help2man makes
# the manual page from --help).
PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils lintian help2man)

# What the asset generator (tools/assetgen) needs: cairo and pango for the pictures, the Noto fonts,
# espeak-ng, sox and lame for the sounds, Pillow to scale an override for its other size. Contact sheets need imagemagick besides.
ASSETGEN_PACKAGES=(python3-cairo python3-gi python3-gi-cairo gir1.2-pango-1.0 fonts-noto-core espeak-ng sox
                   libsox-fmt-mp3 lame python3-pil)

# What the web page needs besides (tools/run-web.sh): Emscripten to build it, dpkg-dev to unpack the
# Debian sources of the libraries it builds for WebAssembly, Chromium to test it in.
WEB_PACKAGES=(emscripten dpkg-dev cmake ninja-build pkg-config nlohmann-json3-dev libcli11-dev chromium)

# Node.js and npm, for Emscripten and the browser test. A Node.js installed from elsewhere (which
# brings its own npm) is used as it is: Debian's npm package would conflict with it.
ensure_node() {
    if ! command -v node >/dev/null 2>&1; then
        ensure_packages nodejs npm
    elif ! command -v npm >/dev/null 2>&1; then
        ensure_packages npm
    fi
}

# What building and running the fuzz targets needs (clang and its libFuzzer and sanitizer runtimes).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Configures and builds into $1 with extra CMake arguments.
build_into() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
