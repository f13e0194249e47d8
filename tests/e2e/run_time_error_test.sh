# Run with arguments in tmux at 80x25 with the real compiler: the program prints them and then
# divides by zero; the box after the run names the error, and Enter finds its statement.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

printf 'program d;\r\nvar a, b: integer;\r\nbegin\r\n  writeln(ParamStr(1), %s, ParamStr(2));\r\n  a := 1;\r\n  b := ParamCount - 2;\r\n  writeln(a div b);\r\nend.\r\n' \
  "'|'" >"$E2E_TMP/d.pas"
e2e_run "cd $E2E_TMP && $KORVAN d.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:D\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e F9
e2e_wait_for 'Compile succesful' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.2
e2e_tmux send-keys -t e2e M-r
e2e_wait_for 'Run command line: C:\\D\.EXE' || e2e_finish
e2e_tmux send-keys -t e2e End
e2e_tmux send-keys -t e2e -l ' one Two'
e2e_tmux send-keys -t e2e Enter
e2e_wait_for '^one\|Two$' || e2e_finish
e2e_wait_for 'Runtime error 200: Division by zero' || e2e_finish
e2e_wait_for 'Press <Enter> to find it, <Esc> to continue\.\.\.' || e2e_finish
e2e_tmux send-keys -t e2e Enter
e2e_wait_for 'Target address found\.' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_wait_for '^ {6}Line 7 {4}Col 3 ' || e2e_finish

e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_finish
