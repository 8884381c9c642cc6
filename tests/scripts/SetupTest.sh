#!/usr/bin/env bash
# scripts/setup.sh against fake package tools: what it says and what it runs
# with everything installed, as root, through sudo, and with neither root nor
# sudo. Nothing is installed for real: the script's PATH holds only the fakes
# and a few harmless tools, never a real sudo or apt-get.
#   bash SetupTest.sh path/to/setup.sh
set -euo pipefail
setup=$(realpath "$1")
bash=$(command -v bash)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvex-setup-test-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Every fake writes its command line to $LOG.
mkdir "$work/bin" "$work/sudo"
for tool in env grep; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/bash
# Installed unless named in $MISSING; the package is the last argument.
for m in $MISSING; do [ "$m" = "${!#}" ] && exit 1; done
printf 'install ok installed'
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/bash
[ "$1" = -u ] && echo "$FAKE_UID"
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* (front end: ${DEBIAN_FRONTEND:-})" >>"$LOG"
# Quiet options hide the progress, as they do in the real one.
for a in "$@"; do [[ $a == -q* ]] && exit 0; done
echo "progress of apt-get $1"
EOF
cat >"$work/sudo/sudo" <<'EOF'
#!/bin/bash
# Like the real one, it hands the command a fresh environment.
echo "sudo $*" >>"$LOG"
exec env -i PATH="$PATH" LOG="$LOG" "$@"
EOF
chmod +x "$work"/bin/* "$work"/sudo/*

failures=0
check() {  # what, then a command that must succeed
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL [$scenario] $what" >&2
    sed 's/^/  out: /' "$work/out" >&2
    sed 's/^/  err: /' "$work/err" >&2
    failures=$((failures + 1))
  fi
}

# run SCENARIO UID PATH MISSING...: runs setup.sh; leaves rc, log, and its
# output in $work/out and $work/err.
run() {
  scenario=$1 uid=$2 path=$3
  shift 3
  : >"$work/log"
  set +e
  env -i PATH="$path" FAKE_UID="$uid" MISSING="$*" LOG="$work/log" \
    "$bash" "$setup" >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  log=$(cat "$work/log")
}

no_sudo=$work/bin
with_sudo=$work/bin:$work/sudo

run "everything installed" 1000 "$no_sudo"
check "exits 0" test "$rc" -eq 0
check "says nothing" test ! -s "$work/out" -a ! -s "$work/err"
check "runs nothing" test -z "$log"

run "root" 0 "$with_sudo" cmake libbox2d-dev
check "exits 0" test "$rc" -eq 0
check "updates, then installs only the missing packages, without sudo" test "$log" = \
  "apt-get update (front end: noninteractive)
apt-get install -y --no-install-recommends cmake libbox2d-dev (front end: noninteractive)"
check "shows apt's progress" grep -qx "progress of apt-get install" "$work/out"
check "shows the update's progress" grep -qx "progress of apt-get update" "$work/out"

run "sudo" 1000 "$with_sudo" libgtest-dev
check "exits 0" test "$rc" -eq 0
check "runs apt through sudo" grep -q "^sudo .*apt-get install .*libgtest-dev$" "$work/log"
check "keeps apt non-interactive under sudo" grep -qx \
  "apt-get install -y --no-install-recommends libgtest-dev (front end: noninteractive)" "$work/log"
check "shows apt's progress" grep -qx "progress of apt-get install" "$work/out"

run "neither root nor sudo" 1000 "$no_sudo" cmake libbox2d-dev
check "fails, but not as a missing command" test "$rc" -eq 1
check "runs nothing" test -z "$log"
check "names the missing packages" grep -q "cmake libbox2d-dev" "$work/err"
check "says how to install them as root" grep -q "apt-get install.* cmake libbox2d-dev" "$work/err"
check "names no package that is there" test -z "$(grep -o libgtest-dev "$work/err")"

[ "$failures" -eq 0 ]
