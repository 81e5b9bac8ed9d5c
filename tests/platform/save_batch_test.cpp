// A batch of saves: files written in place reach the disk with one flush per
// file system; new files are put in place only after that flush, each whole.
#include "platform/save_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/faulty_file_layer.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

using test::FaultyFileLayer;
using test::TempFolder;

// Makes a new file beside path, holding text with mode 0644, that is not yet named over path.
FileResult<NewFileBeside> NewText(const std::string& path, const std::string& text, FileLayer& layer) {
  return WriteBeside(path, 0644, [&](FileHandle& f) { return f.WriteAt(0, text.data(), text.size()); }, layer);
}

TEST(SaveBatch, ManyInPlaceSavesFlushOnceAndHearTheOutcome) {
  TempFolder dir;
  SaveBatch batch;
  std::vector<std::unique_ptr<FileHandle>> files;
  int told = 0;
  for (int i = 0; i < 20; ++i) {
    auto f = SystemFileLayer().Open(dir.Write("f" + std::to_string(i), "old"), OpenMode::ReadWrite);
    ASSERT_TRUE(f);
    ASSERT_EQ((*f)->WriteAt(0, "new", 3), std::error_code());
    // Each callback counts one success, and it must run once per file, after the flush.
    batch.WrittenInPlace(**f, [&](std::error_code e) { told += !e; });
    files.push_back(std::move(*f));
  }
  EXPECT_EQ(told, 0) << "told before the flush";
  EXPECT_EQ(batch.Finish(), std::error_code());
  EXPECT_EQ(told, 20);
  // All twenty files are on one file system, so one flush covers them.
  EXPECT_EQ(batch.flushes(), 1);
}

TEST(SaveBatch, NewFilesTakeTheirPlaceOnlyWhenTheBatchFlushes) {
  TempFolder dir;
  SaveBatch batch;
  std::vector<std::error_code> outcomes(3, std::make_error_code(std::errc::interrupted));
  for (int i = 0; i < 3; ++i) {
    const std::string path = dir.Write("song" + std::to_string(i), "old");
    auto made = NewText(path, "new " + std::to_string(i), SystemFileLayer());
    ASSERT_TRUE(made);
    // i is captured by value so each callback fills its own slot; outcomes start as interrupted,
    // so a callback that never ran would show.
    batch.PutInPlaceLater(std::move(*made), [&outcomes, i](std::error_code e) { outcomes[i] = e; });
  }
  EXPECT_EQ(dir.Read("song1"), "old");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"song0", "song1", "song2"})) << "the new files have no name yet";
  EXPECT_EQ(batch.Finish(), std::error_code());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(outcomes[i], std::error_code());
    EXPECT_EQ(dir.Read("song" + std::to_string(i)), "new " + std::to_string(i));
  }
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"song0", "song1", "song2"}));
  EXPECT_EQ(batch.flushes(), 2);  // the new files, then their names
}

TEST(SaveBatch, ANewFileThatCannotBePutInPlaceLeavesTheOldOneAndSaysSo) {
  TempFolder dir;
  // The new file is made through a separate layer, so only the batch's own steps meet the injected
  // failure.
  FaultyFileLayer layer(0);
  const std::string path = dir.Write("song", "old");
  auto made = NewText(path, "new", layer);
  ASSERT_TRUE(made);
  std::error_code told;
  {
    FaultyFileLayer failing(1);  // its first call, the link or the rename, fails
    SaveBatch batch(failing);
    batch.PutInPlaceLater(std::move(*made), [&](std::error_code e) { told = e; });
    // Finish returns the injected failure, and the file's callback hears the same error.
    EXPECT_EQ(batch.Finish(), FaultyFileLayer::InjectedError());
  }
  // Read after the batch is destroyed, by which point the callback has run.
  EXPECT_EQ(told, FaultyFileLayer::InjectedError());
  EXPECT_EQ(dir.Read("song"), "old");
  // No new file is left beside the old one.
  EXPECT_EQ(dir.Names(), std::set<std::string>{"song"});
}

TEST(SaveBatch, WaitingNewFilesAreBoundedInNumber) {
  TempFolder dir;
  SaveBatch batch;
  int done = 0;
  // Queues exactly kMaxWaiting new files and never calls Finish.
  for (size_t i = 0; i < SaveBatch::kMaxWaiting; ++i) {
    auto made = NewText(dir.Write("s" + std::to_string(i), "old"), "new", SystemFileLayer());
    ASSERT_TRUE(made);
    batch.PutInPlaceLater(std::move(*made), [&](std::error_code e) { done += !e; });
  }
  // The last one filled the batch: all were put in place without waiting for Finish.
  EXPECT_EQ(done, static_cast<int>(SaveBatch::kMaxWaiting));
  // The first queued file is in place too, not only the last.
  EXPECT_EQ(dir.Read("s0"), "new");
}

}  // namespace
}  // namespace velkaro
