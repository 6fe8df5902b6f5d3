#!/usr/bin/env bash
# Builds the decoders that the picture and sound fuzz targets feed (libspng,
# libogg, libvorbis) from Debian's source packages of the very versions
# installed, with the fuzz build's coverage and sanitizers (the two Xiph
# libraries without the undefined-behaviour checks, see below), so that
# libFuzzer sees the decoders' own branches and the sanitizers their memory.
# Only the fuzz build uses them (scripts/fuzz-resources.sh); the game and its
# suite keep the system's libraries.
# The sources come from Debian's archive through apt-get source with a source
# list of this script's own (the machine's apt lists name no source packages
# and are left as they are); Debian's patches are applied as in the package.
# Each library is built as Debian builds it (libspng without its processor-
# specific code paths), as a shared library of the same name, into PREFIX.
# Usage: scripts/fuzz-libraries.sh PREFIX
set -euo pipefail
prefix=${1:?usage: fuzz-libraries.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work=$prefix/work
flags="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# libogg and libvorbis read bits by shifting into the sign bit and offset a
# null buffer by zero (bitwise.c oggpack_read, framing.c ogg_sync_pageseek):
# undefined by the letter, harmless in practice and meant, and each stops a run
# at its first input. The two Xiph libraries get coverage and AddressSanitizer
# without the undefined-behaviour checks; libspng and our code keep them.
xiph_flags="-g -O1 -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
# The libraries find each other in the prefix when loaded, not the system's copies.
link="-Wl,-rpath,$prefix/lib"

# Source package and version of an installed binary package, e.g. "libspng 0.7.3-3".
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }
spng=$(source_of libspng0) ogg=$(source_of libogg0) vorbis=$(source_of libvorbis0a)
# Built once for these versions and flags.
stamp="$prefix/built"
built="$spng, $ogg, $vorbis; $flags; $xiph_flags"
[ "$(cat "$stamp" 2>/dev/null)" = "$built" ] && exit 0

# Tools to unpack and build a source package.
for tool in dpkg-source:dpkg-dev make:make clang:clang; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}" >/dev/null
  fi
done

# apt with a source list of its own, kept below the prefix.
apt=$work/apt
mkdir -p "$apt/etc/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat >"$apt/etc/sources.list.d/debian-sources.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/etc/sources.list.d"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update
rm -rf "$work/src"
mkdir -p "$work/src"
cd "$work/src"
for package in "$spng" "$ogg" "$vorbis"; do
  apt-get "${apt_options[@]}" -qq source --download-only "${package% *}=${package#* }" >/dev/null
done
# apt checked the files against the archive's signed index; dpkg-source's own
# look for the uploader's key in a keyring the machine lacks is left out.
for dsc in *.dsc; do dpkg-source -q --no-check -x "$dsc" >/dev/null; done

# libspng: one C file; Debian builds it with Meson, without its processor-
# specific paths, as libspng.so.0.
cd "$work/src"/libspng-*/
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
# shellcheck disable=SC2086
clang $flags -std=c99 -fPIC -DSPNG_DISABLE_OPT -shared -Wl,-soname,libspng.so.0 $link \
  -o "$prefix/lib/libspng.so.0" spng/spng.c -lz -lm
ln -sf libspng.so.0 "$prefix/lib/libspng.so"
cp spng/spng.h "$prefix/include/"
version=${spng#* }
cat >"$prefix/lib/pkgconfig/spng.pc" <<EOF
prefix=$prefix
Name: spng
Description: PNG decoding and encoding library (built for fuzzing)
Version: ${version%%-*}
Libs: -L\${prefix}/lib -lspng
Cflags: -I\${prefix}/include
EOF

# libogg, then libvorbis against it: their own configure scripts, as Debian.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
for library in libogg libvorbis; do
  cd "$work/src"/$library-*/
  CC=clang CFLAGS="$xiph_flags" LDFLAGS="$xiph_flags $link" ./configure -q --prefix="$prefix" --disable-static >/dev/null
  make -s -j "${FUZZ_JOBS:-4}" >/dev/null
  make -s install >/dev/null
done
echo "$built" >"$stamp"
