#!/usr/bin/env bash
# Builds the Debian package (a Release build in build-deb/) and checks it:
# the files it must hold, its control fields, stripped programs without a
# RUNPATH, lintian without errors, the desktop entry and the AppStream
# metadata valid, the manual pages rendering without warnings, and the
# packaged brevant-calc computing the Means example.
#
#   bash scripts/check-package.sh            # build and check
#   bash scripts/check-package.sh --install  # also apt install it, try it, remove it
#
# PACKAGE_JOBS sets the build's parallel jobs (default 2).
# The lintian warnings left on purpose are named in ACCEPTED_LINTIAN below.
set -euo pipefail
cd "$(dirname "$0")/.."

install_too=""
[[ ${1-} == --install ]] && install_too=1

bash scripts/deps.sh

started=$SECONDS
step() { printf '== %s (%ss)\n' "$1" "$((SECONDS - started))"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

step "Release build in build-deb/"
# Debian's own compiler and linker flags, with every hardening feature
# (stack protector, fortified functions, full RELRO, immediate binding) and
# without debug information, which the package would strip anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVANT_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-deb -j "${PACKAGE_JOBS:-2}"
rm -f build-deb/brevant_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
debs=(build-deb/brevant_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || { echo "FAIL: cpack made no build-deb/brevant_*.deb"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "brevant_${version}_${arch}.deb" ]] ||
    fail "package file $(basename "$deb"), expected brevant_${version}_${arch}.deb"
step "built $deb, $(du -k "$deb" | cut -f1) KiB"

step "contents"
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
must=(
    ./usr/bin/brevant ./usr/bin/brevant-calc
    ./usr/share/man/man1/brevant.1.gz ./usr/share/man/man1/brevant-calc.1.gz
    ./usr/share/bash-completion/completions/brevant-calc
    ./usr/share/zsh/vendor-completions/_brevant-calc
    ./usr/share/applications/brevant.desktop
    ./usr/share/metainfo/io.github.brevant.Brevant.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/brevant.svg
    ./usr/share/doc/brevant/copyright ./usr/share/doc/brevant/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256; do
    must+=("./usr/share/icons/hicolor/${size}x${size}/apps/brevant.png")
done
for path in "${must[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -v -e '/$' -e '^./usr/' <<<"$contents" && fail "the package holds files outside /usr"

step "control fields"
[[ $(dpkg-deb -f "$deb" Package) == brevant ]] || fail "Package is not brevant"
[[ $(dpkg-deb -f "$deb" Section) == science ]] || fail "Section is not science"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no Maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libcsv3; do
    [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] ||
        fail "Depends lacks $library: $depends"
done
echo "Depends: $depends"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
changelog_head=$(gzip -dc "$unpacked/usr/share/doc/brevant/changelog.Debian.gz" | head -1)
[[ $changelog_head == "brevant ($version) "* ]] ||
    fail "the changelog's last entry '$changelog_head' is not of version $version"

step "programs: stripped, no RUNPATH, working"
for program in brevant brevant-calc; do
    dynamic=$(readelf -d "$unpacked/usr/bin/$program")
    grep -qE 'RPATH|RUNPATH' <<<"$dynamic" && fail "$program has an RPATH or RUNPATH"
    readelf -S "$unpacked/usr/bin/$program" | grep -qE '\.(symtab|debug_info)' &&
        fail "$program is not stripped"
done
result=$("$unpacked/usr/bin/brevant-calc" means independent --m1 99.67 --sd1 13.872 --n1 12 \
         --m2 102.0 --sd2 13.995 --n2 14) || fail "the packaged brevant-calc fails"
[[ $result == $'df 24\nt -.425\np .6747' ]] || fail "the packaged brevant-calc computes '$result'"

step "lintian"
# Tags left on purpose:
#  - initial-upload-closes-no-bugs: the package is built from the project's
#    own tree, not uploaded to Debian, so its changelog closes no Debian bug.
ACCEPTED_LINTIAN=(initial-upload-closes-no-bugs)
lintian_output=$(lintian --tag-display-limit 0 --suppress-tags "$(IFS=,; echo "${ACCEPTED_LINTIAN[*]}")" "$deb" 2>&1) ||
    true
[[ -n $lintian_output ]] && echo "$lintian_output"
grep -q '^E: ' <<<"$lintian_output" && fail "lintian reports errors"
grep -q '^W: ' <<<"$lintian_output" && fail "lintian reports warnings not named in ACCEPTED_LINTIAN"

step "desktop entry and AppStream metadata"
desktop-file-validate "$unpacked/usr/share/applications/brevant.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/io.github.brevant.Brevant.metainfo.xml" ||
    fail "appstreamcli validate"

step "manual pages"
for page in brevant brevant-calc; do
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$unpacked/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man page $page warns: $warnings"
done

if [[ -n $install_too ]]; then
    step "apt install, try, remove"
    SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "./$deb" >/dev/null
    [[ $(brevant-calc --version) == *3.0* ]] || fail "installed brevant-calc --version"
    [[ $(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 20 brevant --version) == *3.0* ]] ||
        fail "installed brevant --version"
    MANWIDTH=80 man brevant-calc 2>/dev/null | grep -q 'brevant-calc' || fail "man brevant-calc"
    offered=$(bash -c 'source /usr/share/bash-completion/completions/brevant-calc
        COMP_WORDS=(brevant-calc me); COMP_CWORD=1; _brevant_calc; echo "${COMPREPLY[*]}"')
    [[ $offered == means ]] || fail "installed completion offers '$offered' for 'brevant-calc me'"
    $SUDO apt-get -o DPkg::Lock::Timeout=600 remove -y -qq brevant >/dev/null
fi

step "done"
if ((failures)); then
    echo "check-package: $failures failure(s)"
    exit 1
fi
echo "check-package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) passes every check"
