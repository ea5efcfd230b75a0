# Sourced by the tests that give the program a missing or broken file (the desktop program in
# tests/robustness, the page in tests/web): how each kind of bad file is made, and the report the
# program gives for it. One table for both, so the page is held to the desktop's own words.
#
#   make_bad_file <folder> <original folder> <variant> <file>
#       replaces <folder>/<file> with its <variant>: missing, empty, truncated, garbage, or huge (the
#       file followed by a tail that makes it 20 GB, sparse, so that it costs no disk)
#   expected_report <variant> <file>
#       sets report_start, the beginning of the line on standard error (the program's name and, for
#       most errors, the file), and report_message, the message the user is shown (its beginning,
#       where the rest names numbers)

make_bad_file() {
  local folder=$1 original=$2 variant=$3 file=$4
  case $variant in
    missing) rm -f "$folder/$file" ;;
    empty) : > "$folder/$file" ;;
    # A model cut off in its first frame's vertices reads the missing rows as 0, so its faces name
    # vertex 0; a bitmap keeps the first third of its bytes.
    truncated) case $file in
                 *.gms) head -n 100 "$original/$file" > "$folder/$file" ;;
                 *) head -c $(( $(stat -c %s "$original/$file") / 3 )) "$original/$file" > "$folder/$file" ;;
               esac ;;
    garbage) head -c 3000 /dev/urandom > "$folder/$file" ;;
    huge) cp "$original/$file" "$folder/$file" && truncate -s 20G "$folder/$file" ;;
    *) echo "make_bad_file: unknown variant $variant" >&2; return 1 ;;
  esac
}

expected_report() {
  local variant=$1 file=$2
  # The frame asks for this file as "Дверь6.bmp" before it asks for it as "дверь6.bmp", and shows
  # the same error only once.
  local named=$file
  [ "$file" = "дверь6.bmp" ] && named="Дверь6.bmp"
  report_start="walkthrough: $file: "
  case $variant-$file in
    missing-*.gms) report_message="File not found." ;;
    # An empty or garbage model has no "New object" line: no frames, so drawing it fails.
    empty-*.gms | garbage-*.gms) report_message="List index out of bounds (0)" ;;
    truncated-*.gms)
      report_start="walkthrough: $file:"
      report_message="Invalid model $file: face 1 of frame 1 uses vertex number 0, outside" ;;
    missing-*) report_start="walkthrough: " report_message="Cannot open file $named." ;;
    # Files that are not regular files are refused at once, without reading from them.
    dev-zero-*.gms | dev-urandom-*.gms | silent-pipe-*.gms) report_message="File access denied." ;;
    dev-zero-* | dev-urandom-* | silent-pipe-*) report_start="walkthrough: " report_message="Cannot open file $file." ;;
    # A model far larger than any is refused by its size before anything of it is read.
    huge-*.gms) report_message="Out of memory." ;;
    *) report_start="walkthrough: $named: " report_message="Bitmap image is not valid." ;;
  esac
}
