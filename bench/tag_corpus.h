#pragma once
// The benchmark's files: 2,000 tagged MP3 files in a scratch folder, made once
// per run. Each has an ID3v2.3 tag with the usual text frames (a third of them
// in UTF-16, as many taggers write), an ID3v1 tag, and 16 KB of audio; every
// tenth carries a 30 KB picture.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkaro::bench {

inline std::string Be32(uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}
inline std::string Syncsafe(uint32_t n) {
  return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F), static_cast<char>((n >> 7) & 0x7F),
          static_cast<char>(n & 0x7F)};
}
inline std::string Frame(const std::string& id, const std::string& content) {
  return id + Be32(static_cast<uint32_t>(content.size())) + std::string(2, '\0') + content;
}
inline std::string Text(const std::string& ascii, bool utf16) {
  if (!utf16) return std::string(1, '\0') + ascii;
  std::string out = "\1\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

inline std::string TaggedFile(int i, size_t audioSize) {
  bool utf16 = i % 3 == 0;
  std::string n = std::to_string(i);
  std::string frames = Frame("TIT2", Text("Title number " + n, utf16)) + Frame("TPE1", Text("Artist " + n, utf16)) +
                       Frame("TALB", Text("Album " + std::to_string(i / 12), utf16)) +
                       Frame("TRCK", Text(std::to_string(i % 12 + 1) + "/12", false)) +
                       Frame("TYER", Text("2004", false)) + Frame("TCON", Text("(17)Rock", false)) +
                       Frame("COMM", std::string(utf16 ? "\1eng\xFF\xFE\0\0" : "\0eng\0", utf16 ? 8 : 5) +
                                         (utf16 ? Text("A comment", true).substr(1) : std::string("A comment"))) +
                       Frame("TENC", Text("LAME 3.100", false));
  if (i % 10 == 0) frames += Frame("APIC", std::string("\0image/jpeg\0\3\0", 14) + std::string(30 * 1024, '\xAB'));
  std::string body = frames + std::string(1024, '\0');
  std::string tag = std::string("ID3\3\0\0", 6) + Syncsafe(static_cast<uint32_t>(body.size())) + body;
  std::string audio(audioSize, '\0');
  for (size_t k = 0; k < audio.size(); ++k) audio[k] = static_cast<char>(k % 4 == 0 ? 0xFF : 0xE3 + k % 9);
  std::string v1(128, '\0');
  v1.replace(0, 3, "TAG");
  v1.replace(3, 12 + n.size(), "Title number " + n);
  v1.replace(33, 7 + n.size(), "Artist " + n);
  v1[126] = static_cast<char>(i % 12 + 1);
  v1[127] = 17;
  return tag + audio + v1;
}

// The files' paths; made on first use in a scratch folder removed at exit.
inline const std::vector<std::string>& TaggedFiles() {
  struct Folder {
    std::filesystem::path path;
    std::vector<std::string> files;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
      path = mkdtemp(pattern.data());
      for (int i = 0; i < 2000; ++i) {
        std::string p = (path / ("song" + std::to_string(i) + ".mp3")).string();
        std::ofstream(p, std::ios::binary) << TaggedFile(i, 16 * 1024);
        files.push_back(p);
      }
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
  return folder.files;
}

}  // namespace velkaro::bench
