// The message file's lines, and the file written where the editor looks for it.
#include "message_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/dos_drives.h"

namespace korvan::tools {
namespace {

// A field holds no TAB and no line end, so that each line splits into the same fields.
std::string Field(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

std::string MessageFileText(const std::vector<FpcError>& messages,
                            const std::function<std::string(const std::string&)>& toDos) {
  std::string text;
  for (const FpcError& m : messages) {
    text += m.kind + '\t' + std::to_string(std::max(m.line, 0)) + '\t' +
            std::to_string(std::max(m.column, 0)) + '\t' +
            Field(m.file.empty() ? std::string() : toDos(m.file)) + '\t' +
            std::to_string(m.number) + '\t' + Field(m.message) + '\n';
  }
  return text;
}

void WriteMessageFile(const std::string& text) {
  std::string name = korvan::DosDrives::FindEntry(".", kMessageFileName).value_or("tpc.msg");
  if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

}  // namespace korvan::tools
