#!/usr/bin/env bash
# The real program in asset folders where, in turn, each model and each bitmap is missing, empty,
# truncated or garbage; where a model and bitmaps are links to /dev/zero or /dev/urandom or named pipes
# whose writer stays silent; where a model and a bitmap are regular files of 20 GB; and in one where a
# bitmap disappears while it runs. In every case it must go on drawing, report the problem on standard
# error naming the file, report each problem at most once, stay under a bound on its resident memory,
# and quit cleanly.
# usage: bad_asset_folders.sh <build folder> <source folder>
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
. "$source_dir/tests/support/xvfb.sh"
. "$source_dir/tests/support/bad_files.sh"
start_xvfb || exit 1
answer_message_boxes walkthrough &
answerer=$!
# Every folder and file of the runs lives here, the sparse files of 20 GB too, and goes however the
# script ends.
work=$(mktemp -d)
trap 'kill $answerer 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
failures=0
models=("Диван.gms" "Tor3.gms")
bitmaps=("casual02_m_251.bmp" "Копия Ступенька2.bmp" "ступен2.bmp" "Дверь.bmp" "дверь6.bmp" "Безымянный2.bmp"
         "Копия Дверь6.bmp" "post-51-11520725011.bmp" "123321.bmp")
# Seconds one run of the program may take before it is taken for hung.
run_limit=60
# Peak resident memory one run may reach, in kB. A run in the generated assets stays well below it,
# also with the sanitizers' shadow memory. Under AddressSanitizer freed memory waits in a quarantine
# that would grow by up to 256 MB with the frames drawn; it is kept small here, so that the figure is
# the program's own.
peak_limit_kb=$((512 * 1024))
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"

fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# run_in <folder> <frames> <label>: runs the program until it has presented <frames> frames, and
# measures its peak resident memory (GNU time has it from the kernel when the program ends; a program
# stopped at the hang bound is not measured, as timeout then ends itself too).
run_in() {
  local folder=$1 frames=$2 label=$3
  local start=$SECONDS
  (cd "$folder" && LD_PRELOAD="$build/libswap_probe.so" SWAP_PROBE_COUNT="$folder.count" SWAP_PROBE_LIMIT="$frames" \
     /usr/bin/time -f %M -o "$folder.peak" timeout -k 5 "$run_limit" "$build/walkthrough" 2>"$folder.err")
  local status=$?
  local drawn peak repeated
  drawn=$(cat "$folder.count" 2>/dev/null)
  drawn=${drawn:-0}
  # GNU time writes a line about a non-zero status before the figure.
  peak=$(tail -n 1 "$folder.peak" 2>/dev/null)
  peak=${peak:-0}
  repeated=$(sort "$folder.err" | uniq -d)
  local figures="$drawn of $frames frames in $((SECONDS - start)) s, peak resident memory $((peak / 1024)) MB"
  [ "$status" -eq 124 ] || [ "$status" -eq 137 ] && figures="$drawn of $frames frames, stopped at the hang bound of $run_limit s"
  if [ "$status" -ne 0 ] || [ "$drawn" -lt "$frames" ] || [ -n "$repeated" ] || [ "$peak" -ge "$peak_limit_kb" ]; then
    fail "$label: exit $status, $figures (bound $((peak_limit_kb / 1024)) MB), repeated reports: ${repeated:-none}"
    sed 's/^/    /' "$folder.err" | head -5
  else
    echo "ok   $label: $figures; $(wc -l < "$folder.err") report(s): $(head -c 150 "$folder.err" | tr '\n' '|')"
  fi
}

# expect_report <folder> <label> <start> <message>: a line of standard error begins with <start> (the
# program's name and, for most errors, the file) and says <message>.
expect_report() {
  local folder=$1 label=$2 start=$3 message=$4
  if ! awk -v start="$start" -v message="$message" \
       'index($0, start) == 1 && index($0, message) { found = 1 } END { exit !found }' "$folder.err"; then
    fail "$label: no report \"$start...$message\""
  fi
}

