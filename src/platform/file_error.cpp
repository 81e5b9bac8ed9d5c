/*
 * Gives FileErrc values a std::error_category named "velkaro", so they travel in std::error_code
 * beside errno values and carry readable messages.
 */
#include "platform/file_error.h"

#include <string>

namespace velkaro {
namespace {

class VelkaroErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "velkaro"; }
  std::string message(int value) const override {
    switch (static_cast<FileErrc>(value)) {
      case FileErrc::NotRegularFile:
        return "not a regular file";
      case FileErrc::DamagedTagSize:
        return "the ID3v2 tag's size field is damaged";
      case FileErrc::BackupLeft:
        return "a backup copy of an earlier save is still there";
    }
    // Values outside FileErrc fall out of the switch and get this text.
    return "unknown error";
  }
};

}  // namespace

const std::error_category& VelkaroCategory() {
  // One instance serves the whole program, because error_code compares categories by address.
  static const VelkaroErrorCategory category;
  return category;
}

std::error_code make_error_code(FileErrc e) { return {static_cast<int>(e), VelkaroCategory()}; }

}  // namespace velkaro
