# Korvan in tmux saving real files: the file loaded is the one saved while case variants sit
# beside it, a symlink is written through, a file another program changed is written over
# only when the user agrees, and a buffer whose save fails is not given up by a load.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

cd "$E2E_TMP" || exit 1
printf 'a\r\n' >ONE.PAS
printf 'b\n' >One.pas
printf 'c\n' >one.pas
printf 'mine\n' >'one.$$$'
mkdir real && printf 't\n' >real/t.pas && ln -s real/t.pas link.pas

e2e_run "cd $E2E_TMP && $KORVAN"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_first_start 'one' || e2e_finish
e2e_wait_for '^   File  Window  Edit' || e2e_finish
e2e_tmux send-keys -t e2e Escape
e2e_wait_for 'C:ONE\.PAS' || e2e_finish

# Two saves, each with its backup: only ONE.PAS and ONE.BAK change.
e2e_tmux send-keys -t e2e -l 'x'
e2e_tmux send-keys -t e2e F2
e2e_wait_for_file ONE.PAS 'x a \r \n'
e2e_tmux send-keys -t e2e -l 'y'
e2e_tmux send-keys -t e2e F2
e2e_wait_for_file ONE.PAS 'x y a \r \n'
e2e_wait_for_file ONE.BAK 'x a \r \n'
e2e_expect_equal "case variants" "$(cat One.pas one.pas 'one.$$$')" "$(printf 'b\nc\nmine')"

# Another program changes the file: N leaves it, Y writes over it with a backup of theirs.
printf 'theirs\r\n' >ONE.PAS
e2e_tmux send-keys -t e2e -l 'z'
e2e_tmux send-keys -t e2e F2
e2e_wait_for 'has been changed on disk since it was loaded or saved\.' || e2e_finish
e2e_wait_for 'C:\\ONE\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e -l 'n'
e2e_wait_for 'F1Help F2Save' || e2e_finish
e2e_wait_for_file ONE.PAS 't h e i r s \r \n'
e2e_tmux send-keys -t e2e F2
e2e_wait_for 'Write over it\?' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_wait_for_file ONE.PAS 'x y z a \r \n'
e2e_wait_for_file ONE.BAK 't h e i r s \r \n'

# Through the symlink: the link stays and its target gets the text, its backup beside it.
e2e_edit_file F3 'link' || e2e_finish
e2e_wait_for 'C:LINK\.PAS' || e2e_finish
e2e_tmux send-keys -t e2e -l 'q'
e2e_tmux send-keys -t e2e F2
e2e_wait_for_file real/t.pas 'q t \n'
e2e_wait_for_file real/t.bak 't \n'
e2e_expect_equal "link kept" "$(readlink link.pas)" "real/t.pas"

# A save that fails cancels the load that would give up the buffer: the text stays in it.
chmod 0444 real/t.pas
e2e_tmux send-keys -t e2e -l 'r'
e2e_edit_file F3 'one' || e2e_finish
e2e_wait_for 'File save error\.  Try again\?' || e2e_finish
e2e_tmux send-keys -t e2e -l 'n'
e2e_wait_for 'C:LINK\.PAS' || e2e_finish
e2e_wait_for '^qrt$' || e2e_finish
chmod 0644 real/t.pas
e2e_tmux send-keys -t e2e F2
e2e_wait_for_file real/t.pas 'q r t \n'
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_finish