# A folder with every asset, for one case.
new_folder() {
  local folder="$work/$1"
  mkdir -p "$folder"
  cp "$build/run/"* "$folder/"
  echo "$folder"
}

# Missing, empty, truncated and garbage files, each with the report it must produce.
for file in "${models[@]}" "${bitmaps[@]}"; do
  for variant in missing empty truncated garbage; do
    folder=$(new_folder "$variant-${file// /_}")
    make_bad_file "$folder" "$build/run" "$variant" "$file"
    run_in "$folder" 30 "$variant $file"
    expected_report "$variant" "$file"
    expect_report "$folder" "$variant $file" "$report_start" "$report_message"
  done
done

# Files that are not regular files: refused at once, without reading from them or waiting for them.
for file in "Tor3.gms" "casual02_m_251.bmp" "123321.bmp"; do
  for variant in dev-zero dev-urandom silent-pipe; do
    folder=$(new_folder "$variant-$file")
    rm -f "$folder/$file"
    writer=
    case $variant in
      dev-zero) ln -s /dev/zero "$folder/$file" ;;
      dev-urandom) ln -s /dev/urandom "$folder/$file" ;;
      # Opened for reading and writing, the pipe has a writer that stays open and writes nothing.
      silent-pipe) mkfifo "$folder/$file" && exec {writer}<>"$folder/$file" ;;
    esac
    run_in "$folder" 30 "$variant $file"
    [ -n "$writer" ] && exec {writer}>&-
    expected_report "$variant" "$file"
    expect_report "$folder" "$variant $file" "$report_start" "$report_message"
  done
done

# Regular files far larger than any model or picture: the everyday form is a misnamed video or disk
# image; here they are sparse files of 20 GB, which cost no disk. The model is refused by its size
# before anything of it is read. The bitmap holds a valid picture followed by a tail: the picture is
# read, every frame, and the tail never is, so there is no report at all. Both draw more frames than
# the other cases, which they would not do within the hang bound if every frame paid for the file.
folder=$(new_folder "huge-Tor3.gms")
make_bad_file "$folder" "$build/run" huge "Tor3.gms"
run_in "$folder" 60 "Tor3.gms of 20 GB"
expected_report huge "Tor3.gms"
expect_report "$folder" "Tor3.gms of 20 GB" "$report_start" "$report_message"

folder=$(new_folder "huge-123321.bmp")
truncate -s +20G "$folder/123321.bmp"
run_in "$folder" 60 "123321.bmp with a tail of 20 GB"
if [ -s "$folder.err" ]; then
  fail "123321.bmp with a tail of 20 GB: expected no report, the picture is read"
fi
rm -rf "$folder" "$work/huge-Tor3.gms"

# A bitmap that disappears while the program runs is reported once; the frames go on. The watcher
# gives up when the program has had its time, and is stopped as soon as the program ends.
folder=$(new_folder disappearing)
(
  for _ in $(seq $((run_limit * 20))); do
    count=$(cat "$folder.count" 2>/dev/null)
    if [ "${count:-0}" -ge 20 ]; then
      rm -f "$folder/123321.bmp"
      exit 0
    fi
    sleep 0.05
  done
) &
watcher=$!
run_in "$folder" 80 "123321.bmp removed after 20 frames"
kill "$watcher" 2>/dev/null
wait "$watcher" 2>/dev/null
[ -e "$folder/123321.bmp" ] && fail "disappearing bitmap: the program ended before its 20th frame"
expected_report missing "123321.bmp"
expect_report "$folder" "disappearing bitmap" "$report_start" "$report_message"
if [ "$(grep -c "123321.bmp" "$folder.err")" -ne 1 ]; then
  fail "disappearing bitmap: expected one report naming 123321.bmp"
fi

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
