#!/bin/sh
# check_state_writes.sh APP_DIR : the run state and the error state belong to
# the interpreter. Outside app/interp they are read, and changed only
# through the interpreter's calls; this fails on any direct write.
app=$1
pattern='(\.|->)(run|err)\.[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?[[:space:]]*(=[^=]|\+=|-=|\*=|/=|\+\+|--)|(\.|->)(run|err)\.[A-Za-z_][A-Za-z0-9_]*\.(clear|append|prepend|push_back|insert|remove|resize|swap|fill)\(|std::(swap|exchange)\([^)]*(run|err)\.'
found=$(find "$app" -path "$app/interp" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
        xargs grep -nE "$pattern" 2>/dev/null)
if [ -n "$found" ]; then
    echo "check_state_writes: run or error state written outside app/interp:" >&2
    echo "$found" >&2
    exit 1
fi
echo "run and error state: written by the interpreter alone"
