#!/usr/bin/env bash
# check_package.sh BUILD_DIR: installs the build tree into a scratch prefix and
# packs it with `cpack -G DEB`, then checks what a desktop, a software centre,
# man, lintian and dpkg will see, and that the packaged game opens its window
# and ends with status 0 on Break. Then builds the package twice more from the
# sources, in two small trees at different paths, and compares the bytes.
# Leaves nothing behind.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
# dpkg-buildpackage builds with this umask too; the ar headers of a .deb keep it.
umask 022
# cmake --install and cpack both write the build tree's install manifest: put
# back whatever was there before.
manifest=$build/install_manifest.txt
[ ! -e "$manifest" ] || cp -p "$manifest" "$tmp/manifest.saved"
game= xvfb=
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  # Waited for, so that it has removed its socket before this script ends.
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
  if [ -e "$tmp/manifest.saved" ]; then cp -p "$tmp/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== install into a scratch prefix"
stage=$tmp/stage
cmake --install "$build" --prefix "$stage" --strip >/dev/null
cd "$stage"

# Exactly the program (in games/, as Debian has it), its desktop entry and
# AppStream metadata, manual page, icons, copyright and changelog, with the
# modes a package needs.
while read -r mode type path; do
  case "$type:$path" in
    d:*) want=755 ;;
    f:./games/morrowvane) want=755 ;;
    f:./lib/games/morrowvane/morrowvane-window.so | f:./lib/games/morrowvane/morrowvane-access.so | \
    f:./share/lintian/overrides/morrowvane) want=644 ;;
    f:./share/applications/*.desktop | f:./share/metainfo/*.metainfo.xml | \
    f:./share/man/man6/morrowvane.6.gz | f:./share/icons/hicolor/*x*/apps/morrowvane.png | \
    f:./share/doc/morrowvane/copyright | f:./share/doc/morrowvane/changelog.gz) want=644 ;;
    *) fail "unexpected $path (type $type)" ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done < <(find . -mindepth 1 -printf '%m %y %p\n')
[ -d share/icons/hicolor/48x48/apps ] || fail "no 48x48 icon, the size every desktop looks for"

file -b games/morrowvane | grep -q '^ELF .*executable.*, stripped$' ||
  fail "games/morrowvane: $(file -b games/morrowvane)"
for module in lib/games/morrowvane/morrowvane-window.so lib/games/morrowvane/morrowvane-access.so; do
  file -b "$module" | grep -q '^ELF .*shared object.*, stripped$' || fail "$module: $(file -b "$module")"
done

echo "== AppStream metadata"
metainfos=(share/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} -eq 1 ] && [ -f "${metainfos[0]}" ] || fail "not one metainfo file: ${metainfos[*]}"
metainfo=${metainfos[0]}
id=$(basename "$metainfo" .metainfo.xml)
entries=(share/applications/*.desktop)
[ "${entries[*]}" = "share/applications/$id.desktop" ] ||
  fail "the desktop entries ${entries[*]} are not named after the id $id"
for check in validate validate-tree; do
  target=$metainfo; [ $check = validate ] || target=.
  out=$(appstreamcli $check --pedantic --no-net "$target" 2>&1) || fail "appstreamcli $check: $out"
  # Success is the last line; any info, warning or error is reported above it.
  # The one allowed: Debian 12's appstreamcli (0.16) predates AppStream 1.0's
  # <developer> tag and calls it unknown.
  said=$(echo "$out" | grep -v -e '^ *I: [^ ]*: unknown-tag developer$' -e "^$(basename "$metainfo")\$" \
         -e '^$' -e '^✔ Validation was successful' || true)
  [ -z "$said" ] && echo "$out" | tail -1 | grep -q '^✔ Validation was successful' ||
    fail "appstreamcli $check: $out"
done
python3 "$here/check_metainfo.py" "$metainfo" "$id" || fail "metainfo: see above"

echo "== desktop entry"
entry=share/applications/$id.desktop
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Type)" = Application ] || fail "Type is not Application"
[ "$(key Name)" = Morrowvane ] || fail "Name is '$(key Name)'"
[ -n "$(key Comment)" ] || fail "no Comment"
[ "$(key Terminal)" = false ] || fail "Terminal is not false"
# The window's WM_CLASS class, so that docks put the window under this entry;
# the game ends the launch feedback that StartupNotify asks for.
[ "$(key StartupWMClass)" = Morrowvane ] || fail "StartupWMClass is '$(key StartupWMClass)'"
[ "$(key StartupNotify)" = true ] || fail "StartupNotify is not true"
[ -x "games/$(key Exec)" ] || fail "Exec '$(key Exec)' is not the installed program"
ls share/icons/hicolor/*/apps/"$(key Icon)".png >/dev/null 2>&1 || fail "Icon '$(key Icon)' is not installed"
case ";$(key Categories)" in *";Game;"*) ;; *) fail "Categories lack Game" ;; esac
case ";$(key Categories)" in *";AdventureGame;"*) ;; *) fail "Categories lack AdventureGame" ;; esac

