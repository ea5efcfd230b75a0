#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack in the build folder, unpacked into a scratch
# root, its files, control fields and menu entry checked, and the installed program started from the
# installed data folder on a virtual X display until it presents frames, then closed.
#
# usage: package_test.sh <build folder> <swap probe .so> <close helper> <version>
# The swap probe (preloaded) counts the frames the program presents. Exit status: 0 passed, 1 failed.
set -uo pipefail
build=$(cd "$1" && pwd)
probe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
close_window=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
version=$4
support=$(cd "$(dirname "$0")/../support" && pwd)
. "$support/xvfb.sh"
. "$support/frames.sh"

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
finish() {
  [ "$failures" -eq 0 ] && { echo "the package passed"; exit 0; }
  echo "$failures package check(s) failed"; exit 1
}

# --- the package ----------------------------------------------------------------------------------
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  echo "FAIL: cpack did not make the package"; cat "$work/cpack.log"; exit 1
fi
deb=$work/cpack/walkthrough_${version}-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb")"; ls "$work/cpack"; exit 1; }
pass "cpack made $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# The id of desktops and software centres: the menu entry's and the metadata's file name.
app_id=org.example.walkthrough

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = walkthrough ] || fail "Package: $(field Package)"
[ "$(field Version)" = "${version}-1" ] || fail "Version: $(field Version)"
depends=$(field Depends)
before=$failures
# libgl1 is loaded by SDL at run time, so it must be there although the program does not link it.
# The converter's meshopt decoder is meshoptimizer's shared library; Draco's decoder is linked into it
# from Debian's static library (tools/CMakeLists.txt says why), so no libdraco is needed.
for needed in libsdl2-2.0-0 libgl1 libglu1 libstdc++6 libc6 libtinygltf libstb libmeshoptimizer; do
  [[ ", $depends" == *", $needed"* || "$depends" == *"| $needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$depends" == *asan* || "$depends" == *ubsan* ]] && fail "Depends names a sanitizer runtime: $depends"
[[ "$depends" == *libdraco* ]] && fail "Depends names libdraco, whose decoder is linked in: $depends"
[ "$failures" -eq "$before" ] && pass "Depends: $depends"

# --- its files: exactly these, owned by root, folders 0755 -----------------------------------------
expected_files() {
  echo "-rwxr-xr-x ./usr/bin/walkthrough"
  echo "-rwxr-xr-x ./usr/bin/walkthrough-model"
  echo "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
  echo "-rw-r--r-- ./usr/share/doc/walkthrough/changelog.Debian.gz"
  echo "-rw-r--r-- ./usr/share/doc/walkthrough/copyright"
  echo "-rw-r--r-- ./usr/share/lintian/overrides/walkthrough"
  echo "-rw-r--r-- ./usr/share/man/man1/walkthrough-model.1.gz"
  echo "-rw-r--r-- ./usr/share/man/man6/walkthrough.6.gz"
  echo "-rw-r--r-- ./usr/share/metainfo/$app_id.metainfo.xml"
  for size in 16 24 32 48 64 128 256; do
    echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/walkthrough.png"
  done
  echo "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/walkthrough.svg"
  for file in "Диван.gms" "Tor3.gms" "casual02_m_251.bmp" "Копия Ступенька2.bmp" "ступен2.bmp" \
              "Дверь.bmp" "дверь6.bmp" "Безымянный2.bmp" "Копия Дверь6.bmp" "post-51-11520725011.bmp" \
              "123321.bmp"; do
    echo "-rw-r--r-- ./usr/share/walkthrough/$file"
  done
}
# dpkg-deb -c: mode, owner, size, date, time, path (which may hold spaces).
dpkg-deb -c "$deb" | sed -E 's/^(\S+) (\S+) +[0-9]+ \S+ \S+ (.*)$/\1 \2 \3/' >"$work/contents"
grep -v '^d' "$work/contents" | sed 's| root/root | |' | LC_ALL=C sort >"$work/files"
expected_files | LC_ALL=C sort >"$work/expected"
if diff "$work/expected" "$work/files" >"$work/files.diff"; then
  pass "the package holds exactly the $(wc -l <"$work/expected") expected files with their modes"
else
  fail "the package's files differ from the expected ones (- expected, + packaged):"
  sed -n 's/^[<>]/  &/p' "$work/files.diff"
fi
odd=$(grep -v ' root/root ' "$work/contents"; grep '^d' "$work/contents" | grep -v '^drwxr-xr-x ')
[ -z "$odd" ] && pass "every entry is root's, every folder 0755" || fail "entries with other owners or modes: $odd"

