// The configuration file: the Settings image read at start-up and written at quit, before a
// compiler other than TPC, and on request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dos.h"

namespace korvan {

struct Ui;

// Why a safe save stopped at `step`, as the end of "The write stopped because ...".
std::string SaveFailureReason(DosSaveStep step, uint16_t error);

// The configuration file's name completed to a full path in the current directory, as the
// Files menu shows it.
std::string ConfigFileFullPath(const Dos& dos);

// The complete new image an earlier version left beside the configuration file when it was
// stopped between removing the old file and renaming the new one; taken when it is all there is.
std::string ConfigTempFileName();

// Reads the image; a missing, unreadable or short file is reported with the not-found notice
// and the result is false (the settings are untouched). A readable file whose fields hold
// unusable values is taken with those fields at their defaults.
bool ReadConfig(Ui& ui);

// `saveWindows` puts the engine state of the open windows into their records and sets
// WindowsToReopen; the window table passes it. A failure is reported in a notice that names
// the write, and the old file is kept.
bool WriteConfig(Ui& ui, const std::function<void()>& saveWindows = {});

// WriteConfig when config auto save is on; true when nothing had to be written.
bool AutoSaveConfig(Ui& ui, const std::function<void()>& saveWindows = {});

}  // namespace korvan
