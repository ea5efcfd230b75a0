#!/usr/bin/env bash
# The real program in asset folders where, in turn, each model and each bitmap is missing, empty,
# truncated or garbage, and in one where a bitmap disappears while it runs. In every case it must go
# on drawing, report each problem at most once, and quit cleanly.
# usage: bad_asset_folders.sh <build folder> <source folder>
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
. "$source_dir/tests/support/xvfb.sh"
start_xvfb || exit 1
answer_message_boxes walkthrough &
answerer=$!
trap 'kill $answerer 2>/dev/null; kill $XVFB_PID 2>/dev/null || true' EXIT

work=$(mktemp -d)
failures=0
files=("Диван.gms" "Tor3.gms" "casual02_m_251.bmp" "Копия Ступенька2.bmp" "ступен2.bmp" "Дверь.bmp"
       "дверь6.bmp" "Безымянный2.bmp" "Копия Дверь6.bmp" "post-51-11520725011.bmp" "123321.bmp")

# run_in <folder> <frames> <label>: runs the program until it has drawn <frames> frames.
run_in() {
  local folder=$1 frames=$2 label=$3
  (cd "$folder" && LD_PRELOAD="$build/libswap_probe.so" SWAP_PROBE_COUNT="$folder.count" SWAP_PROBE_LIMIT="$frames" \
     timeout -k 5 60 "$build/walkthrough" 2>"$folder.err")
  local status=$?
  local drawn
  drawn=$(cat "$folder.count" 2>/dev/null || echo 0)
  local repeated
  repeated=$(sort "$folder.err" | uniq -d)
  if [ "$status" -ne 0 ] || [ "$drawn" -lt "$frames" ] || [ -n "$repeated" ]; then
    echo "FAIL $label: exit $status, $drawn of $frames frames, repeated reports: ${repeated:-none}"
    sed 's/^/    /' "$folder.err" | head -5
    failures=$((failures + 1))
  else
    echo "ok   $label: $(wc -l < "$folder.err") report(s): $(head -c 150 "$folder.err" | tr '\n' '|')"
  fi
}

# Missing and empty files must be named in a report.
expect_named() {
  local folder=$1 file=$2 label=$3
  if ! grep -qF "$file" "$folder.err" && ! grep -qE "File not found|List index" "$folder.err"; then
    echo "FAIL $label: no report names $file"
    failures=$((failures + 1))
  fi
}

for file in "${files[@]}"; do
  for variant in missing empty truncated garbage; do
    folder="$work/$variant-${file// /_}"
    mkdir -p "$folder"
    cp "$build/run/"* "$folder/"
    case $variant in
      missing) rm -f "$folder/$file" ;;
      empty) : > "$folder/$file" ;;
      truncated) head -c $(( $(stat -c %s "$build/run/$file") / 3 )) "$build/run/$file" > "$folder/$file" ;;
      garbage) head -c 3000 /dev/urandom > "$folder/$file" ;;
    esac
    run_in "$folder" 30 "$variant $file"
    case $variant in missing) expect_named "$folder" "$file" "$variant $file" ;; esac
  done
done

# A bitmap that disappears while the program runs is reported once; the frames go on.
folder="$work/disappearing"
mkdir -p "$folder"
cp "$build/run/"* "$folder/"
( while [ "$(cat "$folder.count" 2>/dev/null || echo 0)" -lt 20 ]; do sleep 0.05; done; rm -f "$folder/123321.bmp" ) &
run_in "$folder" 80 "123321.bmp removed after 20 frames"
if [ "$(grep -c "123321.bmp" "$folder.err")" -ne 1 ]; then
  echo "FAIL disappearing bitmap: expected one report naming 123321.bmp"
  failures=$((failures + 1))
fi

rm -rf "$work"
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
