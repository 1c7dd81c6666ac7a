#!/bin/sh
# Checks that the folders are layers: every include and every CMake link of a folder reaches only
# the folders below it. The libraries (plain C++, no Qt Widgets) lie at the bottom, the
# desktop's documents above them, the reusable widgets above those, the pages above the widgets
# and the main window's frame on top; the command-line tool stands on the libraries alone.
# Usage: folder_includes_test.sh SOURCE_DIR
set -eu
source_dir=$1
failed=0

# What each folder may include and link, besides itself.
allowed() {
  case $1 in
    cssgradient | packaging) echo "" ;;
    gradient | stylesheet) echo "cssgradient" ;;
    imagefile | contrast) echo "cssgradient gradient" ;;
    codeout | presets | button) echo "cssgradient gradient imagefile" ;;
    cli) echo "cssgradient stylesheet gradient imagefile contrast codeout presets button" ;;
    document) echo "cssgradient gradient imagefile contrast codeout presets button" ;;
    widgets) echo "cssgradient gradient imagefile contrast codeout presets button document" ;;
    pages) echo "cssgradient gradient imagefile contrast codeout presets button document widgets" ;;
    app) echo "cssgradient gradient imagefile contrast codeout presets button document widgets pages" ;;
    tests | bench) echo "cssgradient stylesheet gradient imagefile contrast codeout presets button document widgets pages app cli tests bench" ;;
    *) echo "?" ;;
  esac
}
libraries="cssgradient stylesheet gradient imagefile contrast codeout presets button"
folders="$libraries cli document widgets pages app tests bench"

fail() {
  echo "folder_includes_test: $1" >&2
  failed=1
}

# The folders that hold a C++ file or a CMake file: each must be one of the layers.
for path in $(find "$source_dir" -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*'); do
  folder=${path##*/}
  [ -n "$(find "$path" -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt | head -1)" ] || continue
  [ "$(allowed "$folder")" != "?" ] || fail "$folder/ is no layer this test knows"
done

# Each project include of a folder's sources names a folder it may reach.
for folder in $folders; do
  [ -d "$source_dir/$folder" ] || continue
  may="$folder $(allowed "$folder")"
  grep -rnoE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_0-9]+/' "$source_dir/$folder" |
    while IFS= read -r hit; do
      target=${hit##*\"}
      target=${target%/}
      case " $may " in *" $target "*) ;; *) echo "${hit%%:*} includes $target/" ;; esac
    done >"${TMPDIR:-/tmp}/folder_includes.$$"
  while IFS= read -r line; do fail "${line#"$source_dir"/}, above it"; done \
    <"${TMPDIR:-/tmp}/folder_includes.$$"
  rm -f "${TMPDIR:-/tmp}/folder_includes.$$"
done

# No library includes a header of Qt Widgets.
for folder in $libraries; do
  for file in $(grep -rlE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets/|Q(Widget|Dialog|MainWindow|Abstract[A-Za-z]*|Push[A-Za-z]*|Label|LineEdit|ComboBox|SpinBox|CheckBox|Menu|Application)\b)' \
    "$source_dir/$folder" 2>/dev/null); do
    fail "${file#"$source_dir"/} includes Qt Widgets, in a library"
  done
done

# The folder of each CMake target the project defines.
targets=$(grep -rhoE --include=CMakeLists.txt 'add_library\((hueloom_[a-z_0-9]+)' "$source_dir" |
  sed 's/add_library(//')
folder_of() {
  grep -rlE --include=CMakeLists.txt "add_library\($1[[:space:]]" "$source_dir" |
    sed "s|^$source_dir/||; s|/CMakeLists.txt\$||"
}

# Each target a folder's CMake file links lies in a folder it may reach, and no library links
# Qt Widgets.
for folder in $folders; do
  cmake_file=$source_dir/$folder/CMakeLists.txt
  [ -f "$cmake_file" ] || continue
  may="$folder $(allowed "$folder")"
  links=$(tr '\n' ' ' <"$cmake_file" | grep -oE 'target_link_libraries\([^)]*\)' | tr ' ()' '\n\n\n')
  for target in $targets; do
    printf '%s\n' "$links" | grep -qx "$target" || continue
    owner=$(folder_of "$target")
    case " $may " in *" $owner "*) ;; *) fail "$folder/CMakeLists.txt links $target of $owner/" ;; esac
  done
  case " $libraries " in
    *" $folder "*) printf '%s\n' "$links" | grep -qx 'Qt6::Widgets' &&
      fail "$folder/CMakeLists.txt links Qt6::Widgets, in a library" ;;
  esac
done
exit $failed
