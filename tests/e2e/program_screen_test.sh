# Korvan in tmux at 80x25: its screen with box drawing and colours, a key, Alt-X, a terminal that
# is too small, a bad setting, and the terminal put back after every way of ending.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

# A normal run, ended with Alt-X.
e2e_run "$KORVAN"
e2e_wait_for 'Alt-X ends Korvan\.' || e2e_finish
e2e_wait_for '^ {19}╔═+ Korvan ═+╗$'
e2e_wait_for '^ {19}╚═{40}╝$'
e2e_expect_equal "alternate screen while running" \
  "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" 1
# The frame is white on blue (1Fh): bright white and blue in the 16 ANSI colours.
colours=$(e2e_tmux capture-pane -e -p -t e2e | sed -n 8p)
case $colours in
  *'[97;44m'* | *'[44;97m'* | *'[97m'*) ;;
  *) e2e_fail "frame colours: $(printf '%q' "$colours")" ;;
esac
e2e_tmux send-keys -t e2e F1
e2e_wait_for 'Last key: 3B00'
e2e_tmux send-keys -t e2e M-x
e2e_expect_end 0

# Too small: a notice until the window is large enough, then the screen as it was.
e2e_run "$KORVAN"
e2e_wait_for 'Alt-X ends Korvan\.' || e2e_finish
e2e_tmux send-keys -t e2e F2
e2e_wait_for 'Last key: 3C00'
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_for 'Korvan needs a terminal of at least 80'
e2e_tmux send-keys -t e2e F3
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_for 'Last key: 3D00'
e2e_wait_for '^ {19}╔═+ Korvan ═+╗$'
e2e_tmux send-keys -t e2e M-x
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
