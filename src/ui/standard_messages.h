// The messages several subsystems raise: file access, memory shortage, files too large, the
// exit question and the swapping notice.
#pragma once

#include <string_view>

namespace korvan {

struct Ui;

void ReportAccessError(Ui& ui, std::string_view fileName);
void ReportLowMemory(Ui& ui);
// The blinking status-line notice for when the heap had no room for a screen copy.
void ReportStatusLowMemory(Ui& ui);
void ReportCannotComplete(Ui& ui);
void ReportFileTooLarge(Ui& ui);
// Shows the notice and ends the program through the normal shutdown.
[[noreturn]] void AbortNoBuffers(Ui& ui);
bool VerifyExit(Ui& ui);
void ShowSwapping(Ui& ui);

}  // namespace korvan
