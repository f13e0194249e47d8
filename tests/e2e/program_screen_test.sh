# Korvan in tmux at 80x25: the first start with its notices, the menu bar and the editor's
# colours, typing and saving, Alt-X and "Verify exit", a restart with the previous setup, a
# terminal that is too small, a bad setting, and the terminal put back after every way of
# ending, with the unsaved work written to .SAV files when the program is stopped or crashes.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan

e2e_start

# The first start in a scratch directory: the notice, the about box, no macro file, the file
# to edit (a new one), the menu bar, Esc into the editor, typing, F2, Alt-X and Y.
e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_expect_equal "alternate screen while running" \
  "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" 1
e2e_first_start 'hello.pas' || e2e_finish
e2e_wait_for 'New file\.  Create\?' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_wait_for '^   File  Window  Edit  Search  Macros  Compile  Run  Debug  Language  Options' ||
  e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^ {6}Line 1 {4}Col 1 {3}Insert Indent {5}C:HELLO\.PAS .* BAK Auto *$' || e2e_finish
e2e_wait_for 'F1Help F2Save F3Load F4Open F5Zoom F6Next F7Copy F8Move F9Make F10Menu'
# The editor's top line is in the highlighted text colour (31h): blue on cyan in the 16 ANSI
# colours, or in the 256-colour palette where the pane's TERM names 256 colours.
colours=$(e2e_tmux capture-pane -e -p -t e2e | sed -n 1p)
case $colours in
  *'[34m'*'[46m'* | *'[34;46m'* | *'[46;34m'* | *'[38;5;19m'*'[48;5;37m'*) ;;
  *) e2e_fail "top line colours: $(printf '%q' "$colours")" ;;
esac
e2e_tmux send-keys -t e2e -l 'hello'
e2e_wait_for '^hello *$'
e2e_wait_for 'Col 6 '
e2e_tmux send-keys -t e2e F2
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
# A new file is written the Linux way: no end mark.
e2e_expect_equal "saved file" "$(od -An -c "$E2E_TMP/hello.pas" | tr -s ' ')" " h e l l o"
e2e_expect_equal "configuration file size" "$(wc -c <"$E2E_TMP/korvan.cfg")" 4161

# The restart: the previous setup restored; too small a terminal gets a notice until it is large
# enough again; Alt-X saves the change by the Auto save option.
restart_with_previous_setup "$KORVAN" 6
e2e_tmux send-keys -t e2e -l 'a'
e2e_wait_for '^ahello *$'
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for 'Korvan needs a terminal of at least 80'
e2e_tmux send-keys -t e2e -l 'b'
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_for '^abhello *$'
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_expect_equal "saved at quit" "$(od -An -c "$E2E_TMP/hello.pas" | tr -s ' ')" " a b h e l l o"

# 24-bit colour where COLORTERM says so: the editor's blue.
restart_with_previous_setup "COLORTERM=truecolor $KORVAN" '[0-9]+'
colours=$(e2e_tmux capture-pane -e -p -t e2e | sed -n 1,10p)
case $colours in
  *'48;2;0;0;170'*) ;;
  *) e2e_fail "24-bit colours: $(printf '%q' "$colours")" ;;
esac
# A stop from outside with a change not saved: the change goes to HELLO.SAV, the file stays.
e2e_tmux send-keys -t e2e -l 'c'
e2e_wait_for '^cabhello *$'
kill -s TERM "$(e2e_child_pid korvan)"
e2e_expect_end $((128 + $(kill -l TERM)))
e2e_wait_for 'korvan: unsaved changes written to C:\\HELLO\.SAV'
e2e_expect_equal "file kept" "$(od -An -c "$E2E_TMP/hello.pas" | tr -s ' ')" " a b h e l l o"
e2e_expect_equal "changes saved beside it" "$(od -An -c "$E2E_TMP/hello.sav" | tr -s ' ')" \
  " c a b h e l l o"

# A crash with a change not saved: the change goes to the next free name beside the file, never
# over HELLO.SAV, and the line naming it is on the main screen once the terminal is back.
for crash in SEGV:S01:d ABRT:S02:e; do
  IFS=: read -r sig saveExt letter <<<"$crash"
  restart_with_previous_setup "$KORVAN" '[0-9]+'
  e2e_tmux send-keys -t e2e -l "$letter"
  e2e_wait_for "^${letter}abhello *\$"
  kill -s "$sig" "$(e2e_child_pid korvan)"
  e2e_expect_end $((128 + $(kill -l "$sig")))
  e2e_wait_for "korvan: unsaved changes written to C:\\\\HELLO\\.$saveExt"
  e2e_expect_equal "$sig: the earlier save kept" "$(od -An -c "$E2E_TMP/hello.sav" | tr -s ' ')" \
    " c a b h e l l o"
  e2e_expect_equal "$sig: changes saved" \
    "$(od -An -c "$E2E_TMP/hello.$(echo "$saveExt" | tr 'A-Z' 'a-z')" | tr -s ' ')" \
    " $letter a b h e l l o"
done

# Signals: a stop ends the program through its exit steps; a crash or SIGQUIT puts the terminal
# back in the handler.
for sig in TERM HUP INT QUIT SEGV ABRT; do
  e2e_run "$KORVAN"
  e2e_wait_for 'KORVAN version 1\.0' || e2e_finish
  kill -s "$sig" "$(e2e_child_pid korvan)"
  e2e_expect_end $((128 + $(kill -l "$sig")))
done

# A bad setting of the emulated PC: a message, no screen.
e2e_run "KORVAN_ADAPTER=hercules $KORVAN"
e2e_expect_end 2
e2e_wait_for 'korvan: KORVAN_ADAPTER must be vga, ega, cga or mono'

e2e_finish
