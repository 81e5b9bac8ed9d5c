#!/usr/bin/env bash
# Dependencies point one way: app/cli -> application -> collect -> core -> tags -> platform -> text;
# a folder's window/ folder sits just above it (tags/window between tags and core).
# Checks: only src/app and the window/ folders include Qt and the CLI links no Qt (qt);
# no file includes a header of a higher folder (includes); the libraries' link
# declarations form no cycle and never point up (links); every source file is
# listed in its folder's CMakeLists.txt (sources). No check named: all.
set -u
root=${1:?source dir}
build=${2:?build dir}
check=${3:-all}
failed=0

# A folder's height. A window/ folder stands just above its own folder: it
# shows that folder's work and may use what that folder may, never a folder
# higher up (the tag window does not reach into the rename core).
rank() {
  case $1 in
    */window)
      local base
      base=$(rank "${1%/window}")
      [ -n "$base" ] && echo $((base + 1))
      ;;
    text) echo 0 ;;
    platform) echo 2 ;;
    tags) echo 4 ;;
    core) echo 6 ;;
    collect) echo 8 ;;
    application) echo 10 ;;
    cli | app) echo 12 ;;
    *) echo "" ;;
  esac
}

check_qt() {
  local bad
  bad=$(grep -rlE '#include *[<"]Q' "$root/src" --include='*.h' --include='*.cpp' \
        | grep -vE "^$root/src/app/|/window/" || true)
  if [ -n "$bad" ]; then
    echo "Qt included outside src/app and window/ folders:"; echo "$bad"; failed=1
  fi
  local cli="$build/src/cli/velkaro-cli"
  if [ -x "$cli" ] && ldd "$cli" | grep -q libQt; then
    echo "velkaro-cli links Qt"; failed=1
  fi
}

# The folder of a path under src/: "tags" or "tags/window".
folder_of() {
  local rel=${1#"$root/src/"}
  case $rel in
    */window/*) echo "${rel%%/*}/window" ;;
    *) echo "${rel%%/*}" ;;
  esac
}

check_includes() {
  local file from included to from_rank to_rank
  while IFS= read -r file; do
    from=$(folder_of "$file")
    from_rank=$(rank "$from")
    [ -n "$from_rank" ] || { echo "$file: folder $from has no place in the layers"; failed=1; continue; }
    while IFS= read -r included; do
      case $included in
        */window/*) to="${included%%/*}/window" ;;
        */*) to="${included%%/*}" ;;
        *) continue ;;
      esac
      to_rank=$(rank "$to")
      [ -n "$to_rank" ] || continue  # generated or third-party headers
      if [ "$to_rank" -gt "$from_rank" ]; then
        echo "$file ($from) includes $included ($to), a higher folder"; failed=1
      fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
  done < <(find "$root/src" -name '*.h' -o -name '*.cpp' -o -name '*.h.in' | sort)
}

# velkaro_tags_window -> tags/window, velkaro-cli -> cli, velkaro -> app.
target_folder() {
  case $1 in
    velkaro) echo app ;;
    velkaro-cli) echo cli ;;
    velkaro_*_window) local f=${1#velkaro_}; echo "${f%_window}/window" ;;
    velkaro_*) echo "${1#velkaro_}" ;;
  esac
}

# "from to" for every velkaro library named in velkaro_library(... DEPS ...)
# or target_link_libraries(...) under src/.
link_edges() {
  find "$root/src" -name CMakeLists.txt -print0 | xargs -0 cat \
    | tr '\n' ' ' | sed -E 's/\)/)\n/g' \
    | sed -nE 's/.*(velkaro_library|target_link_libraries)[[:space:]]*\(([^)]*)\).*/\2/p' \
    | while read -r target rest; do
        for dep in $rest; do
          case $dep in velkaro_* | velkaro | velkaro-cli) echo "$target $dep" ;; esac
        done
      done
}

check_links() {
  local edges from to from_rank to_rank
  edges=$(link_edges)
  if [ -z "$edges" ]; then
    echo "no link declarations found under $root/src"; failed=1; return
  fi
  if ! tsort <<<"$edges" >/dev/null 2>"$build/layering-tsort.txt"; then
    echo "the libraries link in a cycle:"; cat "$build/layering-tsort.txt"; failed=1
  fi
  while read -r from to; do
    from_rank=$(rank "$(target_folder "$from")")
    to_rank=$(rank "$(target_folder "$to")")
    if [ -z "$from_rank" ] || [ -z "$to_rank" ]; then
      echo "$from -> $to: a target outside the layers"; failed=1
    elif [ "$to_rank" -gt "$from_rank" ]; then
      echo "$from links $to, a higher folder"; failed=1
    fi
  done <<<"$edges"
}

# Sources are listed by hand in each folder's CMakeLists.txt: a file left out
# would not be built, or a test not run.
check_sources() {
  local file folder name
  while read -r file; do
    folder=$(dirname "$file"); name=$(basename "$file")
    if ! grep -qw -- "$name" "$folder/CMakeLists.txt" 2>/dev/null; then
      echo "$file is not listed in $folder/CMakeLists.txt"; failed=1
    fi
  done < <(find "$root/src" "$root/tests" "$root/bench" -name '*.cpp' \
             \( -path "$root/src/*" -o -name '*_test.cpp' -o -name '*_bench.cpp' \))
}

# Both front ends drive the one application object, and the window keeps
# none of its state.
check_application() {
  local front
  for front in app cli; do
    if ! grep -rqs '#include "application/application.h"' "$root/src/$front"; then
      echo "src/$front does not use the application object"; failed=1
    fi
  done
  if grep -nE '^[[:space:]]+(RenameList|UndoJournal|AppSettings|ListedFolderContents)[[:space:]]+[A-Za-z_]+_;' \
       "$root/src/app/main_window.h"; then
    echo "the window keeps application state"; failed=1
  fi
}

# Fails with what when a line of a source under src/ matches pattern.
forbid_in_src() {
  local what=$1 pattern=$2 bad
  bad=$(grep -rnE "$pattern" "$root/src" --include='*.h' --include='*.cpp' || true)
  if [ -n "$bad" ]; then
    echo "$what in src/:"; echo "$bad"; failed=1
  fi
}

# Errors are values a function returns: no error left in a thread-local for
# the caller to fetch, no errno numbers of our own.
check_errors() {
  forbid_in_src "error side channel" \
    'thread_local[[:space:]]+(int|std::error_code)|FileError\(\)|ResetFileError|NoteFileError|constexpr int E[A-Z]+_ERROR'
}

# Test doubles live under tests/.
check_doubles() {
  forbid_in_src "test doubles" '^[[:space:]]*(class|struct)[[:space:]]+(Scripted|Faulty|Fake|Mock|Stub)[A-Za-z]*'
}

case $check in
  qt) check_qt ;;
  application) check_application ;;
  errors) check_errors ;;
  doubles) check_doubles ;;
  sources) check_sources ;;
  includes) check_includes ;;
  links) check_links ;;
  all) check_qt; check_includes; check_links; check_sources; check_application; check_errors; check_doubles ;;
  *) echo "unknown check: $check"; exit 2 ;;
esac
[ "$failed" -eq 0 ] || exit 1
echo "layering ok ($check)"
