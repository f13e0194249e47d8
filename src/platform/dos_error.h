// The error codes DOS returns from its services; 0 is success.
#pragma once

#include <cstdint>

namespace korvan {

inline constexpr uint16_t kDosOk = 0;
inline constexpr uint16_t kDosInvalidFunction = 1;
inline constexpr uint16_t kDosFileNotFound = 2;
inline constexpr uint16_t kDosPathNotFound = 3;
inline constexpr uint16_t kDosTooManyOpenFiles = 4;
inline constexpr uint16_t kDosAccessDenied = 5;
inline constexpr uint16_t kDosInvalidHandle = 6;
inline constexpr uint16_t kDosInsufficientMemory = 8;
inline constexpr uint16_t kDosBadEnvironment = 10;
inline constexpr uint16_t kDosBadFormat = 11;
inline constexpr uint16_t kDosInvalidAccess = 12;
inline constexpr uint16_t kDosInvalidDrive = 15;
inline constexpr uint16_t kDosCurrentDirectory = 16;
inline constexpr uint16_t kDosNotSameDevice = 17;
inline constexpr uint16_t kDosNoMoreFiles = 18;
inline constexpr uint16_t kDosWriteProtected = 19;
inline constexpr uint16_t kDosSeekError = 25;
inline constexpr uint16_t kDosWriteFault = 29;
inline constexpr uint16_t kDosReadFault = 30;
inline constexpr uint16_t kDosGeneralFailure = 31;
inline constexpr uint16_t kDosDiskFull = 39;
inline constexpr uint16_t kDosFileExists = 80;

// The DOS error for a failed host call's errno; `missing` is what ENOENT means at that point
// (2 for the file itself, 3 for a directory on its way).
uint16_t DosErrorFromErrno(int error, uint16_t missing = kDosFileNotFound) noexcept;

}  // namespace korvan