echo "== manual page"
page=share/man/man6/morrowvane.6.gz
gzip -t "$page" || fail "$page is not gzip"
warnings=$(MANWIDTH=200 man --warnings -l "$page" 2>&1 >"$tmp/man.txt") || fail "man: $warnings"
[ -z "$warnings" ] || fail "man warnings: $warnings"
lexgrog "$page" | grep -q '"morrowvane - ' || fail "no NAME line for whatis: $(lexgrog "$page")"
head -1 "$tmp/man.txt" | grep -q '^MORROWVANE(6)' || fail "not a section 6 page: $(head -1 "$tmp/man.txt")"
# Every command of the game and every key the console handles itself.
for text in END QUIT EXIT HELP INVENTORY INV ITEMS NORTH EAST SOUTH WEST "GO NORTH" \
            "USE FLASHLIGHT" "EXAMINE MONSTER" "EXAMINE FLASHLIGHT" "BEAT MONSTER TO DEATH" \
            "RETURN TO BOAT" "ROW HOME" "GO HOME" Pause "Ctrl+Num Lock" Break Ctrl+Pause \
            "Ctrl+Scroll Lock" Alt+Enter "EXIT STATUS" "ten minutes" --help --version; do
  grep -qF -- "$text" "$tmp/man.txt" || fail "the manual page does not mention '$text'"
done

echo "== icons"
for png in share/icons/hicolor/*/apps/morrowvane.png; do
  size=${png#share/icons/hicolor/}; size=${size%%x*}
  [ "$(dirname "$(dirname "$png")")" = "share/icons/hicolor/${size}x$size" ] || fail "$png: not a square size directory"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
  # The game's black screen with its light grey and green, nothing else.
  python3 "$here/check_png.py" "$png" "$size" "#000000 #00AA00 #AAAAAA" || fail "$png: see above"
done

echo "== copyright and changelog"
doc=share/doc/morrowvane
python3 "$here/check_copyright.py" "$doc/copyright" "$source/LICENSE" || fail "copyright: see above"
changelog=$tmp/changelog
gzip -t "$doc/changelog.gz" && zcat "$doc/changelog.gz" >"$changelog" || fail "changelog.gz is not gzip"
# Made with gzip -n: no file name and no time in the header.
[ "$(head -c 8 "$doc/changelog.gz" | od -An -tx1 | tr -d ' ')" = 1f8b080000000000 ] ||
  fail "changelog.gz has a name or time in its header"
version=$(dpkg-parsechangelog -l "$changelog" -S Version) || fail "the changelog does not parse"
release=$(python3 -c 'import sys, xml.etree.ElementTree as E
print(E.parse(sys.argv[1]).find("releases/release").get("version"))' "$metainfo")
[ "$release" = "$version" ] || fail "the metainfo's latest release is $release, the changelog's $version"

echo "== Debian package"
# File times come from SOURCE_DATE_EPOCH when it is set.
epoch=1700000000
SOURCE_DATE_EPOCH=$epoch cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" \
  >"$tmp/cpack.log" 2>&1 || fail "cpack: $(cat "$tmp/cpack.log")"
debs=("$tmp"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morrowvane ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(basename "$deb")" = "morrowvane_$(field Version)_$(field Architecture).deb" ] || fail "file name $(basename "$deb")"
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long description: $(field Description)"
depends=", $(field Depends),"
for lib in 'freeglut3\|libglut[0-9.]*' 'libgl1\|libopengl0' 'libx11-6' 'libatk1.0-0' \
  'libatk-bridge2.0-0' 'libdbus-1-3' 'libglib2.0-0' 'libncursesw6' 'libtinfo6'; do
  echo "$depends" | grep -q ", \($lib\)[ ,]" || fail "Depends lacks $lib: $depends"
done
[ "$(field Version)" = "$version" ] || fail "Version $(field Version), the changelog's $version"

# Not a tag from lintian, pedantic and informational ones included (and no
# override: the file list above has none).
out=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" 2>&1) || fail "lintian: $out"
! echo "$out" | grep -q '^[EWIPX]: ' || fail "lintian: $out"

# The package holds exactly the installed files under /usr, owned by root.
dpkg-deb -c "$deb" >"$tmp/contents"
awk '$2 != "root/root" { print "owner " $2 " of " $6; bad = 1 } END { exit bad }' "$tmp/contents" ||
  fail "files not owned by root"
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
awk -v t="$stamp" '$4 " " $5 != t { print "time " $4 " " $5 " of " $6; bad = 1 } END { exit bad }' \
  "$tmp/contents" || fail "file times are not SOURCE_DATE_EPOCH ($stamp)"
mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
[ "$(ls -A "$tmp/root")" = usr ] || fail "package puts files outside /usr: $(ls -A "$tmp/root")"
diff -r "$stage" "$tmp/root/usr" || fail "the package differs from the install"
(cd "$tmp/root/usr" && find . -mindepth 1 -printf '%m %p\n' | sort) >"$tmp/deb.modes"
(cd "$stage" && find . -mindepth 1 -printf '%m %p\n' | sort) >"$tmp/stage.modes"
diff "$tmp/stage.modes" "$tmp/deb.modes" || fail "the package's modes differ from the install"

echo "== the packaged game starts"
program=$tmp/root/usr/games/morrowvane
# Built as Debian builds: PIE, stack protector, FORTIFY, RELRO, BIND_NOW.
# Control-flow protection is compiled in, but Debian 12's own start files carry
# no CET note, so no program linked there is marked: that line cannot pass.
out=$(hardening-check --nocfprotection "$program" 2>&1) || fail "hardening-check: $out"
# Stripped, and no path of the build in what is left.
! grep -q -a -F -e "$build" -e "$source" "$program" || fail "the game holds a build path"
modules=$tmp/root/usr/lib/games/morrowvane
# The accessible view's module calls nothing fortifying checks (see the
# lintian override): that one line cannot pass for it.
for module in "$modules"/morrowvane-window.so "$modules"/morrowvane-access.so; do
  unfortified=; [ "${module##*/}" != morrowvane-access.so ] || unfortified=--nofortify
  out=$(hardening-check --nocfprotection --nopie $unfortified "$module" 2>&1) || fail "hardening-check: $out"
  ! grep -q -a -F -e "$build" -e "$source" "$module" || fail "$module holds a build path"
