#!/usr/bin/env bash
# scripts/install-packages.sh on fake dpkg-query, apt-cache, apt-get and
# sudo: which packages count as installed (held ones and ones with triggers
# pending are), what reaches apt through sudo, the waits for apt's locks,
# and the choice among a package's names by what the archive offers.
#   Usage: install_packages_test.sh SOURCE_FOLDER
set -euo pipefail
install=$1/scripts/install-packages.sh
. "$(dirname "$0")/fake_commands.sh"

cat >"$work/dpkg-status" <<'STATUS'
plain install ok installed
held hold ok installed
pending install ok triggers-pending
awaited install ok triggers-awaited
held-pending hold ok triggers-pending
removed deinstall ok config-files
purged purge ok not-installed
never unknown ok not-installed
half install ok half-configured
unpacked install ok unpacked
newer install ok installed
STATUS
printf '%s\n' plain held removed purged never half unpacked unknown old new kept >"$work/archive"
installed=(plain held pending awaited held-pending)

# Runs install-packages.sh as uid $1 with the other arguments; fails when it
# fails. Its output is in $work/out, the fakes' records start empty.
run_as() {
  echo "$1" >"$work/uid"
  shift
  rm -f "$work"/*.log
  "$install" "$@" >"$work/out" 2>&1 || { cat "$work/out"; fail "install-packages.sh $*"; }
}

# Compares the fake apt-get's record with the lines given.
expect_apt() {
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(cat "$work/apt-get.log" 2>/dev/null)" = "$expected" ] \
    || fail "apt-get was called as:"$'\n'"$(cat "$work/apt-get.log" 2>/dev/null)"$'\n'"instead of:"$'\n'"$expected"
}

# Installed, held, with triggers pending or awaited: nothing to do, no sudo.
run_as 1000 "${installed[@]}"
[ ! -e "$work/apt-get.log" ] || fail "apt-get ran for installed packages: $(cat "$work/apt-get.log")"
[ ! -e "$work/sudo.log" ] || fail "sudo was asked for installed packages"

# Only the missing ones are installed, through sudo, with the front end and
# the lock timeout reaching apt for the update and the install.
run_as 1000 "${installed[@]}" removed purged never half unpacked unknown
expect_apt "sudo=yes frontend=noninteractive lock-timeout=600 update " \
           "sudo=yes frontend=noninteractive lock-timeout=600 install removed purged never half unpacked unknown"
[ "$(wc -l <"$work/sudo.log")" -eq 2 ] || fail "sudo was not asked for exactly the update and the install"

# As root: no sudo, the same environment for apt.
run_as 0 plain never
expect_apt "sudo= frontend=noninteractive lock-timeout=600 update " \
           "sudo= frontend=noninteractive lock-timeout=600 install never"
[ ! -e "$work/sudo.log" ] || fail "sudo was asked by root"

# Alternatives: nothing when one is installed, else the first one offered.
run_as 0 'gone|new' 'kept|new' 'older|newer'
expect_apt "sudo= frontend=noninteractive lock-timeout=600 update " \
           "sudo= frontend=noninteractive lock-timeout=600 install new kept"

# Another process holding the package lists' lock: the update is tried again
# after a wait. Any other failure of the update ends the run at once.
lock_held="E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
printf '%s\n' "$lock_held" "$lock_held" >"$work/update-errors"
run_as 1000 never
expect_apt "sudo=yes frontend=noninteractive lock-timeout=600 update " \
           "sudo=yes frontend=noninteractive lock-timeout=600 update " \
           "sudo=yes frontend=noninteractive lock-timeout=600 update " \
           "sudo=yes frontend=noninteractive lock-timeout=600 install never"
[ "$(cat "$work/sleep.log")" = $'5\n5' ] || fail "the waits for the lock were: $(cat "$work/sleep.log")"
echo "E: Failed to fetch http://deb.debian.org/debian/dists/trixie/InRelease" >"$work/update-errors"
rm -f "$work"/*.log
if "$install" never >"$work/out" 2>&1; then fail "a failed update was taken for a good one"; fi
expect_apt "sudo=yes frontend=noninteractive lock-timeout=600 update "
grep -q 'Failed to fetch' "$work/out" || fail "apt's error was not shown: $(cat "$work/out")"
[ ! -e "$work/sleep.log" ] || fail "a failed fetch was waited for as a lock"

# A name the archive does not offer fails, naming it, before the install.
echo 0 >"$work/uid"
rm -f "$work"/*.log
if "$install" 'gone|lost' >"$work/out" 2>&1; then fail "a package the archive does not offer was accepted"; fi
grep -q 'gone lost' "$work/out" || fail "the failure does not name the packages: $(cat "$work/out")"
expect_apt "sudo= frontend=noninteractive lock-timeout=600 update "
echo "install-packages.sh: all cases passed"
