# Korvan in tmux at 80x25: the terminal's cursor stands on the character that the status row's
# Line and Col name after every kind of command, in one window and in half windows, is hidden in
# the menus, and keys typed while the program starts answer none of its start-up questions.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

# Lines that start with their number ("L12:"), none as wide as the window.
for n in $(seq 1 40); do printf 'L%d:one %*s|\r\n' "$n" $((n % 30)) ''; done >"$E2E_TMP/one.pas"
for n in $(seq 1 30); do printf 'L%d:two %*s|\r\n' "$n" $((n % 20)) ''; done >"$E2E_TMP/two.pas"

# Why the cursor is not where the nearest status row above it says; nothing when it is.
cursor_mismatch() {
  local screen flag x y status line col row
  screen=$(e2e_screen)
  read -r flag x y <<<"$(e2e_tmux display-message -p -t e2e '#{cursor_flag} #{cursor_x} #{cursor_y}')"
  if [ "$flag" != 1 ]; then
    echo "the cursor is hidden"
    return
  fi
  status=$(printf '%s\n' "$screen" | head -n "$y" | grep -E '^ {6}Line [0-9]+ +Col [0-9]+' | tail -n 1)
  if [ -z "$status" ]; then
    echo "no status row above the cursor on row $((y + 1))"
    return
  fi
  read -r line col <<<"$(printf '%s\n' "$status" | sed -E 's/^ {6}Line ([0-9]+) +Col ([0-9]+).*/\1 \2/')"
  row=$(printf '%s\n' "$screen" | sed -n "$((y + 1))p")
  case $row in
    "L$line:"*) ;;
    *) echo "Line $line, but the cursor's row $((y + 1)) shows [$row]" ;;
  esac
  [ "$((x + 1))" -eq "$col" ] || echo "Col $col, but the cursor is in column $((x + 1))"
}

# Waits until the screen and the cursor stay the same for a tenth of a second (3 s at most).
e2e_settle() {
  local before now tries=30
  before=$(e2e_screen; e2e_tmux display-message -p -t e2e '#{cursor_x} #{cursor_y}')
  while [ "$tries" -gt 0 ]; do
    sleep 0.1
    now=$(e2e_screen; e2e_tmux display-message -p -t e2e '#{cursor_x} #{cursor_y}')
    [ "$now" = "$before" ] && return 0
    before=$now
    tries=$((tries - 1))
  done
}

e2e_expect_cursor() {
  local what=$1 tries=60 why
  e2e_settle
  while why=$(cursor_mismatch) && [ -n "$why" ]; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ]; then
      e2e_fail "cursor after $what: $why"
      e2e_screen | sed 's/^/  | /' >&2
      return 1
    fi
    sleep 0.05
  done
}

e2e_expect_hidden() {
  e2e_expect_equal "cursor hidden in $1" \
    "$(e2e_tmux display-message -p -t e2e '#{cursor_flag}')" 0
}

e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_first_start 'one.pas' || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_expect_hidden "the menu bar"
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'Line 1 +Col 1 .*C:ONE\.PAS' || e2e_finish
e2e_expect_cursor "entering the editor"

# Each step: what it is, then the keys tmux sends.
step() {
  local what=$1
  shift
  e2e_tmux send-keys -t e2e "$@"
  e2e_expect_cursor "$what"
}
step "the end of a line" End
step "typing" -l 'abc'
step "movement" Down Down Left Left
step "a page down" PgDn
step "scrolling" C-w C-w C-z
step "back up and to the end" Up End
step "the start of the text" C-q C-r Down Down
step "marking a block" Right Right Right C-k C-b Right Right Right C-k C-k
step "copying the block" End C-k C-c
step "the block's start" C-q C-b
step "deleting the block" C-k C-y

e2e_tmux send-keys -t e2e C-q C-f
e2e_wait_for 'Find' || e2e_finish
e2e_tmux send-keys -t e2e -l 'L30:'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'Options' || e2e_finish
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'Line 30 ' || e2e_finish
e2e_expect_cursor "find"

e2e_tmux send-keys -t e2e C-q C-f
e2e_wait_for 'Find' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_expect_cursor "the find box closed"

e2e_tmux send-keys -t e2e M-w
e2e_wait_for 'Zoom' || e2e_finish
e2e_expect_hidden "a pull-down menu"
e2e_tmux send-keys -t e2e Escape
sleep 0.1
e2e_tmux send-keys -t e2e Escape
e2e_expect_cursor "the menu and back"

e2e_tmux send-keys -t e2e F4
e2e_wait_for 'File to edit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'two.pas'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'C:TWO\.PAS' || e2e_finish
e2e_expect_cursor "opening a second window"
step "moving in it" Down Down End
step "typing in it" -l 'xy'
step "the next window" F6
step "zoomed to half windows" F5
step "moving in the half window" Down Down End
step "the other half window" F6
step "scrolling it" C-z C-z PgDn

e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_expect_hidden "the exit question"
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0

# Keys typed while the program starts (here while the shell still waits to start it): the about
# box stays up and the restore question waits for its own answer.
e2e_run "sleep 0.5; $KORVAN"
e2e_tmux send-keys -t e2e -l 'yyy'
e2e_tmux send-keys -t e2e Enter Escape
e2e_wait_for 'KORVAN version 1\.0' || e2e_finish
sleep 0.3
e2e_wait_for 'KORVAN version 1\.0' || e2e_finish
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'Restore previous setup\?' || e2e_finish
sleep 0.3
e2e_wait_for 'Restore previous setup\?' || e2e_finish
e2e_tmux send-keys -t e2e -l 'n'
e2e_wait_for 'File to edit: \*\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0

e2e_finish
