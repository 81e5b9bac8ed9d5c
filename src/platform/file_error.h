#pragma once
// Why a file operation failed, as a value: a std::error_code taken at the
// failing call. The system's reasons are errno values of the generic
// category; the few reasons of our own have a category of their own.
#include <cerrno>
#include <system_error>
#include <type_traits>

namespace velkaro {

// Reasons the system has no errno value for.
enum class FileErrc {
  NotRegularFile = 1,  // a FIFO, a device or a folder where a file was wanted
  DamagedTagSize,      // an ID3v2 tag's size field is damaged beyond repair
  BackupLeft,          // an interrupted save left its copy of the file, which no save may overwrite
};

// The category of FileErrc, named "velkaro".
const std::error_category& VelkaroCategory();

std::error_code make_error_code(FileErrc e);

// An errno value as an error code; err is the value at the failing call.
inline std::error_code SystemError(int err) { return {err, std::generic_category()}; }

}  // namespace velkaro

template <>
struct std::is_error_code_enum<velkaro::FileErrc> : std::true_type {};
