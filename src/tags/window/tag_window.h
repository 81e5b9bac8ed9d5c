#pragma once
// TagWindow ("MP3标签信息"): both tags of one MP3 file side by side, to view,
// edit, copy into each other, write and remove.
#include <QDialog>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/chinese_script.h"
#include "platform/dialogs.h"
#include "platform/legacy_text.h"
#include "tags/file_tags.h"
#include "tags/tag_fields.h"
#include "tags/tag_records.h"
#include "tags/tag_update.h"
#include "text/text_types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

namespace velkaro {

class TagWindow : public QDialog {
 public:
  // diskPath: the file's bytes on disk; shownPath: the path as text (GB18030);
  // reading: how tag text without an encoding is read ("标签文字编码").
  TagWindow(DiskPath diskPath, Gb18030 shownPath, Dialogs& dialogs, QWidget* parent = nullptr,
            FileLayer& layer = SystemFileLayer(), CodePage reading = CodePage::Auto);

  // Reads both tags into the boxes. When the file cannot be opened, says so
  // and returns false; the window is then not to be shown.
  bool Load();

  // Opens the window for a file, modal over parent, and returns when it closes.
  static void Open(const DiskPath& diskPath, const Gb18030& shownPath, Dialogs& dialogs, QWidget* parent,
                   CodePage reading = CodePage::Auto);

  // Whether a box of the group changed since the window was opened.
  bool v1Changed() const { return v1Changed_; }
  bool v2Changed() const { return v2Changed_; }
  // Whether edits wait for "更新": closing then asks, as for an unsaved document.
  bool unsaved() const { return unsaved_; }

  // Escape, "关闭" and the title bar's close: edits not yet written are
  // written, dropped or kept open as the user answers.
  void reject() override;

 private:
  // A group's box of each field (by TagField; the genre's is its drop-down),
  // null for a field its tag kind does not hold.
  using FieldBoxes = std::array<QWidget*, kTagFieldCount>;

  QGroupBox* BuildGroup(int version, QCheckBox*& check, FieldBoxes& boxes);
  QWidget* NewFieldBox(QGroupBox* group, const TagFieldSpec& field, int version);
  QPlainTextEdit* CommentBox(QWidget* parent, const QString& name, int lines);
  QLineEdit* Box(QWidget* parent, const QString& name, int maxBytes = -1, bool digitsOnly = false);
  void LayOutGroup(QGroupBox* group, QCheckBox* check, const FieldBoxes& boxes);

  // Both groups and the reading line from tags read under reading_.
  void ShowTags(const FileTags& tags);
  // "转换编码": the file read again under the chosen code page, shown, and
  // marked to be written as Unicode by "更新".
  void OnConvert();
  // "简繁转换": the text boxes of the ticked groups converted to a script, to
  // be seen and written by "更新" as an edit is.
  void OnConvertScript(ChineseScript to);
  // "写入拼音排序": the file's sort frames as the MP3 page writes them, shown
  // old and new and written once the user agrees.
  void OnPinyinSort();

  // The fields both tag kinds hold, the genre aside.
  void ShowFields(const FieldBoxes& boxes, const Id3v1Tag& tag);
  Id3v1Tag FieldsOf(const FieldBoxes& boxes) const;

  void SetText(QLineEdit* box, const std::string& text);
  void SetText(QPlainTextEdit* box, const std::string& text);
  void SetText(QWidget* box, const std::string& text);  // a line or a comment box
  std::string Text(const QWidget* box) const;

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
  bool unsaved_ = false;
  int v1GenreSelection_ = -1;
  int v2GenreSelection_ = -1;
  // The genre byte the file held, kept when no item of the table is chosen (255, or a number above 125).
  int v1LoadedGenre_ = -1;
  // The ID3v2 genre as shown at loading: a box left at it keeps the file's genre frame as it is.
  std::string v2LoadedGenre_;
  // How the boxes' text without an encoding was read, and whether "更新"
  // writes the frames that hold such text again as Unicode.
  CodePage reading_;
  bool converting_ = false;

  QLineEdit* path_;
  QGroupBox* group1_;
  QCheckBox* v1Check_;
  FieldBoxes v1_{};
  QComboBox* genre1_;
  QGroupBox* group2_;
  QCheckBox* v2Check_;
  FieldBoxes v2_{};
  QComboBox* genre2_;
  QPushButton* copyV1ToV2_;
  QPushButton* copyV2ToV1_;
  QPushButton* update_;
  QPushButton* close_;
  QLabel* readingLabel_;
  QComboBox* convertFrom_;
  QPushButton* convert_;
  QPushButton* convertScript_;
  QPushButton* pinyinSort_;
};

}  // namespace velkaro
