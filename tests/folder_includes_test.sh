#!/bin/sh
# Checks that the libraries' includes run one way: the gradient engine (gradient/) includes
# neither the image files (imagefile/) nor the text contrast (contrast/), which are built over
# it; and none of the three includes the window (app/). The mainform_*.cpp files are exempt
# from the second rule: they are the main window's handlers, compiled into the window.
# Usage: folder_includes_test.sh SOURCE_DIR
set -eu
source_dir=$1
failed=0
for folder in gradient imagefile contrast; do
  [ -d "$source_dir/$folder" ] || { echo "folder_includes_test: no folder $folder" >&2; exit 1; }
done

# Prints the files under folder $1 that include a header of a folder named in the pattern $2,
# skipping files whose name matches $3.
includes_of() {
  grep -rlE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)/" \
    "$source_dir/$1" | grep -vE "/$3\$" || true
}

# Fails the test for each file the rule named by $1 finds in the lines of $2.
report() {
  old_ifs=$IFS
  IFS='
'
  for file in $2; do
    echo "folder_includes_test: ${file#"$source_dir"/} $1" >&2
    failed=1
  done
  IFS=$old_ifs
}

report "includes imagefile/ or contrast/, which are built over gradient/" \
  "$(includes_of gradient 'imagefile|contrast' '')"
for folder in gradient imagefile contrast; do
  report "includes app/, the window" "$(includes_of $folder app 'mainform_[a-z]*\.cpp')"
done
exit $failed
