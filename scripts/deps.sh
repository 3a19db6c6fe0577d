# Sourced by run.sh and test.sh: installs the Debian packages that a step
# needs, only when some are missing, so a prepared machine starts at once.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # A package named for another architecture (wine32:i386) is only in the
    # lists once dpkg takes that architecture, so add it before the update.
    local arch
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*://p' | sort -u); do
        [ "$arch" = "$(dpkg --print-architecture)" ] || dpkg --print-foreign-architectures | grep -qx "$arch" ||
            $sudo dpkg --add-architecture "$arch"
    done
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Generates the locales named (de_DE.UTF-8) that the system lacks.
ensure_locales() {
    local missing=() name
    for name in "$@"; do
        locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    ensure_packages locales
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    for name in "${missing[@]}"; do
        grep -q "^$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    done
    $sudo locale-gen >/dev/null
}

# What the program needs to build, to draw its text, and to show its window
# on a Wayland display (Qt's Wayland plugin is a package of its own).
BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev libxcb1-dev fontconfig fonts-dejavu-core qt6-wayland)
# What a virtual display, clicking and screenshots need.
DISPLAY_PACKAGES=(xvfb xdotool xclip x11-utils libx11-dev imagemagick jwm)
# Test frameworks, benchmarks, the compiler of the sanitizer and fuzz stages,
# a second window manager and one that announces no frames, monitors of
# their own on a virtual display (xrandr), a Wayland
# compositor that runs without a screen, a screen reader's view of the
# program, colour schemes that Qt follows (qt6ct's platform theme), and
# Qt's translations, whose words the program shows in German.
# The compiler and its sanitizer runtime are named by one version,
# so a machine whose default clang is another still links the fuzzers.
# CMakePresets.json names the same compiler (clang++-14).
CLANG_VERSION=14
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev libxdamage-dev "clang-$CLANG_VERSION"
    "libclang-rt-$CLANG_VERSION-dev" valgrind openbox twm x11-xserver-utils weston python3-pyatspi at-spi2-core
    dbus-daemon qt6ct qt6-translations-l10n)
# The Linux benchmarks: a profiler, and every image plugin of Debian's Qt
# (SVG's with its library, as most desktops have it), so that start-up is
# measured where loading them would cost most.
BENCH_PACKAGES=(valgrind libbenchmark-dev libxdamage-dev qt6-image-formats-plugins qt6-image-formats-plugin-pdf
    libqt6svg6)
# The Windows programs: cross-compilers, the resource compiler, what reads
# the executables back, and GoogleTest's sources, which the Windows builds
# compile for their tests.
WINDOWS_PACKAGES=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 icoutils
    googletest)
# Running them: Wine and the preloader its 64-bit loader needs to start
# reliably, the fonts it finds no other way, and what reads an
# executable's headers (objdump); and a German locale (WINE_LOCALES) to
# run one in. The 32-bit program needs Wine's 32-bit
# half, and qemu-i386 to run it where the kernel runs no 32-bit code.
WINE_PACKAGES=(wine64 wine64-preloader fonts-wine binutils wine32:i386 wine32-preloader:i386 qemu-user)
WINE_LOCALES=(de_DE.UTF-8)
# The release: CPack's Debian package reads the program's libraries with
# dpkg-shlibdeps and file, lintian checks the package, Python packs the zips,
# wixl builds the installers and Python's olefile restamps them, osslsigncode
# and gpg sign, and the release test unpacks and reads it all back (msitools),
# checks the licences (reuse) and the desktop metadata (appstream,
# desktop-file-utils), and makes throwaway keys (openssl).
RELEASE_PACKAGES=(dpkg-dev file lintian python3 unzip wixl msitools python3-olefile osslsigncode gnupg
    reuse appstream desktop-file-utils openssl)

# Fonts for the scripts that Wine's own fonts lack, for the Wine prefix that
# the script screenshots are taken in: Devanagari, Thai, CJK and emoji (its
# Tahoma has Arabic and Hebrew). They must never be installed: the system's
# fallback fonts would change for the Linux program and the default prefix,
# and with them the screens that the other tests compare. So their packages
# are fetched and unpacked into a folder of their own.
SCRIPT_FONT_PACKAGES=(fonts-lohit-deva fonts-tlwg-garuda-ttf fonts-wqy-microhei fonts-symbola)
# Uniscribe falls back to these faces, as Windows names its fonts; each
# becomes the face of the same script among the fonts above.
SCRIPT_FONT_SUBSTITUTES=("Mangal=Lohit Devanagari" "Microsoft YaHei=WenQuanYi Micro Hei"
    "Microsoft YaHei UI=WenQuanYi Micro Hei" "Microsoft JhengHei=WenQuanYi Micro Hei" "SimSun=WenQuanYi Micro Hei"
    "PMingLiU=WenQuanYi Micro Hei" "MingLiU=WenQuanYi Micro Hei" "MS UI Gothic=WenQuanYi Micro Hei"
    "MS Gothic=WenQuanYi Micro Hei" "Meiryo=WenQuanYi Micro Hei" "Yu Gothic UI=WenQuanYi Micro Hei"
    "Gulim=WenQuanYi Micro Hei" "Malgun Gothic=WenQuanYi Micro Hei" "Segoe UI Symbol=Symbola"
    "Segoe UI Emoji=Symbola")

# Leaves the regular faces of SCRIPT_FONT_PACKAGES in the folder DIR, and
# the substitutes, one "Name=Face" a line, in DIR/substitutes; fetched once.
ensure_script_fonts() {
    local dir=$1
    local stamp="${SCRIPT_FONT_PACKAGES[*]} | ${SCRIPT_FONT_SUBSTITUTES[*]}"
    [ "$(cat "$dir/.packages" 2>/dev/null)" = "$stamp" ] && return 0
    echo "Fetching fonts for the script screenshots: ${SCRIPT_FONT_PACKAGES[*]}" >&2
    local work
    work=$(mktemp -d)
    # apt-get drops its privileges to _apt, which must be able to write here.
    chmod 755 "$work"
    (cd "$work" && apt-get download -qq "${SCRIPT_FONT_PACKAGES[@]}") ||
        { apt-get update -qq && (cd "$work" && apt-get download -qq "${SCRIPT_FONT_PACKAGES[@]}"); }
    local deb
    for deb in "$work"/*.deb; do
        dpkg-deb -x "$deb" "$work/root"
    done
    rm -rf "$dir"
    mkdir -p "$dir"
    find "$work/root" \( -name '*.ttf' -o -name '*.ttc' \) ! -name '*Bold*' ! -name '*Oblique*' -exec cp {} "$dir" \;
    printf '%s\n' "${SCRIPT_FONT_SUBSTITUTES[@]}" >"$dir/substitutes"
    rm -rf "$work"
    printf '%s\n' "$stamp" >"$dir/.packages"
}
