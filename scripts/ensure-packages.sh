#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the host need, when
# any is missing. Sourced by run.sh and test.sh.

norva_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    libsqlite3-dev libsodium-dev
    postgresql-15 libpq-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils xvfb xauth fonts-dejavu-core fonts-liberation2
)

norva_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${norva_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
