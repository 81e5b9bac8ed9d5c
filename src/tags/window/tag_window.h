#pragma once
// TagWindow ("MP3标签信息"): both tags of one MP3 file side by side, to view,
// edit, copy into each other, write and remove.
#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "tags/tag_records.h"
#include "tags/tag_update.h"
#include "text/text_types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace velkaro {

class TagWindow : public QDialog {
 public:
  // diskPath: the file's bytes on disk; shownPath: the path as text (GB18030).
  TagWindow(DiskPath diskPath, Gb18030 shownPath, Dialogs& dialogs, QWidget* parent = nullptr,
            FileLayer& layer = SystemFileLayer());

  // Reads both tags into the boxes. When the file cannot be opened, says so
  // and returns false; the window is then not to be shown.
  bool Load();

  // Opens the window for a file, modal over parent, and returns when it closes.
  static void Open(const DiskPath& diskPath, const Gb18030& shownPath, Dialogs& dialogs, QWidget* parent);

  // Whether a box of the group changed since the window was opened.
  bool v1Changed() const { return v1Changed_; }
  bool v2Changed() const { return v2Changed_; }

 private:
  // The boxes of the fields both tag kinds hold, in one group.
  struct FieldBoxes {
    QLineEdit* track;
    QLineEdit* title;
    QLineEdit* artist;
    QLineEdit* album;
    QLineEdit* year;
    QPlainTextEdit* comment;
  };
  // How the boxes of a group take what is typed: the ID3v1 record's fields have fixed widths.
  struct FieldLimits {
    int textBytes;  // title, artist, album, comment; -1: no limit
    int yearBytes;
    bool digitOnlyTrack;
  };
  QGroupBox* NewGroup(int version, QCheckBox*& check, FieldBoxes& boxes, const FieldLimits& limits);
  void ShowFields(const FieldBoxes& boxes, const Id3v1Tag& tag);
  Id3v1Tag FieldsOf(const FieldBoxes& boxes) const;

  QGroupBox* BuildV1Group();
  QGroupBox* BuildV2Group();
  QPlainTextEdit* CommentBox(QWidget* parent, const char* name, int lines);
  QLineEdit* Box(QWidget* parent, const char* name, int maxBytes = -1, bool digitsOnly = false);
  void LayOutGroup(QGroupBox* group, QCheckBox* check, const FieldBoxes& boxes, QComboBox* genre,
                   const std::vector<std::pair<QLineEdit*, const char*>>& extra);

  void SetText(QLineEdit* box, const std::string& text);
  void SetText(QPlainTextEdit* box, const std::string& text);
  std::string Text(const QLineEdit* box) const;
  std::string Text(const QPlainTextEdit* box) const;

  void ApplyGroupRule(bool v1);
  void OnCheckClicked(bool v1);
  void OnV1Change();
  void OnV2Change();
  void OnGenre1Selected();
  void OnGenre2Selected();
  void CopyV2ToV1();
  void CopyV1ToV2();
  void Update();
  void SelectGenre1(int genre);
  int Genre1() const;
  TagUpdateRequest BuildRequest() const;
  void Report(const TagUpdateResult& result);

  DiskPath diskPath_;
  Gb18030 shownPath_;
  Dialogs& dialogs_;
  FileLayer& layer_;
  bool loading_ = false;
  bool programWriting_ = false;
  bool v1Changed_ = false;
  bool v2Changed_ = false;
  int v1GenreSelection_ = -1;
  int v2GenreSelection_ = -1;
  // The genre byte the file held, kept when no item of the table is chosen (255, or a number above 125).
  int v1LoadedGenre_ = -1;

  QLineEdit* path_;
  QGroupBox* group1_;
  QCheckBox* v1Check_;
  FieldBoxes v1_;
  QComboBox* genre1_;
  QGroupBox* group2_;
  QCheckBox* v2Check_;
  FieldBoxes v2_;
  QComboBox* genre2_;
  QLineEdit* copyright_;
  QLineEdit* composer_;
  QLineEdit* originalArtist_;
  QLineEdit* url_;
  QLineEdit* encodedBy_;
  QPushButton* copyV1ToV2_;
  QPushButton* copyV2ToV1_;
  QPushButton* update_;
  QPushButton* close_;
};

}  // namespace velkaro
