# Korvan in tmux on a UTF-8 source: its accents shown as characters, and a u-umlaut typed into
# it written as UTF-8, every other byte as it was.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

printf '{ Gr\303\274\303\237e, se\303\261or }\nend.\n' >"$E2E_TMP/utf8.pas"
e2e_run "cd $E2E_TMP && LANG=C.UTF-8 $KORVAN utf8.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^\{ Grüße, señor \}' || e2e_finish
e2e_wait_for 'Col 1 ' || e2e_finish
e2e_tmux send-keys -t e2e -l 'ü'
e2e_wait_for '^ü\{ Grüße, señor \}' || e2e_finish
e2e_wait_for 'Col 2 ' || e2e_finish
e2e_tmux send-keys -t e2e F2
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_expect_equal "saved bytes" "$(od -An -tx1 "$E2E_TMP/utf8.pas" | tr -s ' \n' ' ')" \
  " c3 bc 7b 20 47 72 c3 bc c3 9f 65 2c 20 73 65 c3 b1 6f 72 20 7d 0a 65 6e 64 2e 0a "
e2e_finish
