#!/usr/bin/env bash
# Reads the built Setup.exe back with outside tools: its resources (icon group 1 with seven
# uncompressed 32-bit images, manifest 1 as committed, no version resource), its imports
# (the ten Windows functions are bound by name, so only kernel32 and the C runtime are
# imported) and the size of everything that is neither payload nor icon.
# Usage: check_setup_exe.sh SETUP.EXE MANIFEST PAYLOAD_DIR OBJDUMP
set -euo pipefail
exe=$1 manifest=$2 payload=$3 objdump=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

listing=$(wrestool -l "$exe")
grep -q -- '--type=14 --name=1 ' <<<"$listing" || fail "no icon group 1"
[ "$(grep -c -- '--type=14 ' <<<"$listing")" = 1 ] || fail "more than one icon group"
grep -q -- '--type=24 --name=1 ' <<<"$listing" || fail "no manifest 1"
! grep -q -- '--type=16 ' <<<"$listing" || fail "a version resource is present"

wrestool -x --type=14 --name=1 "$exe" >"$work/group.ico"
sizes=$(icotool -l "$work/group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=\([0-9]*\).*/\1x\2@\3/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16@32 24x24@32 32x32@32 48x48@32 64x64@32 128x128@32 256x256@32 " ] || fail "icon sizes: $sizes"
icon_bytes=0
for name in $(sed -n 's/.*--type=3 --name=\([0-9]*\) .*/\1/p' <<<"$listing"); do
  wrestool -x --raw --type=3 --name="$name" "$exe" >"$work/icon"
  head -c 4 "$work/icon" | od -An -tx1 | grep -q '28 00 00 00' || fail "icon image $name is not an uncompressed bitmap"
  icon_bytes=$((icon_bytes + $(stat -c %s "$work/icon")))
done

wrestool -x --raw --type=24 --name=1 "$exe" >"$work/manifest"
cmp -s "$work/manifest" "$manifest" || fail "manifest differs from $manifest"

headers=$("$objdump" -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
"$objdump" -f "$exe" | grep -q 'pei-x86-64' || fail "not a 64-bit executable"
dlls=$(sed -n 's/.*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
[ "$dlls" = "kernel32.dll msvcrt.dll " ] || fail "imports: $dlls"
for f in MessageBoxW TaskDialogIndirect LoadIconWithScaleDown GetModuleHandleW RegCreateKeyExW RegSetValueExW \
         RegCloseKey RegOpenKeyExW RegDeleteKeyW SHFileOperationW; do
  grep -aq "$f" "$exe" || fail "$f is not bound by name"
done

exe_bytes=$(stat -c %s "$exe")
payload_bytes=$(find "$payload" -maxdepth 1 -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
rest=$((exe_bytes - payload_bytes - icon_bytes))
echo "Setup.exe: $exe_bytes bytes; payload $payload_bytes; icon images $icon_bytes; the rest $rest"
[ "$rest" -le $((200 * 1024)) ] || fail "code and data above 200 KB: $rest"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "Setup.exe resources, imports and size: ok"
