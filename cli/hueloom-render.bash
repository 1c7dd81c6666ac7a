# bash completion for hueloom-render: options, the values some options take, presets after -p
# and output names by extension.

_hueloom_render_files() {
  # Files whose extension is one of $1 ("png|css"), and folders to go on into.
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY+=($(compgen -d -- "$cur"))
  COMPREPLY+=($(shopt -s extglob nocaseglob 2>/dev/null
    compgen -f -X "!*.@($1)" -- "$cur"))
}

_hueloom_render() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local outputs='png|bmp|jpg|jpeg|pcx|xpm|pnm|pbm|pgm|ppm|css|html|glp|cgp|svg|tokens.json'
  # A gradient's outputs: its images and its own files.
  [[ " ${COMP_WORDS[*]} " == *" --gradient "* ]] &&
    outputs='png|bmp|jpg|jpeg|pcx|xpm|pnm|pbm|pgm|ppm|svg|tokens.json|html|cgp'
  COMPREPLY=()
  case $prev in
    -p)
      COMPREPLY=($(compgen -W '-' -- "$cur"))
      _hueloom_render_files 'glp|cgp'
      return ;;
    --snippet) _hueloom_render_files html; return ;;
    --modern-css | --native-css) _hueloom_render_files css; return ;;
    --codes) _hueloom_render_files txt; return ;;
    --tailwind) COMPREPLY=($(compgen -W '-' -- "$cur")); _hueloom_render_files txt; return ;;
    --format)
      COMPREPLY=($(compgen -W "${outputs//|/ }" -- "$cur")); return ;;
    --direction)
      COMPREPLY=($(compgen -W 'horizontal vertical none' -- "$cur")); return ;;
    --primary-orientation | --secondary-orientation)
      COMPREPLY=($(compgen -W 'horizontal vertical' -- "$cur")); return ;;
    --primary-space | --secondary-space)
      COMPREPLY=($(compgen -W 'gamma srgb srgb-linear oklab oklch oklch-longer' -- "$cur"))
      return ;;
    --primary-easing | --secondary-easing)
      # The named curves; cubic-bezier() and steps() are typed.
      COMPREPLY=($(compgen -W 'linear ease ease-in ease-out ease-in-out' -- "$cur")); return ;;
    --depth) COMPREPLY=($(compgen -W '8 16' -- "$cur")); return ;;
    --fill) COMPREPLY=($(compgen -W 'none' -- "$cur")); return ;;
    --gradient)
      # A gradient to type; its functions to start from.
      COMPREPLY=($(compgen -W 'linear-gradient( radial-gradient( conic-gradient(
        repeating-linear-gradient( repeating-radial-gradient( repeating-conic-gradient(' \
        -- "$cur"))
      compopt -o nospace 2>/dev/null
      return ;;
    --primary | --secondary)
      # START,END or a color stop list, typed; after a comma, the easings a hint between two
      # stops takes (the colors are too many to list).
      if [[ $cur == *, || $cur == *", " ]]; then
        mapfile -t COMPREPLY < <(compgen -P "$cur" \
          -W 'linear ease ease-in ease-out ease-in-out cubic-bezier( steps(' -- "")
        compopt -o nospace 2>/dev/null
      fi
      return ;;
    --size | --split | --contrast | --min-contrast | --radius | \
      --border | --frame | --viewport)
      return ;;  # a value to type
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-p --snippet --codes --modern-css --format --size --split
      --direction --primary --secondary --primary-orientation --secondary-orientation
      --primary-space --secondary-space --primary-easing --secondary-easing --dither
      --no-dither --depth --contrast --min-contrast --gradient --native-css --tailwind --button --radius --border --frame --fill --square
      --viewport --help --version --' -- "$cur"))
    return
  fi
  _hueloom_render_files "$outputs"
}

complete -F _hueloom_render hueloom-render
