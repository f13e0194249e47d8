// Building the queued key sequences.
#include "menus/queued_keys.h"

namespace korvan {
namespace {

constexpr char kCtrlK = 11, kCtrlQ = 17, kEnter = 13;
// "Word left" erases the whole value an engine prompt offers: an empty answer must replace the
// value of the last use, not accept it.
constexpr char kEraseAnswer = 1;
constexpr char kPrintCode = '\xF3', kReadCode = '\xFA', kWriteCode = '\xFB', kFindCode = '\xF1',
               kReplaceCode = '\xF0';

std::string Sequence(char prefix, char code, std::initializer_list<std::string_view> answers) {
  std::string keys{prefix, code};
  for (std::string_view answer : answers) {
    if (answer.empty()) keys += kEraseAnswer;
    keys += answer;
    keys += kEnter;
  }
  return keys.substr(0, kQueuedKeysMax);
}

}  // namespace

std::string CopyBlockKeys() {
  return {kCtrlK, 3};
}
std::string MoveBlockKeys() {
  return {kCtrlK, 22};
}
std::string PrintBlockKeys() {
  return {kCtrlK, kPrintCode};
}
std::string ReadBlockKeys(std::string_view fileName) {
  return Sequence(kCtrlK, kReadCode, {fileName});
}
std::string WriteBlockKeys(std::string_view fileName) {
  return Sequence(kCtrlK, kWriteCode, {fileName});
}
std::string FindKeys(const SearchDialogState& s) {
  return Sequence(kCtrlQ, kFindCode, {s.dialogFindText, s.findOptions});
}
std::string ReplaceKeys(const SearchDialogState& s) {
  return Sequence(kCtrlQ, kReplaceCode, {s.dialogFindText, s.dialogReplaceText, s.replaceOptions});
}
std::string ToggleBlockKeys() {
  return {kCtrlK, 'H'};
}

}  // namespace korvan