# --- lintian, as a user runs it: silent ------------------------------------------------------------
# What lintian is to let pass, the package says itself in its overrides (packaging/*.lintian-overrides).
lintian "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
# Run as root, as the test command may be, lintian says that it is.
grep -v 'running with root privileges is not recommended' "$work/lintian.log" >"$work/lintian.said"
sed 's/^/  lintian: /' "$work/lintian.said"
[ "$lintian_status" -eq 0 ] && [ ! -s "$work/lintian.said" ] && pass "lintian $(basename "$deb") says nothing" \
  || fail "lintian $(basename "$deb") (status $lintian_status) is not silent"

# --- unpacked into a scratch root --------------------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
program=$root/usr/bin/walkthrough
data=$root/usr/share/walkthrough
entry=$root/usr/share/applications/$app_id.desktop

for binary in "$program" "$root/usr/bin/walkthrough-model"; do
  readelf -S "$binary" | grep -q '\.symtab\|\.debug_' && fail "$(basename "$binary") is not stripped"
done
# The converter reads the installed models as the program does.
info=$("$root/usr/bin/walkthrough-model" info "$data/Tor3.gms" 2>&1)
[[ "$info" == *"frames: 32"* && "$info" == *"texture: present"* ]] \
  && pass "the installed walkthrough-model reads the installed Tor3.gms" || fail "walkthrough-model info: $info"
if desktop-file-validate "$entry" >"$work/validate.log" 2>&1; then
  pass "desktop-file-validate accepts the menu entry"
else
  fail "desktop-file-validate:"; cat "$work/validate.log"
fi
for line in "Exec=/usr/bin/walkthrough" "Path=/usr/share/walkthrough" "Icon=walkthrough" "Type=Application"; do
  grep -qxF "$line" "$entry" || fail "the menu entry lacks the line $line"
done

# --- the software-centre metadata: valid, and agreeing with the menu entry and the package --------------
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
# Errors and warnings fail, but for one: the program has no web site, so the metadata names no homepage,
# which AppStream recommends and does not require; appstreamcli 1.0 warns of it (url-homepage-missing)
# and fails the file for that warning, 0.16 says nothing. Infos and pedantic hints are shown.
# validate-tree also finds the menu entry that the metadata launches.
appstream_check() {  # <appstreamcli command> <file or folder>
  appstreamcli "$1" --no-net --pedantic "$2" >"$work/appstream.log" 2>&1
  local status=$?
  sed 's/^/  appstreamcli: /' "$work/appstream.log"
  local no_homepage="^ *W: $app_id:~: url-homepage-missing\$" others
  others=$(grep -E '^ *(E|W):' "$work/appstream.log" | grep -vE "$no_homepage")
  if [ -z "$others" ] && { [ "$status" -eq 0 ] || grep -qE "$no_homepage" "$work/appstream.log"; }; then
    pass "appstreamcli $1 finds no errors and no warnings but that there is no homepage"
  else
    fail "appstreamcli $1 (status $status) finds errors or warnings"
  fi
}
appstream_check validate "$metainfo"
appstream_check validate-tree "$root"
grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" \
  || fail "the metadata has no dated release $version"
categories_of_entry=$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' | sed '/^$/d' | sort | paste -sd ' ')
categories_of_metainfo=$(grep -o '<category>[^<]*</category>' "$metainfo" | sed 's/<[^>]*>//g' | sort | paste -sd ' ')
if [ "$categories_of_entry" = "$categories_of_metainfo" ]; then
  pass "the metadata has the menu entry's categories: $categories_of_entry"
else
  fail "categories: menu entry $categories_of_entry, metadata $categories_of_metainfo"
fi

