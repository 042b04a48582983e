#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed
# yet, as root or through sudo; does nothing when all are there. An argument
# "a|b" names alternatives, for a package that releases name differently:
# none is missing when one is installed, else the first the archive offers
# is installed. Waits for the apt lock when another process holds it.
set -euo pipefail

lock_timeout=600  # seconds apt waits for a lock another process holds

# Whether dpkg counts the package as installed: unpacked and configured,
# perhaps with triggers still to run (triggers-awaited, triggers-pending),
# whatever was selected for it (install, hold, ...). A package that is not
# installed, only has its configuration files left, or is half installed or
# half configured is missing.
installed() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null) || return 1
  grep -qxE 'installed|triggers-awaited|triggers-pending' <<<"$status"
}

# Whether the archive, as apt last read it, offers a package of that name
# (grep reads all: a grep -q that stopped early would fail apt-cache's write
# and, through pipefail, this check).
offered() {
  apt-cache show --no-all-versions "$1" 2>/dev/null | grep '^Package: ' >/dev/null
}

missing=()
for wanted in "$@"; do
  IFS='|' read -r -a names <<<"$wanted"
  present=no
  for name in "${names[@]}"; do
    if installed "$name"; then present=yes; fi
  done
  [ $present = yes ] || missing+=("$wanted")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
# sudo starts apt with a clean environment: the front end goes through env.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=$lock_timeout)

# apt-get update takes the package lists' lock without waiting for it (apt's
# lock timeout is for dpkg's lock), so while another process holds that lock
# the update is tried again, for as long as apt waits for dpkg's.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
waited=0
until "${apt_get[@]}" update 2>"$errors"; do
  cat "$errors" >&2
  if ! grep -q '/lists/lock' "$errors" || [ $waited -ge $lock_timeout ]; then exit 1; fi
  echo "Another process holds the package lists' lock: trying again in 5 seconds"
  sleep 5
  waited=$((waited + 5))
done
cat "$errors" >&2
chosen=()
for wanted in "${missing[@]}"; do
  IFS='|' read -r -a names <<<"$wanted"
  pick=
  for name in "${names[@]}"; do
    if [ -z "$pick" ] && offered "$name"; then pick=$name; fi
  done
  if [ -z "$pick" ]; then
    echo "The Debian archive offers none of: ${names[*]}" >&2
    exit 1
  fi
  chosen+=("$pick")
done
"${apt_get[@]}" install -y --no-install-recommends "${chosen[@]}"
