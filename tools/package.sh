#!/usr/bin/env bash
# Builds the Debian package of the programs (run by build.sh package, which
# installs what it needs): the programs alone, with Debian's hardening flags,
# in build-package/; then CPack's DEB generator and lintian. The package is
# left in the top folder as orvanto_VERSION_ARCH.deb, with a copy in build/;
# lintian's errors fail the run, its other tags (pedantic ones too) are
# printed and counted.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${ORV_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF "${launcher[@]}" \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j"$jobs"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB)
debs=(build-package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package.sh: CPack made no single package" >&2; exit 1; }
deb=$(basename "${debs[0]}")
mv -f "${debs[0]}" "$deb"
# A copy beside the other build's output too, for scripts that look for the
# package there; an older version's copy goes first.
mkdir -p build
rm -f build/orvanto_*.deb
cp -f "$deb" build/
# At the pedantic level, with the info tags: every tag is printed and counted
# at the end, and only errors fail the run.
echo "Checking $deb with lintian --pedantic --display-info (errors fail the build):"
status=0
said=$(lintian --pedantic --display-info --fail-on error --info "$deb") || status=$?
if [ -n "$said" ]; then printf '%s\n' "$said"; fi
tags=$(printf '%s\n' "$said" | sed -n 's/^\([EWIPX]\): [^ ]* \([^ ]*\).*/\1 \2/p' | sort | uniq -c)
if [ -n "$tags" ]; then
  echo "lintian's tags (count, level E/W/I/P, tag):"
  printf '%s\n' "$tags"
else
  echo "lintian lists no tags, pedantic ones included."
fi
[ "$status" -eq 0 ] || { echo "package.sh: lintian found errors in $deb" >&2; exit "$status"; }
echo "Made $deb"
