# Shared by the end-to-end tests: a private tmux server at 80x25 with a shell in its one pane,
# and polling of the pane's screen. Sourced with the build directory as $1.
set -u
BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
E2E_SOCKET="korvan-e2e-$$-$RANDOM"
E2E_TMP=$(mktemp -d)
E2E_FAILED=0

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null
  # A program of the test that has not ended a moment after its terminal went away (seen once: a
  # sanitizer build stuck in the leak check at its exit) is not left running after the test.
  sleep 0.2
  local proc
  for proc in /proc/[0-9]*; do
    case $(readlink "$proc/cwd" 2>/dev/null) in
      "$E2E_TMP" | "$E2E_TMP"/*) [ "${proc#/proc/}" != $$ ] && kill -9 "${proc#/proc/}" 2>/dev/null ;;
    esac
  done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Starts the server with a plain shell in the pane; extra arguments are tmux options to set.
# Korvan's recovery files go to the test's own state directory, never the user's.
e2e_start() {
  printf 'PS1="$ "\n' >"$E2E_TMP/rc"
  e2e_tmux -f /dev/null new-session -d -x 80 -y 25 -s e2e \
    "env COLORTERM=${E2E_COLORTERM:-} XDG_STATE_HOME=$E2E_TMP/state bash --noprofile --rcfile $E2E_TMP/rc -i" \
    || exit 1
  while [ $# -gt 0 ]; do
    e2e_tmux set-option -s "$1" "$2"
    shift 2
  done
  e2e_wait_for "^\\$" || exit 1
}

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }

# Waits until a line of the screen matches the extended regular expression $1 (5 s at most).
e2e_wait_for() {
  local pattern=$1 tries=${2:-100}
  while [ "$tries" -gt 0 ]; do
    e2e_screen | grep -Eq -- "$pattern" && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  echo "FAIL: the screen never showed /$pattern/; it shows:" >&2
  e2e_screen | sed 's/^/  | /' >&2
  E2E_FAILED=1
  return 1
}

# Waits until the file $1 holds $2 as `od -c` spells it (5 s at most).
e2e_wait_for_file() {
  local tries=100 now
  while [ "$tries" -gt 0 ]; do
    now=$(od -An -c "$1" 2>/dev/null | tr -s ' \n' ' ')
    [ "$now" = " $2 " ] && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "$1 holds [$now], not [ $2 ]"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
}

e2e_expect_equal() {
  if [ "$2" != "$3" ]; then
    e2e_fail "$1: expected [$3], got [$2]"
    return 1
  fi
}

# Runs a command line in the pane's shell; its exit code lands in $E2E_TMP/rc.N.
E2E_RUNS=0
e2e_run() {
  E2E_RUNS=$((E2E_RUNS + 1))
  e2e_tmux send-keys -t e2e -l "stty -g >$E2E_TMP/stty.before; $1; echo \"rc=\$?\" >$E2E_TMP/rc.$E2E_RUNS; stty -g >$E2E_TMP/stty.after"
  e2e_tmux send-keys -t e2e Enter
}

# Waits for the last e2e_run to end; checks its exit code and that the terminal is as it was.
e2e_expect_end() {
  local want=$1 tries=100
  while [ ! -s "$E2E_TMP/stty.after" ] || [ ! -s "$E2E_TMP/rc.$E2E_RUNS" ]; do
    sleep 0.05
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ]; then
      e2e_fail "run $E2E_RUNS did not end"
      e2e_screen | sed 's/^/  | /' >&2
      return 1
    fi
  done
  sleep 0.05
  e2e_expect_equal "exit code of run $E2E_RUNS" "$(cat "$E2E_TMP/rc.$E2E_RUNS")" "rc=$want"
  e2e_expect_equal "terminal modes after run $E2E_RUNS" "$(cat "$E2E_TMP/stty.after")" \
    "$(cat "$E2E_TMP/stty.before")"
  e2e_expect_equal "alternate screen after run $E2E_RUNS" \
    "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')" 0
  e2e_expect_equal "cursor shown after run $E2E_RUNS" \
    "$(e2e_tmux display-message -p -t e2e '#{cursor_flag}')" 1
  rm -f "$E2E_TMP/stty.after"
}

# The process the pane's shell is running, by program name (from /proc: no procps needed).
e2e_child_pid() {
  local parent pid comm state ppid rest stat
  parent=$(e2e_tmux display-message -p -t e2e '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    { read -r pid comm state ppid rest <"$stat"; } 2>/dev/null || continue
    if [ "$ppid" = "$parent" ] && [ "$comm" = "($1)" ]; then echo "$pid"; fi
  done
}

# The first start, from the configuration notice: Esc to it, Enter to the about box, and $1
# typed as the file to edit. Returns non-zero when a screen did not come.
# No to "Error loading macro file.  Try again?", asked at a start without a macro file (the
# first: quitting writes one).
e2e_no_macro_file() {
  e2e_wait_for 'Error loading macro file\.  Try again\?' || return 1
  e2e_tmux send-keys -t e2e -l 'n'
}

# The first start's notice, the about box and no macro file, up to what follows them.
e2e_past_first_notices() {
  e2e_tmux send-keys -t e2e Escape
  e2e_wait_for 'KORVAN version 1\.0' || return 1
  e2e_tmux send-keys -t e2e Enter
  e2e_no_macro_file
}

# The file to edit asked for: the name offered cleared and $1 typed.
e2e_enter_file_name() {
  e2e_tmux send-keys -t e2e C-y
  e2e_tmux send-keys -t e2e -l "$1"
  e2e_tmux send-keys -t e2e Enter
}

# Then the file to edit: $1.
e2e_first_start() {
  e2e_past_first_notices || return 1
  e2e_wait_for 'File to edit: \*\.PAS' || return 1
  e2e_enter_file_name "$1"
}

# The key $1 (F3 to load, F4 to open a window), then the file $2.
e2e_edit_file() {
  e2e_tmux send-keys -t e2e "$1"
  e2e_wait_for 'File to edit:' || return 1
  e2e_enter_file_name "$2"
}

# Starts Korvan with command line $1 and the previous setup restored (its file HELLO.PAS), and
# goes to the editor: the cursor where it was at the quit (column $2, an extended regular
# expression), then Home.
# (An Esc followed at once by a letter would be Alt and the letter.)
restart_with_previous_setup() {
  e2e_run "$1"
  e2e_wait_for 'KORVAN version 1\.0' || e2e_finish
  e2e_tmux send-keys -t e2e Enter
  e2e_wait_for 'Restore previous setup\?' || e2e_finish
  e2e_tmux send-keys -t e2e -l 'y'
  # A run that ended by a signal wrote no macro file, so the question comes; a quit wrote one.
  e2e_wait_for 'File to edit: C:\\HELLO\.PAS|Error loading macro file' || e2e_finish
  if e2e_screen | grep -q 'Error loading macro file'; then
    e2e_tmux send-keys -t e2e -l 'n'
  fi
  e2e_wait_for 'File to edit: C:\\HELLO\.PAS' || e2e_finish
  e2e_tmux send-keys -t e2e Enter
  e2e_wait_for '^   File  Window  Edit' || e2e_finish
  e2e_tmux send-keys -t e2e Escape
  e2e_wait_for "^ {6}Line 1 {4}Col $2 " || e2e_finish
  e2e_tmux send-keys -t e2e Home
  e2e_wait_for '^ {6}Line 1 {4}Col 1 ' || e2e_finish
}

e2e_finish() {
  if [ "$E2E_FAILED" -ne 0 ]; then
    echo "e2e: FAILED" >&2
    exit 1
  fi
  echo "e2e: passed"
  exit 0
}
