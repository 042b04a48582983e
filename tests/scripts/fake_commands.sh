# Sourced by the scripts' tests: a temporary folder $work, removed on exit,
# with fake system commands in $work/bin, put first on PATH, so the scripts
# under test never reach the machine's dpkg, apt, sudo or runuser. Each fake
# reads its answers from files in $work and records how it was called in
# $work/*.log; fake sudo clears the environment as sudo's env_reset does.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
export PATH="$work/bin:$PATH"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# `id -u` answers $work/uid; `id -u NAME` the uid of NAME in $work/users
# ("NAME UID" lines).
cat >"$work/bin/id" <<EOF
#!/usr/bin/env bash
[ "\$1" = -u ] || { echo "fake id: only -u" >&2; exit 2; }
if [ \$# -eq 1 ]; then cat "$work/uid"; exit; fi
awk -v n="\$2" '\$1 == n { print \$2; found = 1 } END { exit !found }' "$work/users"
EOF

# dpkg-query -W -f=FORMAT NAME...: the package database is $work/dpkg-status,
# lines "NAME WANT EFLAG STATUS" as in dpkg's Status field.
cat >"$work/bin/dpkg-query" <<EOF
#!/usr/bin/env bash
format='\${Package}\t\${Status}\n' names=()
while [ \$# -gt 0 ]; do
  case \$1 in
    -W|--show) ;;
    -f|--showformat) format=\$2; shift ;;
    -f*) format=\${1#-f}; format=\${format#=} ;;
    --showformat=*) format=\${1#*=} ;;
    -*) echo "fake dpkg-query: unknown option \$1" >&2; exit 2 ;;
    *) names+=("\$1") ;;
  esac
  shift
done
status=1
for name in "\${names[@]}"; do
  if ! read -r package want eflag state < <(grep -m1 "^\$name " "$work/dpkg-status"); then
    echo "dpkg-query: no packages found matching \$name" >&2
    continue
  fi
  status=0
  out=\${format//'\${Package}'/\$package}
  out=\${out//'\${Status}'/"\$want \$eflag \$state"}
  out=\${out//'\${db:Status-Want}'/\$want}
  out=\${out//'\${db:Status-Eflag}'/\$eflag}
  out=\${out//'\${db:Status-Status}'/\$state}
  [[ \$out != *'\${'* ]] || { echo "fake dpkg-query: unknown field in \$format" >&2; exit 2; }
  printf '%b' "\$out"
done
exit \$status
EOF

# apt-cache show [--no-all-versions] NAME: offers the names in $work/archive,
# each record longer than a pipe holds, as a real one with its descriptions
# may be.
cat >"$work/bin/apt-cache" <<EOF
#!/usr/bin/env bash
[ "\$1" = show ] || { echo "fake apt-cache: only show" >&2; exit 2; }
shift
[ "\$1" != --no-all-versions ] || shift
status=0
for name; do
  if grep -qx "\$name" "$work/archive"; then
    printf 'Package: %s\nVersion: 1.0\nDescription: a package\n' "\$name"
    for line in {1..2000}; do echo " The long description of the package, line \$line."; done
    echo
  else echo "E: No packages found" >&2; status=100; fi
done
exit \$status
EOF

# apt-get: one line in $work/apt-get.log per call: whether sudo started it,
# DEBIAN_FRONTEND, the lock timeout, the command and the packages. An update
# fails with the first line of $work/update-errors, which it takes away.
cat >"$work/bin/apt-get" <<EOF
#!/usr/bin/env bash
timeout=none command= packages=()
while [ \$# -gt 0 ]; do
  case \$1 in
    -o) [[ \$2 != DPkg::Lock::Timeout=* ]] || timeout=\${2#*=}; shift ;;
    -*) ;;
    *) if [ -z "\$command" ]; then command=\$1; else packages+=("\$1"); fi ;;
  esac
  shift
done
echo "sudo=\${SUDO_USER:+yes} frontend=\${DEBIAN_FRONTEND:-} lock-timeout=\$timeout \$command \${packages[*]}" >>"$work/apt-get.log"
if [ "\$command" = update ] && [ -s "$work/update-errors" ]; then
  head -n 1 "$work/update-errors" >&2
  sed -i 1d "$work/update-errors"
  exit 100
fi
EOF

# sleep SECONDS: records the wait in $work/sleep.log, and returns at once.
cat >"$work/bin/sleep" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$work/sleep.log"
EOF

# sudo COMMAND...: runs it as root would, with the environment sudo leaves.
cat >"$work/bin/sudo" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$work/sudo.log"
exec env -i PATH="\$PATH" SUDO_USER=tester "\$@"
EOF

# runuser -u NAME -- COMMAND...: records the call, then runs the command.
cat >"$work/bin/runuser" <<EOF
#!/usr/bin/env bash
[ "\$1" = -u ] && [ "\$3" = -- ] || { echo "fake runuser: only -u NAME --" >&2; exit 2; }
echo "\$2" >>"$work/runuser.log"
shift 3
exec "\$@"
EOF
chmod +x "$work"/bin/*
