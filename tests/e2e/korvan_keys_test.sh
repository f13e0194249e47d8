# korvan-keys in tmux: real key sequences of every group, as tmux sends them and as raw bytes,
# come out as the PC's keystroke words; Scroll Lock toggles; the terminal is put back at the end.
. "$(dirname "$0")/lib.sh"
KEYS=$BUILD_DIR/korvan-keys

SEEN=0
# keys NAME "WORDS" ARGS...: sends tmux send-keys ARGS and expects exactly WORDS to be logged.
keys() {
  local name=$1 want=$2
  shift 2
  local count
  count=$(wc -w <<<"$want")
  e2e_tmux send-keys -t e2e "$@"
  local last=$((SEEN + count))
  if ! e2e_wait_for "^ *$last  word " 40; then
    e2e_fail "$name: expected $want"
    SEEN=$(e2e_screen | sed -n 's/^ *\([0-9][0-9]*\)  word .*/\1/p' | tail -1)
    return 1
  fi
  local got
  got=$(e2e_screen | awk -v from="$SEEN" -v to="$last" \
    '$2 == "word" && $1 > from && $1 <= to { printf "%s%s", sep, $3; sep = " " }')
  e2e_expect_equal "$name" "$got" "$want"
  SEEN=$last
}

# hex BYTES...: raw bytes for send-keys -H.
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }

