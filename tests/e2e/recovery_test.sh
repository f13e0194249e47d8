# Korvan in tmux killed with SIGKILL after typing: the next start on the file offers the changes
# back, Y puts them in the window, and the file on disk stays as it was until a save.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

cd "$E2E_TMP" || exit 1
printf 'program p;\nbegin\nend.\n' >prog.pas
original=$(od -An -c prog.pas)
recover_dir=$E2E_TMP/state/korvan/recover

e2e_run "cd $E2E_TMP && $KORVAN prog.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:PROG\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e -l 'typed before the kill '
e2e_wait_for 'typed before the kill' || e2e_finish
# More than the 4 seconds without a key after which the changes are kept.
sleep 5
pid=$(e2e_child_pid korvan)
[ -n "$pid" ] || e2e_fail "no korvan process"
kept=$(ls "$recover_dir" 2>/dev/null | wc -l)
e2e_expect_equal "recovery files before the kill" "$kept" 1
e2e_expect_equal "state directory mode" "$(stat -c %a "$recover_dir")" 700
e2e_expect_equal "recovery file mode" "$(stat -c %a "$recover_dir"/* 2>/dev/null)" 600
kill -KILL "$pid"
# Nothing puts the terminal back after SIGKILL: reset does.
for _ in $(seq 100); do [ -s "$E2E_TMP/stty.after" ] && break; sleep 0.05; done
e2e_expect_equal "exit code after SIGKILL" "$(cat "$E2E_TMP/rc.$E2E_RUNS")" "rc=137"
rm -f "$E2E_TMP/stty.after"
e2e_tmux send-keys -t e2e -l 'reset; clear' && e2e_tmux send-keys -t e2e Enter
e2e_wait_for '^\$$' || e2e_finish

e2e_run "cd $E2E_TMP && $KORVAN prog.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for 'Recover the changes\?' || e2e_finish
e2e_wait_for 'C:\\PROG\.PAS' || e2e_finish
e2e_wait_for 'has changes that were not saved' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'Line 1 .*C:PROG\.PAS' || e2e_finish
e2e_wait_for '^typed before the kill program p;$' || e2e_finish
e2e_expect_equal "the file on disk" "$(od -An -c prog.pas)" "$original"

# Abandoning the file drops the changes and their recovery file; the quit then has nothing to
# save.
e2e_tmux send-keys -t e2e C-k C-q
e2e_wait_for 'Abandon file\?' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_wait_for 'C:NONAME\.1' || e2e_finish
e2e_expect_equal "recovery files after abandoning" "$(ls "$recover_dir" | wc -l)" 0
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_expect_equal "the file on disk after quitting" "$(od -An -c prog.pas)" "$original"
e2e_finish
