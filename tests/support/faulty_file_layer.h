#pragma once
// A file layer over the real one that fails the k-th call of any operation
// (open, read, write, copy, truncate, flush, link, replace, remove), to show that a tag
// save, or any file written beside another, leaves the file as it was whatever step fails.
// A failed step reports an input/output error. It also counts the folder listings.
#include <memory>
#include <string>
#include <system_error>

#include "platform/file_layer.h"

namespace velkaro::test {

class FaultyFileLayer : public FileLayer {
 public:
  // failAt: the 1-based number of the call to fail; 0 fails none.
  explicit FaultyFileLayer(int failAt) : failAt_(failAt) {}

  int Calls() const { return calls_; }
  bool Failed() const { return failed_; }
  // How many times a folder was listed through this layer.
  int Listings() const { return listings_; }

  // The error a failed step reports.
  static std::error_code InjectedError() { return std::make_error_code(std::errc::io_error); }

  FileResult<std::unique_ptr<FileHandle>> Open(const std::string& path, OpenMode mode,
                                               uint32_t permissions) override {
    if (Fail()) return InjectedError();
    FileResult<std::unique_ptr<FileHandle>> real = SystemFileLayer().Open(path, mode, permissions);
    if (!real) return real;
    return std::unique_ptr<FileHandle>(std::make_unique<Handle>(std::move(*real), *this));
  }
  std::unique_ptr<FileHandle> OpenUnnamed(const std::string& folder, uint32_t permissions) override {
    if (Fail()) return nullptr;
    std::unique_ptr<FileHandle> real = SystemFileLayer().OpenUnnamed(folder, permissions);
    if (!real) return nullptr;
    return std::make_unique<Handle>(std::move(real), *this);
  }
  std::error_code Link(FileHandle& unnamed, const std::string& path) override {
    return Fail() ? InjectedError() : SystemFileLayer().Link(unnamed, path);
  }
  // Makes every new file refuse the original's identity, as for a file of
  // another owner, without failing any other step.
  void RefuseOwnership() { refuseOwnership_ = true; }
  std::error_code Replace(const std::string& from, const std::string& to) override {
    return Fail() ? InjectedError() : SystemFileLayer().Replace(from, to);
  }
  std::error_code Remove(const std::string& path) override {
    return Fail() ? InjectedError() : SystemFileLayer().Remove(path);
  }
  std::optional<std::vector<DirEntry>> List(const std::string& folder) override {
    ++listings_;
    return SystemFileLayer().List(folder);
  }

 private:
  bool Fail() {
    ++calls_;
    if (calls_ != failAt_) return false;
    failed_ = true;
    return true;
  }

  class Handle : public FileHandle {
   public:
    Handle(std::unique_ptr<FileHandle> real, FaultyFileLayer& layer) : real_(std::move(real)), layer_(layer) {}
    FileResult<uint64_t> Size() override { return real_->Size(); }
    FileResult<size_t> ReadAt(uint64_t offset, char* buffer, size_t n) override {
      if (layer_.Fail()) return InjectedError();
      return real_->ReadAt(offset, buffer, n);
    }
    // A failing write first writes half of its bytes, as a full disk does.
    std::error_code WriteAt(uint64_t offset, const char* data, size_t n) override {
      if (layer_.Fail()) {
        (void)real_->WriteAt(offset, data, n / 2);
        return InjectedError();
      }
      return real_->WriteAt(offset, data, n);
    }
    std::error_code Truncate(uint64_t size) override {
      return layer_.Fail() ? InjectedError() : real_->Truncate(size);
    }
    std::error_code Flush() override { return layer_.Fail() ? InjectedError() : real_->Flush(); }
    FileResult<FileOwnership> Ownership() override { return real_->Ownership(); }
    std::error_code CopyFrom(FileHandle& from, uint64_t fromOffset, uint64_t toOffset, uint64_t n,
                             bool skipHoles) override {
      return layer_.Fail() ? InjectedError() : real_->CopyFrom(from, fromOffset, toOffset, n, skipHoles);
    }
    // A refused identity is a refusal of the file system, not a failed step.
    std::error_code TakeIdentityOf(FileHandle& original) override {
      if (layer_.refuseOwnership_) return std::make_error_code(std::errc::operation_not_permitted);
      return layer_.Fail() ? InjectedError() : real_->TakeIdentityOf(original);
    }
    FileHandle& Real() override { return real_->Real(); }
    int Descriptor() const override { return real_->Descriptor(); }

   private:
    std::unique_ptr<FileHandle> real_;
    FaultyFileLayer& layer_;
  };

  int failAt_;
  int calls_ = 0;
  int listings_ = 0;
  bool failed_ = false;
  bool refuseOwnership_ = false;
};

}  // namespace velkaro::test
