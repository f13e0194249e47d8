# Debug in tmux at 80x25: gdb in its full-screen layout, the program stopped at its first
# statement with its source shown, a step taken, and quit back to Korvan.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
command -v gdb >/dev/null || { echo "e2e: skipped (no gdb)"; exit 0; }
e2e_start

printf 'program g;\r\nvar a: integer;\r\nbegin\r\n  a := 1;\r\n  a := a + 1;\r\n  writeln(a);\r\nend.\r\n' \
  >"$E2E_TMP/g.pas"
e2e_run "cd $E2E_TMP && $KORVAN g.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:G\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e F9
e2e_wait_for 'Compile succesful' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.2
e2e_tmux send-keys -t e2e M-d
e2e_wait_for 'Debug command line: C:\\G' || e2e_finish
e2e_tmux send-keys -t e2e Enter
# The source window's frame with the file's name, the line to run marked, gdb below.
e2e_wait_for '^┌─g\.pas─+┐$' 200 || e2e_finish
e2e_wait_for 'Temporary breakpoint 1, main \(\) at g\.pas:4' 200 || e2e_finish
e2e_wait_for '>  +4 +a := 1;' || e2e_finish
e2e_tmux send-keys -t e2e -l 'next'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for '>  +5 +a := a \+ 1;' || e2e_finish
e2e_tmux send-keys -t e2e -l 'quit'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'Press <Esc> to continue\.\.\.' 200 || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_finish
