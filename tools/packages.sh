# shellcheck shell=bash
# What the project needs from Debian 12, and how its scripts install it. Source this file.

# shellcheck disable=SC2034
build_packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libgl1-mesa-dri
    libglm-dev libfmt-dev libutf8proc-dev nlohmann-json3-dev libcli11-dev
    fonts-lato fonts-vollkorn
)

# Installs those of the given packages that are missing. Where there is no apt it can only name them; where
# there is neither root nor sudo, or sudo refuses or the install fails, it names them and the command to
# install them, and fails.
install_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system. If anything fails, install its equivalents of: $*" >&2
        return
    fi

    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local as_root=() asking="An administrator can install them with: apt-get install ${missing[*]}"
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Missing ${missing[*]}, which only root can install, and there is no sudo here." >&2
            echo "$asking" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    # Where sudo refuses this user, or the install fails, the command is named as where there is no sudo.
    if ! "${as_root[@]}" apt-get update >&2 ||
        ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
        echo "Could not install ${missing[*]}." >&2
        ((EUID == 0)) || echo "$asking" >&2
        return 1
    fi
}
