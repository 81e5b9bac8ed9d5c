#include "collect/add_files.h"

#include "collect/last_folder_file.h"
#include "platform/codepage.h"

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

// A "/" byte is never part of a multi-byte character, in UTF-8 or in GBK, so
// the last one in the bytes is the last folder separator.
std::string FolderOfPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<FileOnDisk> FilesOfPaths(const std::vector<std::string>& paths) {
  std::vector<FileOnDisk> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) {
    std::string folder = FolderOfPath(path);
    if (folder.empty() || folder.size() == path.size()) continue;
    files.push_back({folder, path.substr(folder.size())});
  }
  return files;
}

int AddFiles(RenameList& list, Dialogs& dialogs, const std::string& dirTxtPath) {
  std::optional<std::string> lastFolder = OpenLastFolder(dirTxtPath);
  std::vector<std::string> picked =
      dialogs.OpenFiles(AddFilesTitle(), lastFolder.value_or(std::string()), AddFilesFilters());
  std::vector<FileOnDisk> files = FilesOfPaths(picked);
  if (files.empty()) return 0;
  if (lastFolder) StoreLastFolder(dirTxtPath, files.front().folder);
  list.Append(files);
  return static_cast<int>(files.size());
}

}  // namespace velkaro
