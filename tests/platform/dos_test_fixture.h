// A machine whose drive C: is a fresh temporary directory, for tests of the DOS services.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/headless_host.h"
#include "platform/machine.h"

namespace korvan {

// Owns one directory on the host for the life of the object. A copy would name the same directory
// and its destructor would remove it under the other object, so pass this by reference.
class TempDrive {
 public:
  TempDrive() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "korvan-XXXXXX").string();
    // mkdtemp overwrites the six X characters with a unique suffix, so it needs the writable
    // buffer of a local string.
    root_ = mkdtemp(tmpl.data());
  }
  ~TempDrive() { std::filesystem::remove_all(root_); }
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& rel) const { return root_ + "/" + rel; }
  void Write(const std::string& rel, const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text can be read back as
    // soon as the call returns.
    std::ofstream(Path(rel), std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(Path(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(Path(rel)); }
  // Host names in the directory, sorted.
  std::vector<std::string> List(const std::string& rel = "") const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(rel.empty() ? root_ : Path(rel)))
      names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order; sorting lets a test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string root_;
};

inline MachineConfig TestConfig(const TempDrive& drive, uint32_t emsKb = 1024) {
  MachineConfig c;
  c.startDirectory = drive.Root();
  c.emsKb = emsKb;
  c.printerSpooler = "none";
  return c;
}

// A machine on a drive of its own, for tests of the DOS services alone.
struct DosRig {
  TempDrive drive;
  HeadlessHost host;
  Machine m{host, TestConfig(drive)};
};

inline std::span<const uint8_t> TextBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace korvan
