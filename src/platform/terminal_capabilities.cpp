// Terminal capabilities from terminfo. The library's header defines many short macros, so it is
// included here alone.
#include "platform/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace korvan {

bool TerminalErasesInBackground(const char* term) noexcept {
  if (term == nullptr || *term == 0) return false;
  int error = 0;
  // No output descriptor: only the database is read, nothing is sent or sized.
  TERMINAL* previous = cur_term;
  if (setupterm(term, -1, &error) != OK) return false;
  int bce = tigetflag(const_cast<char*>("bce"));
  del_curterm(cur_term);
  set_curterm(previous);
  return bce > 0;
}

}  // namespace korvan
