// Fuzz target: any bytes read as the compiler stand-in's message file give messages whose
// texts fit the screen and hold no control characters, and every place they name, looked up in
// any text, is an offset inside that text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "compiler/build_messages.h"
#include "compiler/error_location.h"

using namespace korvan;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  BuildMessages messages = ParseBuildMessages(text);
  Require(messages.list.size() <= kMaxBuildMessages);
  Require(messages.current == messages.list.size());
  const uint16_t length = static_cast<uint16_t>(std::min<size_t>(size, 0xFFFF));
  for (size_t i = 0; i < messages.list.size(); ++i) {
    const BuildMessage& m = messages.list[i];
    Require(m.heading.size() <= 76 && m.file.size() <= 76);
    Require(std::none_of(m.heading.begin(), m.heading.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 32; }));
    Require(MessageTextPosition(data, length, m.line, m.column) <= length);
    Require(!BuildMessagePlace(messages, i).empty());
  }
  BuildMessageSummary(messages);
  ErrorPosition screen;
  screen.column = size > 0 ? data[0] : 0;
  screen.line = size > 1 ? data[1] : 0;
  AlignWithScreenError(messages, screen);
  Require(messages.current <= messages.list.size());
  Require(screen.column == 0 || messages.current < messages.list.size());
  return 0;
}
