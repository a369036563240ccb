#!/bin/sh
# Installs the build into a fresh prefix and checks the installation: the
# program folder holds everything the build's does, the program links the
# engine beside it, the launcher and the desktop entry match, the file type is
# well-formed, and the installed program runs with a pen file for ten seconds.
# Arguments: cmake, the build folder, the program folder below the prefix,
# xvfb-run, xmllint, update-mime-database, the ten-second run script, a pen
# file.
cmake="$1"
build="$2"
folder="$3"
xvfb_run="$4"
xmllint="$5"
update_mime_database="$6"
run_ten_seconds="$7"
sample="$8"

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "$*"; exit 1; }

# The installed program must find everything by itself.
unset DESTDIR QUILLORA_PROGRAM_FOLDER LD_LIBRARY_PATH
"$cmake" --install "$build" --prefix "$prefix" > "$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log"; fail "cmake --install failed"; }

installed="$prefix/$folder"
program="$installed/QuilloraTavlo"
[ -x "$program" ] || fail "no program in $installed"
[ -f "$installed/libQuilloraEngine.so" ] || fail "no engine library in $installed"

# Every file of the build's program folder, the same bytes (the program's own
# differ: its installed RPATH does).
(cd "$build/program" && find . -type f ! -path ./QuilloraTavlo) > "$prefix/files.txt"
[ -s "$prefix/files.txt" ] || fail "the build's program folder is empty"
while IFS= read -r file; do
    cmp -s "$build/program/$file" "$installed/$file" || fail "$file is missing or differs in $installed"
done < "$prefix/files.txt"
for file in About.txt Setup.bmp res/ISO-10646-UCS-2.charset; do
    [ -f "$installed/$file" ] || fail "$file is missing in $installed"
done
ls "$installed"/data/data*.bin > /dev/null 2>&1 || fail "no language data in $installed/data"

# The engine resolves to the installed one, not to the build's.
ldd "$program" > "$prefix/ldd.txt" || fail "ldd failed on $program"
grep -q "not found" "$prefix/ldd.txt" && { cat "$prefix/ldd.txt"; fail "unresolved libraries"; }
grep -q "libQuilloraEngine.so => $installed/libQuilloraEngine.so" "$prefix/ldd.txt" ||
    { cat "$prefix/ldd.txt"; fail "the engine does not resolve to $installed"; }

# The launcher is a relative symlink to the program, and the desktop entry
# starts it by its name.
launcher="$prefix/bin/QuilloraTavlo"
[ -L "$launcher" ] || fail "no launcher symlink $launcher"
case "$(readlink "$launcher")" in /*) fail "the launcher's link is absolute" ;; esac
[ "$(readlink -f "$launcher")" = "$(readlink -f "$program")" ] || fail "the launcher does not lead to $program"
desktop="$prefix/share/applications/quillora-tavlo.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts $exec_name, which is not in $prefix/bin"

# The file type: well-formed, and the MIME database takes its "*.tavlo".
mime="$prefix/share/mime"
"$xmllint" --noout "$mime/packages/quillora-tavlo.xml" || fail "the MIME type file is not well-formed"
XDG_DATA_DIRS="$prefix/share" "$update_mime_database" "$mime" || fail "update-mime-database refused the MIME type file"
grep -q ':application/x-quillora-tavlo:\*\.tavlo$' "$mime/globs2" || fail "no *.tavlo glob in the MIME database"
[ -f "$mime/application/x-quillora-tavlo.xml" ] || fail "the MIME database has no application/x-quillora-tavlo"

# Started through the launcher, as the desktop does.
"$xvfb_run" -a "$run_ten_seconds" "$launcher" "$sample" || fail "the installed program did not run"
