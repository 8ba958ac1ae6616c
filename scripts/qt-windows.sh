#!/usr/bin/env bash
# Qt 6.4.2 for 64-bit Windows, cross-built with MinGW-w64 from sources: the
# Qt the Windows build of the window and velkaron-cli stand on. Debian ships
# no Qt for MinGW, so it is made here once and kept in a cache outside the
# checkout, in a folder named by the Qt version and a key of everything that
# shapes the build (flags, toolchain, compiler, the host Qt); later runs, of
# this checkout or any other, find it there and build nothing.
#
#   qtbase       Debian's source package, the same version as the host tools
#                (qt6-base-dev-tools: moc, rcc, uic run on this machine), got
#                with apt-get source once a deb-src entry is added.
#   qtserialport, qtsvg, qtcharts
#                the tarballs in VELKARON_QT_SOURCES (default
#                ../shared/third-party/qt-6.4.2, relative to the checkout),
#                checked against their SHA-256 sums below. With internet
#                access the same sources are in the Qt project's download
#                archive: official_releases/qt/6.4/6.4.2/submodules/.
#
# Only what the program needs is built: Core, Gui (with the PDF writer),
# Widgets, Test, the Windows and offscreen platform plugins and the Windows
# style; no OpenGL, Vulkan, SQL, network, D-Bus, XML, print support, image
# plugins, ICU, examples or tests.
#
# The licence texts of Qt and of the libraries bundled in it are kept beside
# it in licenses/, for the Windows package.
#
# Environment: VELKARON_QT_CACHE (default /var/cache/velkaron), JOBS
# (default 2). A build that was stopped goes on where it stopped at the next
# run. Prints the folder of the finished Qt as its last line.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2
jobs=${JOBS:-2}

sources=${VELKARON_QT_SOURCES:-../shared/third-party/qt-$version}
case $sources in /*) ;; *) sources=$checkout/$sources ;; esac
cacheRoot=${VELKARON_QT_CACHE:-/var/cache/velkaron}

declare -A checksums=(
  [qtserialport]=5c09ddd21121198dad189af694803d43366cebd767138fc5ba4e30299a53dd9d
  [qtsvg]=2d3c09923e2aafb55e460b7a8342a7059642e22d5e8f206314cb3c38629ff4a7
  [qtcharts]=e3686c776025ca22f2a3a31d6940a06089502854a50c6d46648aa7cb05e0fa07
)
modules=(qtserialport qtsvg qtcharts)

# The smallest qtbase the program runs on. FreeType (bundled) is there for
# the offscreen platform plugin, which the widget tests use under wine.
# Direct2D stays on (the Windows platform plugin does not link without it in
# 6.4), but its own platform plugin is not built. The tablet events need
# wintab, whose sources Debian's tarball leaves out.
qtbaseFlags=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_icu=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
)
# Every module: no examples or tests. Charts: the window draws line series on
# value and logarithmic axes; the large chart kinds are left out.
moduleFlags=(-DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
declare -A extraFlags=(
  [qtcharts]="-DFEATURE_charts_bar_chart=OFF -DFEATURE_charts_pie_chart=OFF -DFEATURE_charts_boxplot_chart=OFF -DFEATURE_charts_candlestick_chart=OFF"
)

say() { echo "qt-windows: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

# --- What the build needs, installed when missing (as ./test does) ----------
packages=(cmake ninja-build dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix)
missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || fail "missing packages: ${missing[*]} (run as root to install them)"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The host tools and the target Qt must be one version.
hostVersion=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case $hostVersion in
  "$version"+*) ;;
  *) fail "the host tools are Qt $hostVersion, not $version: the Windows build needs qt6-base-dev-tools $version" ;;
esac

toolchainSource=$checkout/cmake/mingw-w64-x86_64-shared.cmake
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
key=$(
  {
    echo "$hostVersion" "$compiler"
    printf '%s\n' "${qtbaseFlags[@]}" "${moduleFlags[@]}"
    for m in "${modules[@]}"; do echo "$m ${checksums[$m]} ${extraFlags[$m]:-}"; done
    cat "$toolchainSource"
  } | sha256sum | cut -c1-12
)
prefix=$cacheRoot/qt-$version-mingw-$key
work=$prefix.work

if [ -f "$prefix/.complete" ] && [ -d "$prefix/licenses" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cacheRoot" 2>/dev/null || fail "cannot make $cacheRoot: set VELKARON_QT_CACHE to a folder of yours, or run as root"
[ -w "$cacheRoot" ] || fail "$cacheRoot is not writable: set VELKARON_QT_CACHE to a folder of yours, or run as root"
# One build of one key at a time: a second run waits for the first and then
# finds its Qt.
exec 9>"$prefix.lock"
if ! flock -n 9; then
  say "another run is building $prefix; waiting for it"
  flock 9
fi
if [ -f "$prefix/.complete" ] && [ -d "$prefix/licenses" ]; then
  echo "$prefix"
  exit 0
fi

started=$SECONDS
mkdir -p "$work/logs"

# Runs a step with its output in a log; on failure shows the log's end.
logged() {
  local log=$work/logs/$1.log
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 60 "$log" >&2
    fail "failed: $* (the whole log: $log)"
  fi
}

# Copies a module's licence texts (and those of the libraries bundled in it)
# into the prefix.
keepLicences() {
  local source=$1 into=$prefix/licenses/$2 file
  mkdir -p "$into"
  cp "$source"/LICENSES/* "$into"/
  for file in "$source"/src/3rdparty/*/{LICENSE,LICENSE.txt,LICENSE.md,LICENCE,COPYING} "$source"/src/3rdparty/freetype/docs/FTL.TXT; do
    [ -f "$file" ] || continue
    local library=${file#"$source"/src/3rdparty/}
    cp "$file" "$into/${library%%/*}-${file##*/}"
  done
}

