#!/usr/bin/env bash
# Only src/app and the window/ folders may include Qt; the CLI links no Qt.
set -u
root=${1:?source dir}
build=${2:?build dir}
bad=$(grep -rlE '#include *[<"]Q' "$root/src" --include='*.h' --include='*.cpp' \
      | grep -vE "^$root/src/app/|/window/" || true)
if [ -n "$bad" ]; then
  echo "Qt included outside src/app and window/ folders:"; echo "$bad"; exit 1
fi
cli="$build/src/cli/velkaro-cli"
if [ -x "$cli" ] && ldd "$cli" | grep -q libQt; then
  echo "velkaro-cli links Qt"; exit 1
fi
echo "layering ok"
