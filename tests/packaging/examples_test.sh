#!/usr/bin/env bash
# Every example of the man pages and of the README, run as written from the
# Debian package's files: the .deb unpacked into a root of its own, its
# commands first on the PATH, the installed paths the examples name taken in
# that root, a home folder of the test's own. Each example exits 0 without a
# warning, and the installed files stay as they were.
# Usage: examples_test.sh CPACK BUILD_DIR SOURCE_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > /dev/null
debs=("$work"/deb/*.deb)
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages"
root=$work/root
dpkg-deb -x "${debs[0]}" "$root"
export PATH="$root/usr/bin:$PATH"
installedFiles() { (cd "$root" && find . -printf '%p %s %T@\n' | sort); }
installedBefore=$(installedFiles)

# Runs the commands on standard input in bash, in folder $1, with the
# installed paths they name in the unpacked root; fails on a failed command or
# a warning.
run() {
  local folder=$1 what=$2 script
  script=$(sed "s#/usr/share/moon-unfold#$root/usr/share/moon-unfold#g")
  mkdir -p "$folder"
  if ! (cd "$folder" && bash -e -c "$script") > "$work/out" 2> "$work/err"; then
    fail "$what failed: $script
$(cat "$work/err")"
  fi
  if grep -q warning "$work/err"; then
    fail "$what warned: $script
$(cat "$work/err")"
  fi
}

# A man page as a reader sees it, wide enough that no example wraps: the
# commands of its EXAMPLES section, one a line.
manExamples() {
  zcat "$root/usr/share/man/man1/$1.1.gz" | groff -man -Tutf8 -P-cbou -rLL=200n 2> /dev/null \
    | sed -n '/^EXAMPLES/,/^[A-Z]/p' | sed -n 's/^ \{7,\}\(mkdir \|cp \|cd \|moon-develop \|moon-unfold$\)/\1/p'
}

# moon-unfold(1): the samples copied out, and the window started in the copy.
# The window stays open until closed, so its command is found on the PATH
# instead of run.
export HOME=$work/unfold-home
commands=$(manExamples moon-unfold)
grep -qx 'moon-unfold' <<< "$commands" || fail "moon-unfold(1) shows no command that opens the window"
[[ $(command -v moon-unfold) == "$root/usr/bin/moon-unfold" ]] || fail "the package's moon-unfold is not on the PATH"
sed 's/^moon-unfold$/[[ -s moon-north-up.bmp \&\& -s craters.csv ]]/' <<< "$commands" | run "$HOME" "moon-unfold(1)"

# moon-develop(1): the copy it names, then each of its commands in that folder.
export HOME=$work/develop-home
commands=$(manExamples moon-develop)
grep -q '^cp -r ' <<< "$commands" || fail "moon-develop(1) shows no command that copies the samples"
(($(grep -c '^moon-develop ' <<< "$commands") >= 6)) || fail "moon-develop(1) shows too few examples"
while IFS= read -r command; do
  run "$HOME/work" "moon-develop(1): $command" <<< "$command"
done <<< "$commands"

# The README: its copy of the installed samples, then each block of commands
# on the samples (a map and what reads it, the view centre) in that folder.
# The blocks for the repository (building, the renderer, data/) are not the
# package's.
export HOME=$work/readme-home
blocks=$work/blocks
mkdir -p "$blocks"
awk -v dir="$blocks" '/^```/ { if (open) { close(file); open = 0 } else { n++; file = dir "/" n; open = 1 } next }
                      open { print > file }' "$source/README.md"
prepared=0 ran=0
for block in $(ls "$blocks" | sort -n); do
  block=$blocks/$block
  if [[ $(head -n 1 "$block") == 'mkdir -p ~/moon && cd ~/moon' ]] && ((!prepared)); then
    run "$HOME" "the README's copy of the samples" < "$block"
    prepared=1
  elif [[ $(head -n 1 "$block") == 'moon-develop '* ]] && grep -q -e 'samples/' -e '--print-view-centre' "$block"; then
    ((prepared)) || fail "the README runs an example before it copies the samples"
    run "$HOME/moon" "the README's example" < "$block"
    ran=$((ran + 1))
  fi
done
((ran >= 6)) || fail "only $ran of the README's examples ran"

[[ $(installedFiles) == "$installedBefore" ]] || fail "an example changed the installed files"
echo "every example runs from the package: $(basename "${debs[0]}")"
