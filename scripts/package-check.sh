#!/usr/bin/env bash
# Builds the .deb with CPack (the default preset into build/, then the deb
# package preset), installs it with apt-get as a user would, validates the
# installed desktop entry and metainfo, checks that no installed file holds
# the source or build folder's path, and starts the installed program
# under Xvfb with openbox (tests/install/installed_program.py): its windows
# appear, and closing them ends it with exit code 0. Removes the package
# again unless it was installed before.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build

scripts/setup.sh
app_id=$(python3 -c 'import sys; sys.path.insert(0, "tests/e2e"); from project import APP_ID; print(APP_ID)')
version=$(python3 -c 'import sys; sys.path.insert(0, "tests/e2e"); from project import VERSION; print(VERSION)')
scripts/build.sh default >/dev/null
rm -f "$dir"/quillo_*.deb
cpack --preset deb >/dev/null
debs=("$dir"/quillo_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $dir" >&2; exit 1; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
was_installed=0
dpkg-query -W -f='${Status}' quillo 2>/dev/null | grep -q 'install ok installed' && was_installed=1
cleanup() { [ "$was_installed" = 1 ] || $sudo dpkg --remove quillo >/dev/null 2>&1 || true; }
trap cleanup EXIT

echo "package-check: $deb"
dpkg-deb --field "$deb" Depends
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall "./$deb" >/dev/null

# Nothing installed names the folders the package was built in or from.
source_dir=$(pwd -P)
build_dir=$(cd "$dir" && pwd -P)
leaks=$(dpkg -L quillo | while read -r file; do
  [ -f "$file" ] && grep -lF -e "$source_dir" -e "$build_dir" "$file"; done || true)
[ -z "$leaks" ] || { echo "installed files hold the build's paths:" $leaks >&2; exit 1; }

desktop-file-validate "/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null
[ "$(man -w quillo)" = /usr/share/man/man1/quillo.1.gz ] || { echo "man quillo finds no page" >&2; exit 1; }
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY quillo --version)" = "quillo $version" ] || { echo "quillo --version" >&2; exit 1; }
# Where GNOME Shell, the session bus and KRunner look for the search provider.
for file in "/usr/share/gnome-shell/search-providers/$app_id.search-provider.ini" \
            "/usr/share/dbus-1/services/$app_id.SearchProvider.service" \
            "/usr/share/krunner/dbusplugins/$app_id.desktop"; do
  [ -f "$file" ] || { echo "the package has no $file" >&2; exit 1; }
done
grep -qx "Exec=/usr/bin/quillo --search-provider" "/usr/share/dbus-1/services/$app_id.SearchProvider.service" \
  || { echo "the bus service does not start /usr/bin/quillo --search-provider" >&2; exit 1; }

python3 tests/install/installed_program.py /usr/bin/quillo "/usr/share/applications/$app_id.desktop"