done
missing=$(ldd "$program" "$modules"/*.so | grep 'not found' || true)
[ -z "$missing" ] || fail "missing libraries: $missing"
# The program alone maps no library of the window or the accessible view:
# they come with the modules, where those are used.
linked=$(ldd "$program" | grep -E 'lib(GL|glut|X11|atk|glib|gobject|dbus)' || true)
[ -z "$linked" ] || fail "the program links a view's libraries: $linked"
# --help and --version answer without a display, whatever else is given.
out=$(DISPLAY= "$program" --version) || fail "--version exited with $?"
[ "$out" = "morrowvane $version" ] || fail "--version printed '$out'"
out=$(DISPLAY= "$program" -geometry 10x10 --help --version) || fail "--help exited with $?"
[ "$(echo "$out" | head -1)" = "Usage: morrowvane" ] || fail "--help printed '$out'"
# A display of its own: -displayfd picks a free number, and no xauth is needed.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=:$(cat "$tmp/display")
"$program" 2>"$tmp/game.log" &
game=$!
window=$(timeout 20 xdotool search --sync --name '^Untitled$' | head -1) || true
[ -n "$window" ] || fail "no window titled Untitled: $(cat "$tmp/game.log")"
# Break ends the game at once, with exit status 0.
xdotool windowfocus --sync "$window" key Break
timeout 10 tail --pid="$game" -f /dev/null || fail "the game did not end on Break"
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the game exited with status $status: $(cat "$tmp/game.log")"
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=

echo "== the same sources give the same package"
# Two small trees at different paths, one with SOURCE_DATE_EPOCH unset (the
# changelog's date is the default), one with it set to that date.
changelog_epoch=$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Timestamp)
for n in 1 2; do
  tree=$tmp/repro-$n/tree-$n
  cmake -S "$source" -B "$tree" -DMORROWVANE_TESTS=OFF -DMORROWVANE_BENCH=OFF \
    >"$tmp/repro.log" 2>&1 || fail "configure $tree: $(cat "$tmp/repro.log")"
  cmake --build "$tree" -j "$(nproc)" >"$tmp/repro.log" 2>&1 || fail "build $tree: $(cat "$tmp/repro.log")"
  (cd "$tree" && if [ $n = 1 ]; then unset SOURCE_DATE_EPOCH; else export SOURCE_DATE_EPOCH=$changelog_epoch; fi
   cpack -G DEB -B "$tree/deb") >"$tmp/repro.log" 2>&1 || fail "cpack $tree: $(cat "$tmp/repro.log")"
done
cmp "$tmp"/repro-1/tree-1/deb/*.deb "$tmp"/repro-2/tree-2/deb/*.deb ||
  fail "two builds of the same sources gave different packages"

echo "== one user's install"
# The binary's folder is a cache variable: bin under ~/.local.
tree=$tmp/repro-1/tree-1
cmake -DMORROWVANE_INSTALL_BINDIR=bin "$tree" >/dev/null
home=$tmp/home/.local
cmake --install "$tree" --prefix "$home" >/dev/null
[ -x "$home/bin/morrowvane" ] && [ ! -e "$home/games" ] || fail "~/.local install: $(cd "$home" && find . -maxdepth 2)"
[ -f "$home/lib/games/morrowvane/morrowvane-window.so" ] ||
  fail "~/.local install: no window module where the program looks: $(cd "$home" && find . -maxdepth 4)"

echo "package: all checks passed"
