#!/usr/bin/env bash
# Every program and shared object under the given folders (or the given
# files) searches for its libraries only in absolute folders, or in folders
# named from its own ($ORIGIN/...): an empty or relative entry in its RPATH
# or RUNPATH makes the dynamic loader look in the working directory, where
# whoever can write a file can run code as the user.
#   check-runpath.sh folder-or-file...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 folder-or-file..." >&2; exit 2; }

checked=0
bad=0
while IFS= read -r -d '' file; do
  # ELF files only: the magic number, then an executable or a shared object.
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  type=$(readelf -h "$file" 2> /dev/null | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')
  case "$type" in EXEC|DYN) ;; *) continue ;; esac
  checked=$((checked + 1))
  while IFS= read -r line; do
    kind=$(sed -n 's/.*(\(RPATH\|RUNPATH\)).*/\1/p' <<< "$line")
    path=$(sed -n 's/.*\[\(.*\)\]$/\1/p' <<< "$line")
    # Split on ':' keeping empty entries (a leading, trailing or doubled ':').
    rest="$path"
    while :; do
      entry="${rest%%:*}"
      case "$entry" in
        /*) ;;
        '$ORIGIN'|'$ORIGIN/'*|'${ORIGIN}'|'${ORIGIN}/'*) ;;
        '') echo "$file: empty entry in $kind [$path]"; bad=$((bad + 1)) ;;
        *) echo "$file: relative entry '$entry' in $kind [$path]"; bad=$((bad + 1)) ;;
      esac
      [ "$rest" = "$entry" ] && break
      rest="${rest#*:}"
    done
  done < <(readelf -d "$file" 2> /dev/null | grep -E '\((RPATH|RUNPATH)\)' || true)
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)

[ "$checked" -gt 0 ] || { echo "check-runpath: no programs or shared objects found in $*" >&2; exit 1; }
echo "check-runpath: $checked programs and shared objects, $bad bad run path entries"
[ "$bad" -eq 0 ]
