#!/bin/sh
# check_core.sh "FOLDER;FOLDER…" SHARED_OBJECT… : fails when a core folder
# includes a QtGui or QtWidgets header, or when a core library's shared object
# needs the Qt GUI or widget libraries (it linked with --no-undefined, so
# everything it uses is among its needed libraries).
status=0
folders=$(echo "$1" | tr ';' ' ')
shift
gui_headers='Q(Widget|Application|MainWindow|Dialog|Label|PushButton|Menu|MenuBar|Action|PlainTextEdit|LineEdit|Painter|Image|Pixmap|Font|FontMetrics|FontMetricsF|Color|Clipboard|GuiApplication|Cursor|KeyEvent|MouseEvent|Printer|PageLayout)>'
for f in $folders; do
    if grep -En "#include *<(QtGui/|QtWidgets/|QtPrintSupport/|$gui_headers)" "$f"/*.h "$f"/*.cpp 2>/dev/null; then
        echo "check_core: a GUI header is included in the core folder $f" >&2
        status=1
    fi
done
for so in "$@"; do
    needed=$(readelf -d "$so" | grep NEEDED)
    if echo "$needed" | grep -Eq 'libQt6(Gui|Widgets|PrintSupport)'; then
        echo "check_core: $(basename "$so") needs a GUI library:" >&2
        echo "$needed" >&2
        status=1
    fi
    if ! echo "$needed" | grep -q 'libQt6Core'; then
        echo "check_core: $(basename "$so") does not link QtCore" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "core libraries: $# checked, QtCore only"
exit $status