# Debian's source package of qtbase into $1/qtbase (adding the archive's
# source entry when apt does not list it yet).
fetchQtbase() {
  if ! apt-get source --print-uris "qt6-base=$hostVersion" 2>/dev/null | grep -q "\.dsc'"; then
    [ "$(id -u)" -eq 0 ] || fail "apt-get source cannot find qt6-base $hostVersion: add a deb-src entry for bookworm (run as root to have it added)"
    local uri
    uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    cat >/etc/apt/sources.list.d/velkaron-qt-sources.sources <<EOF
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
  fi
  # apt checks the package's own checksums against the signed index.
  (cd "$1" && logged sources apt-get source -q --download-only -o APT::Sandbox::User=root "qt6-base=$hostVersion")
  (cd "$1" && logged sources dpkg-source -x qt6-base_*.dsc qtbase)
  rm -f "$1"/qt6-base_*
}

# --- Sources ----------------------------------------------------------------
for m in "${modules[@]}"; do
  tarball=$sources/$m-everywhere-src-$version.tar.xz
  [ -f "$tarball" ] || fail "$tarball is missing: set VELKARON_QT_SOURCES to the folder of the Qt $version module tarballs"
  echo "${checksums[$m]}  $tarball" | sha256sum --quiet -c - >&2 || fail "$tarball does not have the expected SHA-256 sum"
done

# A Qt built before its licences were kept beside it gets them now.
if [ -f "$prefix/.complete" ]; then
  mkdir -p "$work/licences"
  fetchQtbase "$work/licences"
  keepLicences "$work/licences/qtbase" qtbase
  for m in "${modules[@]}"; do
    mkdir -p "$work/licences/$m"
    tar -xJf "$sources/$m-everywhere-src-$version.tar.xz" -C "$work/licences/$m" --strip-components=1 --wildcards '*/LICENSES/*'
    keepLicences "$work/licences/$m" "$m"
  done
  rm -rf "$work"
  echo "$prefix"
  exit 0
fi
say "building Qt $version for Windows into $prefix (logs in $work/logs)"

if [ ! -f "$work/src/.qtbase" ]; then
  rm -rf "$work/src" && mkdir -p "$work/src"
  fetchQtbase "$work/src"
  touch "$work/src/.qtbase"
fi
for m in "${modules[@]}"; do
  if [ ! -f "$work/src/.$m" ]; then
    rm -rf "${work:?}/src/$m" && mkdir -p "$work/src/$m"
    tar -xJf "$sources/$m-everywhere-src-$version.tar.xz" -C "$work/src/$m" --strip-components=1
    touch "$work/src/.$m"
  fi
done

# --- qtbase -----------------------------------------------------------------
# Programs built against this Qt load the toolchain through Qt's own
# toolchain file, which names this copy: it stays while the Qt stays.
mkdir -p "$prefix"
cp "$toolchainSource" "$prefix/mingw-w64-x86_64.cmake"
if [ ! -f "$work/qtbase/.installed" ]; then
  if [ ! -f "$work/qtbase/build.ninja" ]; then
    logged qtbase cmake -S "$work/src/qtbase" -B "$work/qtbase" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${qtbaseFlags[@]}"
  fi
  logged qtbase cmake --build "$work/qtbase" -j"$jobs"
  logged qtbase cmake --install "$work/qtbase"
  touch "$work/qtbase/.installed"
  say "qtbase built in $((SECONDS - started)) s"
fi

# --- The modules, with the Qt just installed ---------------------------------
for m in "${modules[@]}"; do
  [ -f "$work/$m/.installed" ] && continue
  moduleStarted=$SECONDS
  read -r -a extra <<<"${extraFlags[$m]:-}"
  if [ ! -f "$work/$m/build.ninja" ]; then
    logged "$m" "$prefix/bin/qt-cmake" -S "$work/src/$m" -B "$work/$m" -G Ninja "${moduleFlags[@]}" "${extra[@]}"
  fi
  logged "$m" cmake --build "$work/$m" -j"$jobs"
  logged "$m" cmake --install "$work/$m"
  touch "$work/$m/.installed"
  say "$m built in $((SECONDS - moduleStarted)) s"
done

keepLicences "$work/src/qtbase" qtbase
for m in "${modules[@]}"; do keepLicences "$work/src/$m" "$m"; done
touch "$prefix/.complete"
rm -rf "$work"
say "Qt $version for Windows built in $((SECONDS - started)) s: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
