#pragma once
// A file layer over the real one that fails the k-th call of any operation
// (open, read, write, copy, truncate, flush, link, replace, remove), to show that a tag
// save, or any file written beside another, leaves the file as it was whatever step fails.
#include <memory>
#include <string>

#include "platform/file_layer.h"

namespace velkaro::test {

class FaultyFileLayer : public FileLayer {
 public:
  // failAt: the 1-based number of the call to fail; 0 fails none.
  explicit FaultyFileLayer(int failAt) : failAt_(failAt) {}

  int Calls() const { return calls_; }
  bool Failed() const { return failed_; }

  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode, uint32_t permissions) override {
    if (Fail()) return nullptr;
    std::unique_ptr<FileHandle> real = SystemFileLayer().Open(path, mode, permissions);
    if (!real) return nullptr;
    return std::make_unique<Handle>(std::move(real), *this);
  }
  std::unique_ptr<FileHandle> OpenUnnamed(const std::string& folder, uint32_t permissions) override {
    if (Fail()) return nullptr;
    std::unique_ptr<FileHandle> real = SystemFileLayer().OpenUnnamed(folder, permissions);
    if (!real) return nullptr;
    return std::make_unique<Handle>(std::move(real), *this);
  }
  bool Link(FileHandle& unnamed, const std::string& path) override {
    return !Fail() && SystemFileLayer().Link(unnamed, path);
  }
  // Makes every new file refuse the original's identity, as for a file of
  // another owner, without failing any other step.
  void RefuseOwnership() { refuseOwnership_ = true; }
  bool Replace(const std::string& from, const std::string& to) override {
    return !Fail() && SystemFileLayer().Replace(from, to);
  }
  bool Remove(const std::string& path) override { return !Fail() && SystemFileLayer().Remove(path); }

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
    std::optional<uint64_t> Size() override { return real_->Size(); }
    int64_t ReadAt(uint64_t offset, char* buffer, size_t n) override {
      return layer_.Fail() ? -1 : real_->ReadAt(offset, buffer, n);
    }
    // A failing write first writes half of its bytes, as a full disk does.
    bool WriteAt(uint64_t offset, const char* data, size_t n) override {
      if (layer_.Fail()) {
        real_->WriteAt(offset, data, n / 2);
        return false;
      }
      return real_->WriteAt(offset, data, n);
    }
    bool Truncate(uint64_t size) override { return !layer_.Fail() && real_->Truncate(size); }
    bool Flush() override { return !layer_.Fail() && real_->Flush(); }
    std::optional<FileOwnership> Ownership() override { return real_->Ownership(); }
    bool CopyFrom(FileHandle& from, uint64_t fromOffset, uint64_t toOffset, uint64_t n, bool skipHoles) override {
      return !layer_.Fail() && real_->CopyFrom(from, fromOffset, toOffset, n, skipHoles);
    }
    bool TakeIdentityOf(FileHandle& original) override {
      return !layer_.refuseOwnership_ && !layer_.Fail() && real_->TakeIdentityOf(original);
    }
    FileHandle& Real() override { return real_->Real(); }
    int Descriptor() const override { return real_->Descriptor(); }

   private:
    std::unique_ptr<FileHandle> real_;
    FaultyFileLayer& layer_;
  };

  int failAt_;
  int calls_ = 0;
  bool failed_ = false;
  bool refuseOwnership_ = false;
};

}  // namespace velkaro::test
