#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, test and run.
# Idempotent: packages already present are left alone, and nothing is
# downloaded when everything is installed.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache mold pkg-config python3
  # the sanitized test build is compiled with Clang, with its shared sanitizer runtime
  clang libclang-rt-14-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # validating the CxF3 files the engine writes against the tests' schema
  libxml2-utils
  # Qt 5.15 for the three programs
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libqt5opengl5-dev
  # the profiling program's translations: lrelease, and Qt's own .qm files for its bundle
  qttools5-dev-tools qttranslations5-l10n
  # the companion applications' ".icns" icons in the profiling program's launcher strip
  qt5-image-formats-plugins
  # the gamut viewer's fixed-function OpenGL scene: GLU quadrics
  libglu1-mesa-dev
  # the serial handheld instrument; the tray's notifications (tests run a private session bus)
  libqt5serialport5-dev dbus-daemon
  # libraries the suite and its stand-ins build on
  liblcms2-dev libsqlite3-dev libtiff-dev zlib1g-dev
  # the engine's builds share their work among threads through oneTBB
  libtbb-dev
  # the engine's printer finder asks CUPS for the printers
  libcups2-dev
  # monitor adjustment over DDC/CI of real monitors
  libddcutil-dev libddcutil4
  # the profiling program's usage events (HTTP posts)
  libcurl4-openssl-dev
  # the profiling program's spectral curve plot
  libqwt-qt5-dev
  # video-card gamma ramps of X11 screens (RandR), on Qt's own X connection
  libxcb-randr0-dev libqt5x11extras5-dev
  # running the programs without a desktop (make run on a headless machine, screenshots)
  xvfb xauth
  # a window manager on the virtual display, for the main window's place from start to start
  openbox
  # printed reports: reading test PDFs back, and metric stand-ins for Arial and Arial Narrow
  poppler-utils fonts-liberation
  # printed charts: rendering the PostScript pages of CMYK charts back in tests
  ghostscript
  # the scanning table's instruction movies: played through Qt Multimedia over
  # GStreamer (MP4 demuxer, MPEG-4 decoder), encoded at build time by gst-launch
  qtmultimedia5-dev libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-libav gstreamer1.0-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
