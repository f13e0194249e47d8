// The private message file: made, read and removed by host calls, never through the emulated
// DOS, whose drives are the user's.
#include "compiler/build_message_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/machine.h"
#include "platform/private_directory.h"

namespace korvan {
namespace {

constexpr size_t kMaxFileBytes = 4u << 20;  // far more than kMaxBuildMessages lines take

}  // namespace

struct BuildMessageFile::State {
  std::string temporary;
  std::string directory;  // empty until made
  bool named = false;     // handed to the compile that runs now
  bool failed = false, told = false;

  std::string File() const { return directory + "/" + std::string(kBuildMessageFile); }

  // With whatever a stand-in stopped half-way left beside the file.
  void Remove() {
    if (directory.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    directory.clear();
  }
};

BuildMessageFile::BuildMessageFile(Machine& machine) : state_(std::make_shared<State>()) {
  // A machine whose configuration names no temporary directory (a test's) uses the host's.
  const std::string& temporary = machine.config.temporaryDirectory;
  state_->temporary = temporary.empty() ? "/tmp" : temporary;
  machine.exitSteps.Register([state = state_] { state->Remove(); });
}

BuildMessageFile::~BuildMessageFile() {
  state_->Remove();
}

std::string BuildMessageFile::Prepare() {
  State& s = *state_;
  s.named = false;
  s.directory = PrivateDirectory(s.temporary, "korvan-build", s.directory);
  s.failed = s.directory.empty();
  if (s.failed) return {};
  // The file of a compile that ended before it was read must never pass for this one's.
  s.failed = unlink(s.File().c_str()) != 0 && errno != ENOENT;
  s.named = !s.failed;
  return s.named ? s.File() : std::string();
}

bool BuildMessageFile::FirstFailureUntold() {
  State& s = *state_;
  if (!s.failed || s.told) return false;
  s.told = true;
  return true;
}

BuildMessages BuildMessageFile::Take() {
  State& s = *state_;
  if (!s.named || s.directory.empty()) return {};
  s.named = false;
  const std::string file = s.File();
  int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::array<char, 32768> chunk;
    ssize_t done = 0;
    while (text.size() < kMaxFileBytes && (done = read(fd, chunk.data(), chunk.size())) > 0) {
      text.append(chunk.data(), static_cast<size_t>(done));
    }
  }
  close(fd);
  unlink(file.c_str());
  if (!HasBuildMessageSignature(text)) return {};
  return ParseBuildMessages(text);
}

}  // namespace korvan
