# Korvan in tmux: syntax colours turned on from the Options menu show a Pascal file's reserved
# words, comment, string and number each in its colour (read with capture-pane -e), the choice
# lands in KORVAN.INI, and the next start shows the colours at once.
. "$(dirname "$0")/lib.sh"
KORVAN=$BUILD_DIR/korvan
e2e_start

printf "begin { note } 'str' 42 end.\n" >"$E2E_TMP/demo.pas"
LINE="begin { note } 'str' 42 end."

# The window's first text row with its escape sequences.
first_row() { e2e_tmux capture-pane -e -p -t e2e | sed -n 2p; }

# The last foreground colour set before $2 in the captured row $1.
fg_at() {
  local prefix=${1%%"$2"*}
  printf '%s' "$prefix" | grep -oE $'\e''\[[0-9;]*m' | grep -E '\[(38;[0-9;]*|3[0-79]|9[0-7])m' |
    tail -n 1
}

# Waits until the first row shows the line in colours (on) or in one colour (off).
wait_for_colours() {
  local want=$1 tries=60 row mid
  while [ "$tries" -gt 0 ]; do
    row=$(first_row)
    mid=${row#*begin}
    mid=${mid%%end.*}
    case $want in
      on) [[ $mid == *$'\e'* ]] && return 0 ;;
      off) [[ $row == *begin* && $mid != *$'\e'* ]] && return 0 ;;
    esac
    sleep 0.05
    tries=$((tries - 1))
  done
  e2e_fail "the first row is not in colours $want: $(printf '%s' "$row" | cat -v)"
  return 1
}

# Each class in its own colour, none in the normal one; reserved words in white.
expect_classes() {
  local row normal keyword comment string number
  row=$(first_row)
  normal=$1
  keyword=$(fg_at "$row" "begin")
  comment=$(fg_at "$row" "{ note")
  string=$(fg_at "$row" "'str'")
  number=$(fg_at "$row" "42")
  for colour in "$keyword" "$comment" "$string" "$number"; do
    [ -n "$colour" ] && [ "$colour" != "$normal" ] ||
      e2e_fail "$2: a class in the normal colour: $(printf '%s' "$row" | cat -v)"
  done
  [ "$(printf '%s\n' "$keyword" "$comment" "$string" "$number" | sort -u | wc -l)" -eq 4 ] ||
    e2e_fail "$2: two classes share a colour: $(printf '%s' "$row" | cat -v)"
  [[ $keyword =~ (231|97|255\;255\;255)m$ ]] ||
    e2e_fail "$2: reserved words not white: $(printf '%s' "$keyword" | cat -v)"
}

e2e_tmux send-keys -t e2e -l 'clear'
e2e_tmux send-keys -t e2e Enter
e2e_run "cd $E2E_TMP && $KORVAN demo.pas"
e2e_wait_for 'KORVAN\.CFG was not found\.' || e2e_finish
e2e_past_first_notices || e2e_finish
e2e_wait_for "^$LINE" || e2e_finish
e2e_tmux send-keys -t e2e Escape
wait_for_colours off || e2e_finish
NORMAL=$(fg_at "$(first_row)" "begin")

e2e_tmux send-keys -t e2e M-o
e2e_wait_for 'Syntax colours +Off' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_wait_for 'Syntax colours +On' || e2e_finish
wait_for_colours on || e2e_finish
expect_classes "$NORMAL" "from the menu"
e2e_tmux send-keys -t e2e Escape Escape
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
grep -qi '^syntax colours *= *on' "$E2E_TMP"/[kK][oO][rR][vV][aA][nN].[iI][nN][iI] ||
  e2e_fail "KORVAN.INI does not hold the choice"

e2e_tmux send-keys -t e2e -l 'clear'
e2e_tmux send-keys -t e2e Enter
e2e_run "$KORVAN demo.pas"
e2e_wait_for 'KORVAN version 1\.0' || e2e_finish
e2e_tmux send-keys -t e2e Enter
e2e_wait_for "^$LINE" || e2e_finish
wait_for_colours on || e2e_finish
expect_classes "$NORMAL" "after the restart"
e2e_tmux send-keys -t e2e M-x
e2e_wait_for 'Verify exit' || e2e_finish
e2e_tmux send-keys -t e2e -l 'y'
e2e_expect_end 0
e2e_finish
