# Korvan in tmux at 80x25 with the real compiler: F9 lands on the error, the fix compiles, Alt-R
# runs the program and shows its output, and the DOS shell comes back with exit.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

printf 'program p;\r\nvar i: integer;\r\nbegin\r\n\ti := x;\r\n  writeln(%s, i);\r\nend.\r\n' \
  "'sum is '" >"$E2E_TMP/prog.pas"
e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_first_start 'prog.pas' || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^ {6}Line 1 {4}Col 1 ' || e2e_finish

# The error after a TAB: the cursor on the x, shown at screen column 14.
e2e_tmux send-keys -t e2e F9
e2e_wait_for 'Error 5000: Identifier not found "x"\.' || e2e_finish
# (An Esc followed at once by another key would be read as Alt and that key.)
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_wait_for '^ {6}Line 4 {4}Col 14 ' || e2e_finish
e2e_tmux send-keys -t e2e DC
e2e_tmux send-keys -t e2e -l '41'
e2e_wait_for '^ +i := 41;' || e2e_finish
e2e_tmux send-keys -t e2e F9
e2e_wait_for 'Compile succesful' || e2e_finish
e2e_expect_equal "switch file's first line" "$(head -1 "$E2E_TMP/tpc.cfg")" $'/M\r'
e2e_tmux send-keys -t e2e Escape
sleep 0.2
e2e_tmux send-keys -t e2e M-r
e2e_wait_for 'Run command line: C:\\PROG\.EXE' || e2e_finish
e2e_tmux send-keys -t e2e Enter
e2e_wait_for '^sum is 41' || e2e_finish
e2e_wait_for 'Press <Esc> to continue\.\.\.' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.2

# The interactive shell, on the screen the program left, and exit back to the program.
e2e_tmux send-keys -t e2e M-f
sleep 0.2
e2e_tmux send-keys -t e2e -l 'o'
e2e_wait_for 'DOS shell command line:' || e2e_finish
e2e_tmux send-keys -t e2e Enter
e2e_wait_for '^Type EXIT to return to KORVAN' || e2e_finish
e2e_tmux send-keys -t e2e -l 'echo from-the-shell; exit'
# The shell goes on below the line, as the DOS shell would: its prompt does not write over it.
e2e_wait_for 'echo from-the-shell; exit' || e2e_finish
e2e_expect_equal "the line above the shell" "$(e2e_screen | sed -n 1p)" \
  'Type EXIT to return to KORVAN'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'Press <Esc> to continue\.\.\.' || e2e_finish
e2e_wait_for '^from-the-shell' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.2
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_finish
