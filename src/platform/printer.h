// The printer on the first parallel port. Text sent to it goes to the host's spooler (`lp`)
// when there is one, a job at a time, and otherwise to a file; a job the spooler refuses is
// put in the file instead, so nothing printed is lost silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/keyboard_service.h"

namespace korvan {

class Printer {
 public:
  // `spooler`: the command a job is piped into (its output is discarded), empty for none.
  // `file`: the host file printed text is appended to without a spooler.
  Printer(std::string spooler, std::string file);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Prints the bytes; false when they could be neither spooled nor written to the file. A form
  // feed ends the job. Without a spooler the bytes are in the file when this returns.
  bool Write(const uint8_t* bytes, size_t count) noexcept;
  // Hands what was printed since the last job to the spooler as one job (DOS commit or close
  // of the printer handle, and the end of the program, do this). False when even the file
  // could not take a refused job.
  bool EndJob() noexcept;
  bool JobPending() const noexcept { return !job_.empty(); }

  const std::string& Spooler() const noexcept { return spooler_; }
  const std::string& File() const noexcept { return file_; }

  // The spooler a host has: "lp" when it is on the PATH, otherwise nothing.
  static std::string FindSpooler();

 private:
  bool AppendToFile(const uint8_t* bytes, size_t count) noexcept;

  std::string spooler_;
  std::string file_;
  std::string job_;
  int fileFd_ = -1;  // the printer file, open while text goes to it
};

// Sits next to the keyboard service: when the program reads a key (printing only checks for
// one between bytes), what it printed before is a finished job and goes to the spooler.
class PrinterJobHook : public KeyboardHook {
 public:
  explicit PrinterJobHook(Printer& printer) : printer_(printer) {}
  KeyStroke ReadKey(KeyboardNext next) override {
    if (printer_.JobPending()) printer_.EndJob();
    return next.ReadKey();
  }
  std::optional<KeyStroke> CheckKey(KeyboardNext next) override { return next.CheckKey(); }

 private:
  Printer& printer_;
};

}  // namespace korvan
