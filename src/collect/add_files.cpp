#include "collect/add_files.h"

#include "collect/add_paths.h"
#include "collect/last_folder_file.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace velkaro {

const std::string& AddFilesTitle() {
  static const std::string title = Gb("请选择文件(可多选)：");
  return title;
}

const std::vector<FileFilter>& AddFilesFilters() {
  // The music filter's label says "wav;wma" without "*.", but means the
  // extensions: a bare "wav" would match only files named exactly "wav".
  static const std::vector<FileFilter> filters = {
      {Gb("所有文件(*.*)"), {"*"}},
      {Gb("音乐文件(*.mp3;wav;wma)"), {"*.mp3", "*.wav", "*.wma"}},
      {Gb("图片文件(*.gif;*.jpg;*.jpeg;*.bmp;*.png)"), {"*.gif", "*.jpg", "*.jpeg", "*.bmp", "*.png"}},
      {Gb("文本文件(*.txt)"), {"*.txt"}},
  };
  return filters;
}

std::vector<FileOnDisk> FilesOfPaths(const std::vector<DiskPath>& paths) {
  std::vector<FileOnDisk> files;
  files.reserve(paths.size());
  for (const DiskPath& path : paths) {
    // A folder, or a link to one, is no file: picked, it is left out as a listing leaves it out.
    if (IsExistingFolder(path.bytes())) continue;
    FileOnDisk file = FileOfPath(path);
    if (!file.name.empty()) files.push_back(std::move(file));
  }
  return files;
}

int AddFiles(RenameList& list, Dialogs& dialogs, const DiskPath& dirTxtPath, const DiskPath& recentFolder) {
  std::optional<DiskPath> lastFolder = OpenLastFolder(dirTxtPath);
  DiskPath start = recentFolder.empty() ? lastFolder.value_or(DiskPath()) : recentFolder;
  // The dialog speaks in paths on disk.
  const std::vector<DiskPath> picked = dialogs.OpenFiles(AddFilesTitle(), start, AddFilesFilters());
  std::vector<FileOnDisk> files = FilesOfPaths(picked);
  if (files.empty()) return 0;
  if (lastFolder) StoreLastFolder(dirTxtPath, files.front().folder);
  list.Append(files);
  return static_cast<int>(files.size());
}

}  // namespace velkaro
