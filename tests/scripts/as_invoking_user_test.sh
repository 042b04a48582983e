#!/usr/bin/env bash
# scripts/as-invoking-user.sh on fake id and runuser: root started through
# sudo in the checkout of the user who called sudo runs the command as that
# user; in every other case the command runs as whoever runs the script.
#   Usage: as_invoking_user_test.sh SOURCE_FOLDER
set -euo pipefail
as_user=$1/scripts/as-invoking-user.sh
. "$(dirname "$0")/fake_commands.sh"
mkdir "$work/checkout"
owner=$(stat -c %u "$work/checkout")
printf 'alice %s\nbob %s\nroot 0\n' "$owner" "$((owner + 1))" >"$work/users"

# check UID SUDO_USER EXPECTED_RUNUSER: runs a command that leaves a file in
# the checkout; EXPECTED_RUNUSER is the user runuser was asked for, or empty
# when the command must run directly.
check() {
  echo "$1" >"$work/uid"
  rm -f "$work/runuser.log" "$work/checkout/ran"
  (cd "$work/checkout" && SUDO_USER=$2 "$as_user" touch ran) || fail "uid $1, SUDO_USER '$2': the command failed"
  [ -f "$work/checkout/ran" ] || fail "uid $1, SUDO_USER '$2': the command did not run"
  [ "$(cat "$work/runuser.log" 2>/dev/null)" = "$3" ] \
    || fail "uid $1, SUDO_USER '$2': runuser was asked for '$(cat "$work/runuser.log" 2>/dev/null)', not '$3'"
}

check 0 alice alice   # sudo in alice's checkout: the command is alice's
check 0 '' ''         # root itself
check 0 root ''       # sudo from root
check 0 bob ''        # sudo in a checkout bob does not own: bob could not write it
check 1000 alice ''   # no root to give up
echo "as-invoking-user.sh: all cases passed"
