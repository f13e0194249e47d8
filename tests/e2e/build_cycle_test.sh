# The build of a program of a main file and two units, in tmux at 80x25 with the real compiler:
# F9 from a unit's window builds the main program and opens the other unit at its error;
# Alt-F8 and Alt-F7 walk the build's three messages in the two units.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

printf 'program main;\r\nuses unita, unitb;\r\nbegin\r\n  writeln(Twice(3), Half(8));\r\nend.\r\n' \
  >"$E2E_TMP/main.pas"
printf 'unit unita;\r\ninterface\r\nfunction Twice(n: integer): integer;\r\nimplementation\r\nfunction Twice(n: integer): integer;\r\nvar unused: integer;\r\nbegin\r\n  Twice := n * 2;\r\nend;\r\nend.\r\n' \
  >"$E2E_TMP/unita.pas"
printf 'unit unitb;\r\ninterface\r\nfunction Half(n: integer): integer;\r\nimplementation\r\nfunction Half(n: integer): integer;\r\nvar w: word;\r\nbegin\r\n  Half := n div 2 + y;\r\n  Half := Half + z;\r\nend;\r\nend.\r\n' \
  >"$E2E_TMP/unitb.pas"
e2e_run "cd $E2E_TMP && $KORVAN --main main.pas unita.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:UNITA\.PAS' || e2e_finish

e2e_tmux send-keys -t e2e F9
e2e_wait_for 'Error 5000: Identifier not found "y"\.' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_wait_for '^ {6}Line 8 {4}Col 21 .*C:UNITB\.PAS' || e2e_finish
e2e_expect_equal "the main program kept" "$(cat "$E2E_TMP/korvan.ini")" 'main program = C:\MAIN.PAS'
e2e_wait_for '2 errors, 1 note: Alt-F8 next, Alt-F7 previous' || e2e_finish

e2e_tmux send-keys -t e2e M-F8
e2e_wait_for '3 of 3  UNITB\.PAS\(9,18\)' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_wait_for '^ {6}Line 9 {4}Col 18 .*C:UNITB\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e M-F7
e2e_wait_for '2 of 3  UNITB\.PAS\(8,21\)' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_tmux send-keys -t e2e M-F7
e2e_wait_for 'Note 5025: Local variable "unused" not used\.' || e2e_finish
e2e_tmux send-keys -t e2e Escape
sleep 0.3
e2e_wait_for '^ {6}Line 6 {4}Col 5 .*C:UNITA\.PAS' || e2e_finish

e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_finish
