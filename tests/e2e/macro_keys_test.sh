# Korvan in tmux at 80x25: a macro recorded from the Macros menu and ended with Alt-F10, bound
# to F12 and named, played back in a second window, and saved to KORVAN.MAC at Alt-X.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

: >"$E2E_TMP/one.pas"
: >"$E2E_TMP/two.pas"
e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_first_start 'one.pas' || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish

# Record: the notice, then two Escs (each on its own, or they would be Alt-Esc) to the editor.
e2e_tmux send-keys -t e2e M-m
e2e_wait_for 'Playback a macro' || e2e_finish
e2e_tmux send-keys -t e2e -l 'r'
e2e_wait_for 'to turn macro recording off' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^1M +Record keystrokes into a macro' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^1M +Macros and macro files' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^1M +F1Help' || e2e_finish
e2e_tmux send-keys -t e2e -l 'begin'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for '^begin *$' || e2e_finish
e2e_tmux send-keys -t e2e M-F10
e2e_wait_for 'Press the key that will play back this macro' || e2e_finish
e2e_tmux send-keys -t e2e F12
e2e_wait_for 'Edit macro name:' || e2e_finish
e2e_tmux send-keys -t e2e -l 'Begin'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for '^1 +F1Help' || e2e_finish

# Played back in a second window.
e2e_edit_file F4 'two.pas' || e2e_finish
e2e_wait_for 'C:TWO\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e F12
e2e_wait_for '^ {6}Line 2 {4}Col 1 .*C:TWO\.PAS' || e2e_finish
e2e_expect_equal "played text" "$(e2e_screen | sed -n 2p | sed 's/ *$//')" "begin"

e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
# The signature, F12 (8600h), eight keystrokes (two Escs, "begin", Enter), Esc (011Bh) first.
e2e_expect_equal "macro file" "$(od -An -tx1 -N12 "$E2E_TMP/korvan.mac" | tr -s ' ')" \
  " 87 10 00 04 00 86 08 00 1b 01 1b 01"
e2e_finish
