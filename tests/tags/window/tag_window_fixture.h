#pragma once
// What the tag window tests share: a file in a folder of its own, opened in
// the window with scripted dialogs, and its widgets found by objectName.
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/codepage.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3_fixtures.h"
#include "tags/window/tag_window.h"

namespace velkaro::test {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A picture frame the window never shows; it must survive every write.
inline const std::string kPicture =
    Frame23("APIC", std::string("\0image/png\0\3\0", 13) + "PNGDATA-0123456789");

class TagWindowFixture : public ::testing::Test {
 protected:
  TempFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<TagWindow> window;
  std::string path;

  void Open(const std::string& content, FileLayer& layer = SystemFileLayer(), CodePage reading = CodePage::Auto) {
    path = folder.Write("song.mp3", content);
    window = std::make_unique<TagWindow>(DiskPath(path), Gb18030(Gb("/音乐/song.mp3")), dialogs, nullptr, layer,
                                         reading);
    ASSERT_TRUE(window->Load());
    window->show();
  }

  template <typename W>
  W* Find(const char* name) {
    W* w = window->findChild<W*>(U(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  FileTags Reread() { return ReadFileTags(DiskPath(path)); }
};

}  // namespace velkaro::test
