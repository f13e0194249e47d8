// Terminal capabilities from terminfo. The library's header defines many short macros, so it is
// included here alone.
#include "platform/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace korvan {
namespace {

constexpr char kSaveCursor[] = {'\x1b', '7', 0};
constexpr char kRestoreCursor[] = {'\x1b', '8', 0};

bool StringIs(const char* name, const char* value) {
  const char* cap = tigetstr(const_cast<char*>(name));
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1) && std::strcmp(cap, value) == 0;
}

}  // namespace

TerminalFeatures TerminalFeaturesOf(const char* term) noexcept {
  TerminalFeatures features;
  if (term == nullptr || *term == 0) return features;
  int error = 0;
  // No output descriptor: only the database is read, nothing is sent or sized.
  TERMINAL* previous = cur_term;
  if (setupterm(term, -1, &error) != OK) return features;
  features.backgroundErase = tigetflag(const_cast<char*>("bce")) > 0;
  // The writer sends ESC 7 and ESC 8 itself: only an entry that names exactly them counts.
  features.saveCursor = StringIs("sc", kSaveCursor) && StringIs("rc", kRestoreCursor);
  del_curterm(cur_term);
  set_curterm(previous);
  return features;
}

}  // namespace korvan
