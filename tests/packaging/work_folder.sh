# Sourced by the packaging tests: a temporary folder $work, removed on exit,
# and the build folder's install manifest kept as it was. `cmake --install`
# and cpack both rewrite $build/install_manifest.txt, which the README's
# removal of a real install reads. Requires: $build set.
work=$(mktemp -d)
manifest=$build/install_manifest.txt
if [ -f "$manifest" ]; then cp -p "$manifest" "$work/kept_manifest.txt"; fi
restore_manifest() {
  if [ -f "$work/kept_manifest.txt" ]; then cp -p "$work/kept_manifest.txt" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap restore_manifest EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Fails unless `program` (of Debian package `package`) is there.
require() {
  command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2, installed by scripts/setup.sh)"
}
