# Installs the Debian packages a command needs and picks the build's job count; sourced by
# scripts/play and scripts/test.

# apt-get's and dpkg's full output goes to this file; the screen gets one line per package.
QV_APT_LOG=build/apt.log

# Runs apt-get quietly. Returns apt-get's status.
qv_apt_get() {
    apt-get -q -y -o Dpkg::Use-Pty=0 "$@" 2>&1 | tee -a "$QV_APT_LOG" |
        sed -un 's/^Setting up \([^ ]*\) .*/  installed \1/p'
    return "${PIPESTATUS[0]}"
}

# Usage: qv_need_packages pkg...
qv_need_packages() {
    local missing=()
    local pkg installed
    # One query answers for every package; one not known to dpkg at all is simply not listed.
    installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
        awk '/ install ok installed$/ {print $1}' || true)
    for pkg in "$@"; do
        if ! grep -qxF "${pkg%%:*}" <<<"$installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local install="apt-get install -y --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Some Debian packages are missing: ${missing[*]}" >&2
        echo "As root, install them with: apt-get update && $install" >&2
        if command -v sudo >/dev/null; then
            echo "or with sudo: sudo apt-get update && sudo $install" >&2
        fi
        return 1
    fi
    mkdir -p "$(dirname "$QV_APT_LOG")"
    : >"$QV_APT_LOG"
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Where the package lists are missing or stale, the first try fails and they are fetched.
    if qv_apt_get install --no-install-recommends "${missing[@]}"; then
        return 0
    fi
    echo "  updating the package lists"
    if qv_apt_get update && qv_apt_get install --no-install-recommends "${missing[@]}"; then
        return 0
    fi
    tail -n 15 "$QV_APT_LOG" >&2
    echo "apt-get failed; its whole output is in $QV_APT_LOG" >&2
    return 1
}

# What building and running the game needs. The chart module's build files look for Qt's OpenGL
# ones, which its package does not pull in.
QV_BUILD_PACKAGES=(g++ cmake make qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
                   libgl-dev fonts-dejavu-core fonts-liberation2 libqt6svg6)
# What the tests need on top: test and benchmark libraries, a virtual X server with and without
# a window manager, screenshot and click tools, clang for the fuzzer, the desktop-file checkers,
# the Debian package tools and checker, and man to render the manual pages.
QV_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool
                  imagemagick x11-utils clang libclang-rt-14-dev desktop-file-utils appstream
                  dpkg-dev file lintian man-db)
# What scripts/screenshots needs: the virtual X server and its tools, as the tests have them,
# and a lossless squeeze of the pictures.
QV_PICTURE_PACKAGES=(xvfb xauth openbox xdotool imagemagick x11-utils python3 optipng)

# Parallel jobs for builds and test runs: one per processor, or QV_JOBS.
qv_jobs() {
    if [ -n "${QV_JOBS:-}" ]; then
        echo "$QV_JOBS"
        return
    fi
    nproc 2>/dev/null || echo 2
}
