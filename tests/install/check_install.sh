#!/bin/sh
# check_install.sh BUILD_DIR : installs the build into a temporary prefix,
# checks the usual layout and runs the installed program on the engine, so
# that it must find libkro.so in its installed library folder.
set -e
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/zevrawq lib/zevrawq/libkro.so share/zevrawq/ZevraManual.html \
         share/applications/zevrawq.desktop \
         share/icons/hicolor/16x16/apps/zevrawq.png share/icons/hicolor/256x256/apps/zevrawq.png; do
    if [ ! -f "$prefix/$f" ]; then
        echo "check_install: $f is not installed" >&2
        exit 1
    fi
done
desktop="$prefix/share/applications/zevrawq.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Exec=zevrawq %f' 'Icon=zevrawq' 'Name[ja]=計算Wq'; do
    if ! grep -qxF "$line" "$desktop"; then
        echo "check_install: the desktop entry lacks: $line" >&2
        exit 1
    fi
done

# Nothing of the user's is read or written meanwhile.
export HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
printf '1 2' > "$prefix/program.txt"
# The output decides, not the exit status (a sanitizer build may add its own).
out=$(cd / && "$prefix/bin/zevrawq" --batch "$prefix/program.txt" --engine --ini "$prefix/KRO.INI" 2>/dev/null) || true
if ! printf '%s\n' "$out" | grep -q '^Lbl3=PgEnd (DLL)  .*  DLL2  VB0$'; then
    echo "check_install: the installed program did not run on the engine:" >&2
    printf '%s\n' "$out" >&2
    exit 1
fi
echo "installed layout: complete; the installed program runs on its engine"
