# Korvan in tmux as a Linux user meets it: --help and --version, files named on the command line,
# a bracketed paste of indented code, mouse clicks on the menu bar and in the text.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

e2e_run "cd $E2E_TMP && $KORVAN --version"
e2e_expect_end 0
e2e_wait_for '^korvan [0-9]' || e2e_finish
e2e_run "$KORVAN --help | head -1"
e2e_expect_end 0
e2e_wait_for '^Usage: korvan \[OPTION\]' || e2e_finish
e2e_run "$KORVAN --bogus"
e2e_expect_end 2
e2e_wait_for 'unknown option --bogus' || e2e_finish

# Two files named: each in its window, the last one current; no question on the way.
mkdir -p "$E2E_TMP/src"
printf 'program prog;\nbegin\nend.\n' >"$E2E_TMP/prog.pas"
printf 'unit unit1;\n' >"$E2E_TMP/src/unit1.pas"
e2e_tmux send-keys -t e2e -l 'clear'
e2e_tmux send-keys -t e2e Enter
e2e_run "$KORVAN prog.pas src/unit1.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:UNIT1\.PAS' || e2e_finish
e2e_wait_for '^unit unit1;' || e2e_finish
e2e_tmux send-keys -t e2e F6
e2e_wait_for 'C:PROG\.PAS' || e2e_finish
e2e_wait_for '^program prog;' || e2e_finish

# A paste (tmux sends it bracketed because Korvan asked for it) keeps its indentation under
# auto-indent; F2 saves it.
e2e_tmux send-keys -t e2e Down
printf 'if a then\n    b;\n\tc;\n' | e2e_tmux load-buffer -b korvan -
e2e_tmux paste-buffer -p -b korvan -t e2e
e2e_wait_for '^    b;' || e2e_finish
e2e_tmux send-keys -t e2e F2

# The mouse, as the SGR reports a terminal sends for a pane that asks for them: a click in the
# text puts the cursor on that character; F10 and a click on "File" open the File menu.
e2e_expect_equal "mouse reporting while running" \
  "$(e2e_tmux display-message -p -t e2e '#{mouse_standard_flag}#{mouse_sgr_flag}')" 11
e2e_tmux send-keys -t e2e -l $'\e[<0;7;4M\e[<0;7;4m'
e2e_wait_for '^ {6}Line 3 {4}Col 7 ' || e2e_finish
e2e_tmux send-keys -t e2e F10
e2e_wait_for '^   File  Window' || e2e_finish
e2e_tmux send-keys -t e2e -l $'\e[<0;4;1M\e[<0;4;1m'
e2e_wait_for 'Load a file' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_expect_equal "mouse reporting after the end" \
  "$(e2e_tmux display-message -p -t e2e '#{mouse_standard_flag}#{mouse_sgr_flag}')" 00
e2e_expect_equal "pasted file" "$(cat "$E2E_TMP/prog.pas")" \
  "$(printf 'program prog;\nif a then\n    b;\n\tc;\nbegin\nend.\n')"

e2e_finish
