# Korvan in tmux: a block deleted with Ctrl-K Y comes back with Undo (Alt-Backspace, which the
# terminal sends as ESC DEL) and goes again with Redo (Ctrl-^, the byte 1Eh); the file on disk
# has only what was saved.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

# Waits until no line of the screen matches $1 (5 s at most).
wait_for_gone() {
  local tries=100
  while [ "$tries" -gt 0 ]; do
    e2e_screen | grep -Eq -- "$1" || return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "the screen still shows /$1/"
  e2e_screen | sed 's/^/  | /' >&2
}

cd "$E2E_TMP" || exit 1
printf 'alpha\nbeta\ngamma\n' >undo.pas

e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_first_start 'undo' || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:UNDO\.PAS' || e2e_finish

# Typing, then the second line marked as the block and deleted.
e2e_tmux send-keys -t e2e -l 'new '
e2e_wait_for '^new alpha' || e2e_finish
e2e_tmux send-keys -t e2e Down Home C-k C-b Down C-k C-k C-k C-y
wait_for_gone '^beta'
e2e_wait_for '^gamma' || e2e_finish

e2e_tmux send-keys -t e2e M-BSpace
e2e_wait_for '^beta' || e2e_finish
e2e_wait_for '^new alpha' || e2e_finish
e2e_wait_for 'Line 3 +Col 1 ' || e2e_finish

e2e_tmux send-keys -t e2e C-^
wait_for_gone '^beta'

# Saved without the block, then the block and the typing undone: the file keeps what was saved.
e2e_tmux send-keys -t e2e F2
e2e_wait_for_file undo.pas 'n e w a l p h a \n g a m m a \n'
e2e_tmux send-keys -t e2e M-BSpace M-BSpace
e2e_wait_for '^alpha' || e2e_finish
e2e_wait_for '^beta' || e2e_finish
e2e_tmux send-keys -t e2e M-BSpace
e2e_wait_for 'Nothing to undo' || e2e_finish
e2e_wait_for_file undo.pas 'n e w a l p h a \n g a m m a \n'

e2e_finish
