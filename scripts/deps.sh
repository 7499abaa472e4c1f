# Installs the Debian packages a command needs; sourced by scripts/play and scripts/test.
# Usage: qv_need_packages pkg...
qv_need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Some Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
        apt-get update && apt-get install -y --no-install-recommends "${missing[@]}" || exit 1
    fi
}

# What building and running the game needs. The chart module's build files look for Qt's OpenGL
# ones, which its package does not pull in.
QV_BUILD_PACKAGES=(g++ cmake make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
                   libgl-dev fonts-dejavu-core fonts-liberation2 libqt6svg6)
# What the tests need on top: test and benchmark libraries, a virtual X server with and without
# a window manager, screenshot and click tools, clang for the fuzzer, the desktop-file checkers
# and the Debian package tools.
QV_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool
                  imagemagick x11-utils clang libclang-rt-14-dev desktop-file-utils appstream
                  dpkg-dev file)

qv_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    [ "$n" -gt 4 ] && n=4
    echo "$n"
}
