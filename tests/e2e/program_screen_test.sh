# Korvan in tmux at 80x25: the editor's screen and colours, typing and saving, Alt-X, a terminal
# that is too small, a bad setting, and the terminal put back after every way of ending.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

# A normal run in a scratch directory: the editor on NONAME.PAS, typing, F2 saves, Alt-X ends.
e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'Alt-X ends Korvan\.' || e2e_finish
e2e_wait_for '^ {6}Line 1 {4}Col 1 {3}Insert Indent {5}C:NONAME\.PAS *$'
e2e_expect_equal "alternate screen while running" \
  "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" 1
# The status row is white on blue (1Fh): bright white and blue in the 16 ANSI colours.
colours=$(e2e_tmux capture-pane -e -p -t e2e | sed -n 1p)
case $colours in
  *'[97;44m'* | *'[44;97m'* | *'[97m'*) ;;
  *) e2e_fail "status row colours: $(printf '%q' "$colours")" ;;
esac
e2e_tmux send-keys -t e2e -l 'hello'
e2e_wait_for '^hello *$'
e2e_wait_for 'Col 6 '
e2e_tmux send-keys -t e2e F2
e2e_wait_for 'Saved C:\\NONAME\.PAS'
e2e_tmux send-keys -t e2e M-x
e2e_expect_end 0
e2e_expect_equal "saved file" "$(od -An -c "$E2E_TMP/noname.pas" | tr -s ' ')" " h e l l o 032"

# Too small: a notice until the window is large enough, then the screen as it was.
e2e_run "$KORVAN"
e2e_wait_for 'Alt-X ends Korvan\.' || e2e_finish
e2e_tmux send-keys -t e2e -l 'a'
e2e_wait_for '^ahello *$'
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for 'Korvan needs a terminal of at least 80'
e2e_tmux send-keys -t e2e -l 'b'
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_for '^abhello *$'
e2e_wait_for 'Line 1 {4}Col 3 '
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'has been modified\. Save\?'
e2e_tmux send-keys -t e2e -l 'n'
e2e_expect_end 0

# 24-bit colour where COLORTERM says so.
e2e_run "COLORTERM=truecolor $KORVAN"
e2e_wait_for 'Alt-X ends Korvan\.' || e2e_finish
colours=$(e2e_tmux capture-pane -e -p -t e2e | sed -n 1,10p)
case $colours in
  *'48;2;0;0;170'*) ;;
  *) e2e_fail "24-bit colours: $(printf '%q' "$colours")" ;;
esac
e2e_tmux send-keys -t e2e M-x
e2e_expect_end 0

# Signals: a stop ends the program through its exit steps; a crash or SIGQUIT puts the terminal
# back in the handler.
for sig in TERM HUP INT QUIT SEGV ABRT; do
  e2e_run "$KORVAN"
  e2e_wait_for 'Alt-X ends Korvan\.' || e2e_finish
  kill -s "$sig" "$(e2e_child_pid korvan)"
  e2e_expect_end $((128 + $(kill -l "$sig")))
done

# A bad setting of the emulated PC: a message, no screen.
e2e_run "KORVAN_ADAPTER=hercules $KORVAN"
e2e_expect_end 2
e2e_wait_for 'korvan: KORVAN_ADAPTER must be vga, ega, cga or mono'

e2e_finish