run_groups() {
  keys "printable 1" "3920 0221 2822 0423 0524 0625 0826 2827 0A28 0B29 092A 0D2B 332C 0C2D 342E 352F 0B30 0231 0332" \
    -l ' !"#$%&'"'"'()*+,-./012'
  keys "printable 2" "0433 0534 0635 0736 0837 0938 0A39 273A 273B 333C 0D3D 343E 353F 0340 1E41 3042 2E43 2044 1245" \
    -l '3456789:;<=>?@ABCDE'
  keys "printable 3" "2146 2247 2348 1749 244A 254B 264C 324D 314E 184F 1950 1051 1352 1F53 1454 1655 2F56 1157 2D58" \
    -l 'FGHIJKLMNOPQRSTUVWX'
  keys "printable 4" "1559 2C5A 1A5B 2B5C 1B5D 075E 0C5F 2960 1E61 3062 2E63 2064 1265 2166 2267 2368 1769 246A 256B" \
    -l 'YZ[\]^_`abcdefghijk'
  keys "printable 5" "266C 326D 316E 186F 1970 1071 1372 1F73 1474 1675 2F76 1177 2D78 1579 2C7A 1A7B 2B7C 1B7D 297E" \
    -l 'lmnopqrstuvwxyz{|}~'
  keys "Enter Backspace Tab Shift-Tab" "1C0D 0E08 0F09 0F00" Enter BSpace Tab BTab
  keys "Esc alone" "011B" Escape
  keys "Esc alone again" "011B" Escape
  keys "Ctrl-A..M" "1E01 3002 2E03 2004 1205 2106 2207 2308 0F09 1C0A 250B 260C 1C0D" \
    C-a C-b C-c C-d C-e C-f C-g C-h C-i C-j C-k C-l C-m
  keys "Ctrl-N..Z" "310E 180F 1910 1011 1312 1F13 1414 1615 2F16 1117 2D18 1519 2C1A" \
    C-n C-o C-p C-q C-r C-s C-t C-u C-v C-w C-x C-y C-z
  keys "Alt letters" "1E00 3000 1000 2C00 2D00" M-a M-b M-q M-z M-X
  keys "Alt digits minus equals" "7800 7900 8000 8100 8200 8300" M-1 M-2 M-9 M-0 M-- M-=
  keys "F1-F12" "3B00 3C00 3D00 3E00 3F00 4000 4100 4200 4300 4400 8500 8600" \
    F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12
  keys "Shift-F1-F12" "5400 5500 5600 5700 5800 5900 5A00 5B00 5C00 5D00 8700 8800" \
    S-F1 S-F2 S-F3 S-F4 S-F5 S-F6 S-F7 S-F8 S-F9 S-F10 S-F11 S-F12
  keys "Ctrl-F1-F12" "5E00 5F00 6000 6100 6200 6300 6400 6500 6600 6700 8900 8A00" \
    C-F1 C-F2 C-F3 C-F4 C-F5 C-F6 C-F7 C-F8 C-F9 C-F10 C-F11 C-F12
  keys "Alt-F1-F12" "6800 6900 6A00 6B00 6C00 6D00 6E00 6F00 7000 7100 8B00 8C00" \
    M-F1 M-F2 M-F3 M-F4 M-F5 M-F6 M-F7 M-F8 M-F9 M-F10 M-F11 M-F12
  keys "cursor and editing keys" "4800 5000 4B00 4D00 4700 4F00 4900 5100 5200 5300" \
    Up Down Left Right Home End PPage NPage IC DC
  keys "with Ctrl" "8D00 9100 7300 7400 7700 7500 8400 7600 9200 9300" \
    C-Up C-Down C-Left C-Right C-Home C-End C-PPage C-NPage C-IC C-DC
  keys "with Alt" "9800 A000 9B00 9D00 9700 9F00 9900 A100 A200 A300" \
    M-Up M-Down M-Left M-Right M-Home M-End M-PPage M-NPage M-IC M-DC
  keys "UTF-8 text" "0082 0081 009C 00B0 00E1" -l 'éü£░ß'
  # Raw sequences of other terminals: SS3 cursor keys, rxvt Home and Alt-Up, xterm modified
  # F-keys and cursor keys, modifyOtherKeys and the kitty protocol's CSI u.
  keys "raw xterm and VT" "4800 4B00 4700 9800 5E00 8D00 9300" \
    -H $(hex $'\eOA\eOD\e[7~\e\e[A\e[1;5P\e[1;5A\e[3;5~')
  keys "raw modifyOtherKeys" "1709 320D 9400 1C0A 0E7F 1E00" \
    -H $(hex $'\e[27;5;105~\e[27;5;109~\e[27;5;9~\e[27;5;13~\e[27;5;127~\e[27;3;97~')
  keys "raw kitty" "1E01 1E41 0E7F 0100 5230 1C0D 372A" \
    -H $(hex $'\e[97;5u\e[97:65;2;65u\e[127;5u\e[27;3u\e[57399u\e[57414u\e[57411u')
  keys "broken sequences dropped whole" "2D78 1579 1E01 7A00" \
    -H $(hex $'\e[99~x\e[1;5Xy\e[1;5\x01\e[1:2:3:4:5:6:7A\e3')
  keys "Alt-Esc" "0100" -H 1b 1b
  # Scroll Lock: no keystroke, the flag toggles.
  e2e_tmux send-keys -t e2e C-S-F12
  e2e_wait_for 'Scroll Lock on '
  e2e_tmux send-keys -t e2e -H $(hex $'\e[57359u')
  e2e_wait_for 'Scroll Lock off '
  keys "after Scroll Lock" "1E61" a
}

e2e_start
e2e_run "env -u TMUX $KEYS"
e2e_wait_for 'Input: legacy sequences\.' || e2e_finish
e2e_wait_for '^─{80}$'
run_groups
e2e_tmux send-keys -t e2e M-x M-x
e2e_expect_end 0

# Inside tmux with extended keys on: modifyOtherKeys, which tells Ctrl-Backspace from Ctrl-H.
e2e_tmux set-option -s extended-keys on
SEEN=0
e2e_run "$KEYS"
e2e_wait_for 'Input: xterm modifyOtherKeys\.' || e2e_finish
run_groups
keys "Ctrl-Backspace" "0E7F" C-BSpace
keys "Alt letters" "1E00 2C00" M-a M-z
e2e_tmux send-keys -t e2e M-x M-x
e2e_expect_end 0

e2e_finish