# --- the manual pages: shown without warnings, and holding all that --help prints --------------------------
# The lines of a --help, blanks run together, but for the usage's "Usage:" (the page's SYNOPSIS holds
# the rest) and the note on where the running copy's files are (the page's FILES section says that).
help_lines() {
  sed -E -e 's/^Usage: //' -e '/^(This copy is not installed|The installed copies are in )/,/^$/d' \
    | tr -s '[:blank:]' ' ' \
    | sed 's/^ //; s/ $//; /^$/d'
}
check_manual_page() {  # <page> <program>
  local page=$1 program=$2 name warnings text line heading missing=0
  name=$(basename "$page" .gz)
  # The page as text, blanks run together: lines as long as it takes, so no words are split.
  text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man --warnings -E UTF-8 -l "$page" 2>"$work/man.log" | tr -s '[:space:]' ' ')
  warnings=$(cat "$work/man.log")
  [ -z "$warnings" ] && pass "man --warnings shows $name without a warning" || fail "man --warnings on $name: $warnings"
  while IFS= read -r line; do
    # help2man makes headings such as "Options:" the titles of the page's sections ("OPTIONS").
    heading=${line%:}
    [[ "$line" == *: && "$text" == *" ${heading^^} "* ]] && continue
    [[ "$text" == *"$line"* ]] || { fail "$name lacks this line of $(basename "$program") --help: $line"; missing=1; }
  done < <("$program" --help | help_lines)
  [ "$missing" -eq 0 ] && pass "$name holds every line of $(basename "$program") --help"
  if [[ "$text" == *"$build"* || "$text" == *"This copy is not installed"* ]]; then
    fail "$name speaks of the build's own copy (\"This copy is not installed\" or $build)"
  fi
}
check_manual_page "$root/usr/share/man/man6/walkthrough.6.gz" "$program"
check_manual_page "$root/usr/share/man/man1/walkthrough-model.1.gz" "$root/usr/bin/walkthrough-model"

out=$("$program" --version)
[ "$out" = "walkthrough $version" ] && pass "--version prints \"$out\"" || fail "--version printed \"$out\""
help=$("$program" --help)
[[ "$help" == *"The installed copies are in $data;"* ]] && pass "--help names the installed data folder" \
  || fail "--help does not name $data: $help"
"$program" --frames >/dev/null 2>"$work/bad-argument.err"
status=$?
[ "$status" -eq 2 ] && [ "$(head -n 1 "$work/bad-argument.err")" = 'walkthrough: unexpected argument "--frames"' ] \
  && pass "an unknown argument is named, status 2" || fail "an unknown argument: status $status, $(head -n 1 "$work/bad-argument.err")"

# --- cmake --install into a prefix of one's own, given relative and with a space ------------------------
if (cd "$work" && cmake --install "$build" --prefix "my prefix" >"$work/install.log" 2>&1); then
  mine="$work/my prefix"
  (cd "$mine" && find . ! -type d -printf '%M %p\n') | sed 's|^\(\S*\) \./|\1 ./usr/|' | LC_ALL=C sort >"$work/installed"
  grep -v ' ./usr/share/lintian/' "$work/expected" >"$work/expected-installed"
  if diff "$work/expected-installed" "$work/installed" >"$work/installed.diff"; then
    pass "cmake --install puts the same files in the prefix, but for lintian's overrides"
  else
    fail "cmake --install: the files differ from the package's but for lintian's overrides (- expected, + installed):"
    sed -n 's/^[<>]/  &/p' "$work/installed.diff"
  fi
  entry_of_mine=$mine/share/applications/$app_id.desktop
  for line in "Exec=\"$mine/bin/walkthrough\"" "Path=$mine/share/walkthrough"; do
    grep -qxF "$line" "$entry_of_mine" || fail "the menu entry of cmake --install lacks the line $line"
  done
  desktop-file-validate "$entry_of_mine" && pass "its menu entry names the prefix's folders and validates" \
    || fail "desktop-file-validate rejects the menu entry of cmake --install"
else
  fail "cmake --install --prefix failed:"; cat "$work/install.log"
fi

# --- the installed program draws from the installed data folder ----------------------------------------
start_xvfb 1024x768 "$work/xvfb.log" || { fail "Xvfb did not start"; finish; }
xvfb_pid=$XVFB_PID
trap cleanup EXIT

(cd "$data" && LD_PRELOAD=$probe SWAP_PROBE_COUNT=$work/frames exec "$program") 2>"$work/run.err" &
program_pid=$!
# A minute without 30 frames is a hung run.
wait_presented_frames "$work/frames" 30 "$program_pid"
presented=$(presented_frames "$work/frames")
if [ "$presented" -ge 30 ]; then
  pass "the installed program presented $presented frames from $data"
else
  fail "the installed program presented $presented frames"; cat "$work/run.err"
fi
window=$(xdotool search --name '^Form1$' 2>/dev/null | head -n 1)
[ -n "$window" ] && "$close_window" "$window"
for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
  fail "the program still runs 20 s after its window was closed"
else
  wait "$program_pid"
  status=$?
  program_pid=
  [ "$status" -eq 0 ] && [ ! -s "$work/run.err" ] && pass "closing its window ended it with status 0, nothing on standard error" \
    || { fail "closing its window: status $status, standard error:"; cat "$work/run.err"; }
fi
finish
