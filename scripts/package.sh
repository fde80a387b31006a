#!/usr/bin/env bash
# Builds the Debian binary package of ze4k (release build, in build/package) and checks
# it: the desktop entry with desktop-file-validate, the AppStream file with appstreamcli,
# the package with lintian. Any error stops the script with a non-zero exit status.
# The last line of output is the path of the .deb:
#
#   scripts/package.sh
#   ...
#   /work/main/build/package/ze4k_1.2_amd64.deb
#
# Install it with: sudo apt-get install ./build/package/ze4k_1.2_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/package

scripts/install-deps.sh --package

# Debian's compiler and linker flags (hardening included), as a package build uses them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# The changelog's date: that of the last commit, so that the same sources give the same
# package.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZE4K_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only what the package holds; the benchmarks stay out.
cmake --build "$build" -j2 --target ze4k ze4k-cli ze4k-radio-sim ze4k_manpages ze4k_changelog

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb=$build/ze4k_${version}_${arch}.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }

# The files as installed, for the checks below.
staged=$build/staged
rm -rf "$staged"
dpkg-deb -x "$deb" "$staged"

echo "Checking the desktop entry, the AppStream file and the package"
desktop-file-validate "$staged"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$staged"/usr/share/metainfo/*.metainfo.xml >/dev/null \
  || appstreamcli validate --no-net "$staged"/usr/share/metainfo/*.metainfo.xml
newest=$(grep -o '<release version="[^"]*"' "$staged"/usr/share/metainfo/*.metainfo.xml | head -n 1 | cut -d'"' -f2)
if [ "$newest" != "$version" ]; then
  echo "package.sh: the newest release in the AppStream file is '$newest', the package is $version;" \
    "add a <release> for $version to packaging/org.ze4k.programmer.metainfo.xml" >&2
  exit 1
fi
packaged=$("$staged"/usr/bin/ze4k-cli --version)
if [ "$packaged" != "ze4k-cli $version" ]; then
  echo "package.sh: ze4k-cli --version says '$packaged', the package is $version" >&2
  exit 1
fi
# Errors fail the script; warnings are shown.
lintian --fail-on error "$deb" >&2

dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/\1:/p'
echo "$deb"
