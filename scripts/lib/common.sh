# Shared by scripts/run and scripts/test: the packages the build needs, installed when missing.

set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 4)"

q27_packages=(
    build-essential cmake ninja-build pkg-config
    juce-modules-source
    libgtest-dev googletest libbenchmark-dev
    fonts-dejavu-core fonts-dejavu-extra
    # The display tests: real windows on a virtual X server, driven through its test extension
    libx11-dev libxtst-dev xvfb xauth
    # Only the peer benchmark loads these, when it runs; the build does not need them
    zam-plugins lsp-plugins-lv2
)

missing_packages() {
    local missing=()
    for package in "${q27_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    echo "${missing[@]:-}"
}

ensure_packages() {
    local missing
    missing="$(missing_packages)"
    [ -z "$missing" ] && return 0

    echo "Installing: $missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    local build_dir="$1"
    shift
    cmake -S "$repo_root" -B "$build_dir" -G Ninja "$@"
    cmake --build "$build_dir" --parallel "$jobs"
}
