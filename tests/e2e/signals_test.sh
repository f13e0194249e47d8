# Every signal that would end Korvan, in each situation it can be in (the editor, a menu, a
# dialog, the DOS shell with a job running in it, the same swapped out to disk): the unsaved
# change is written to HELLO.SAV, the shell and its job are ended, the exit code is the
# signal's, and the terminal is as it was. SIGXFSZ ends nothing.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

printf 'hello\n' >"$E2E_TMP/hello.pas"
e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_first_start 'hello.pas' || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for '^ {6}Line 1 {4}Col 1 ' || e2e_finish
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0

# Goes from the editor into situation $1.
enter() {
  case $1 in
    editor) ;;
    menu)
      e2e_tmux send-keys -t e2e F10
      e2e_wait_for '^   File  Window  Edit' ;;
    dialog)
      e2e_tmux send-keys -t e2e F3
      e2e_wait_for 'File to edit:' ;;
    shell | swapped)
      e2e_tmux send-keys -t e2e M-f
      sleep 0.2
      e2e_tmux send-keys -t e2e -l 'o'
      e2e_wait_for 'DOS shell command line:' || return 1
      e2e_tmux send-keys -t e2e Enter
      e2e_wait_for '^Type EXIT to return to KORVAN' || return 1
      e2e_tmux send-keys -t e2e -l "exec sleep $job"
      e2e_tmux send-keys -t e2e Enter
      local tries=100
      until grep -aqs "^sleep.$job" /proc/[0-9]*/cmdline; do
        sleep 0.05
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { e2e_fail "$1: the job never ran"; return 1; }
      done
      # The swap file holds the program's memory, the buffers' text with it: the user's alone.
      if [ "$1" = swapped ]; then
        e2e_expect_equal "the swap file's mode" "$(stat -c %a "$E2E_TMP/korvan.swp")" 600
      fi ;;
  esac
}

# Byte $1 of the saved setup set to hex $2: 3283 is Swap to EMS/Disk, 78 window 1's save option
# (2: Off, so that the change is not saved before the shell).
setup_byte() {
  printf "\\x$2" | dd of="$E2E_TMP/korvan.cfg" bs=1 seek="$1" conv=notrunc status=none
}

# The shell job of each case sleeps a number of seconds no other run of this test uses.
job=$((100000 + $$ % 10000 * 1000))
letter_codes=(a b c d e f g h i j k l m n o p q r s t u v w x y z)
case_number=0
# Situation $1, the signals $2 sent one right after the other; the exit code is the first's
# (signals that arrive together are taken in the order of their numbers).
signal_case() {
  local situation=$1 signals=$2 first=${2%% *}
  local letter=${letter_codes[$((case_number % 26))]}
  case_number=$((case_number + 1))
  job=$((job + 1))
  local what="$situation, $signals"
  local command=$KORVAN
  [ "$situation" = swapped ] && command="KORVAN_EMS_KB=0 $KORVAN"
  restart_with_previous_setup "$command" '[0-9]+'
  e2e_tmux send-keys -t e2e -l "$letter"
  e2e_wait_for "^${letter}hello *\$" || e2e_finish
  enter "$situation" || e2e_finish
  local pid sig
  pid=$(e2e_child_pid korvan)
  for sig in $signals; do kill -s "$sig" "$pid"; done
  e2e_expect_end $((128 + $(kill -l "$first")))
  e2e_expect_equal "$what: the change saved" "$(cat "$E2E_TMP/hello.sav" 2>/dev/null)" \
    "${letter}hello"
  e2e_expect_equal "$what: the file kept" "$(cat "$E2E_TMP/hello.pas")" "hello"
  if grep -aqs "^sleep.$job" /proc/[0-9]*/cmdline; then e2e_fail "$what: the shell's job runs on"; fi
  [ -e "$E2E_TMP/korvan.swp" ] && e2e_fail "$what: the swap file is left behind"
  rm -f "$E2E_TMP/hello.sav"
}

for sig in TERM USR1 USR2 ALRM PIPE XCPU VTALRM PROF PWR STKFLT RTMIN SYS TRAP QUIT; do
  signal_case editor "$sig"
done
signal_case editor "HUP TERM"
signal_case menu HUP
signal_case dialog "HUP TERM"
setup_byte 78 02
for sigs in HUP "HUP TERM" USR1 SEGV; do signal_case shell "$sigs"; done
setup_byte 3283 01
for sigs in "HUP TERM" SEGV; do signal_case swapped "$sigs"; done
# Killed outright while swapped out: the next start removes the swap file left behind, and
# leaves alone a file of that kind of name that is not one.
restart_with_previous_setup "KORVAN_EMS_KB=0 $KORVAN" '[0-9]+'
job=$((job + 1))
enter swapped || e2e_finish
kill -s KILL "$(e2e_child_pid korvan)"
# Nothing can put the terminal back after SIGKILL: only the exit code is checked.
for _ in $(seq 100); do [ -s "$E2E_TMP/rc.$E2E_RUNS" ] && break; sleep 0.05; done
e2e_expect_equal "exit code of the kill" "$(cat "$E2E_TMP/rc.$E2E_RUNS")" "rc=137"
rm -f "$E2E_TMP/stty.after"
[ -e "$E2E_TMP/korvan.swp" ] || e2e_fail "no swap file was left to remove"
echo "not a swap file" >"$E2E_TMP/korvan.w01"
restart_with_previous_setup "$KORVAN" '[0-9]+'
[ -e "$E2E_TMP/korvan.swp" ] && e2e_fail "the stale swap file is still there"
e2e_expect_equal "another file kept" "$(cat "$E2E_TMP/korvan.w01")" "not a swap file"
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
setup_byte 3283 00

# A file size limit: the signal ends nothing.
restart_with_previous_setup "$KORVAN" '[0-9]+'
kill -s XFSZ "$(e2e_child_pid korvan)"
e2e_tmux send-keys -t e2e -l 'z'
e2e_wait_for '^zhello *$' || e2e_finish
kill -s TERM "$(e2e_child_pid korvan)"
e2e_expect_end 143

# Past the file size limit the save fails and says so, and the file is as it was.
for _ in $(seq 20); do printf '%099d\n' 0; done >"$E2E_TMP/hello.pas"
restart_with_previous_setup "ulimit -f 1; $KORVAN" '[0-9]+'
e2e_tmux send-keys -t e2e -l 'y'
e2e_tmux send-keys -t e2e F2
e2e_wait_for 'File save error\.  Try again\?' || e2e_finish
e2e_tmux send-keys -t e2e -l 'n'
kill -s TERM "$(e2e_child_pid korvan)"
e2e_expect_end 143
e2e_expect_equal "the file past the limit kept" "$(wc -c <"$E2E_TMP/hello.pas")" 2000
e2e_finish
