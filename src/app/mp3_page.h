#pragma once
// Page "MP3标签": new names from the files' ID3 tags after a naming pattern.
#include <memory>

#include "app/rule_page.h"
#include "core/mp3_tag_cache.h"
#include "platform/chinese_script.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velkaro {

class Mp3Page : public RulePage {
  Q_OBJECT
 public:
  explicit Mp3Page(QWidget* parent = nullptr);
  ~Mp3Page() override;
  std::optional<RuleChoice> Rule() const override;
  // How tag text without an encoding is read ("标签文字编码" of the settings).
  void SetTagTextCodePage(CodePage page) { tagText_ = page; }

  QRadioButton* v1First;
  QRadioButton* v2First;
  QComboBox* presets;
  QLineEdit* pattern;
  // Artist, title, album, track, year, genre; property "tag" holds "51".."56"
  // and property "field" the bare field name.
  QPushButton* fieldButtons[6];
  QLineEdit* reference;
  // "从文件名写入标签" and the tag versions it writes.
  QPushButton* tagsFromNames;
  QCheckBox* writeV1;
  QCheckBox* writeV2;
  // "转换标签编码": tag text without an encoding rewritten as Unicode, read
  // as the setting "标签文字编码" says.
  QPushButton* convertTagText;
  // "简繁转换" of the tags' text fields: a menu of the four scripts, each
  // action named by its label ("繁體（台灣）").
  QPushButton* convertTagScript;
  // "写入拼音排序": the ID3v2 sort frames from the pinyin of artist, album, title.
  QPushButton* pinyinSortTags;

 signals:
  void tagsFromNamesClicked();
  void convertTagTextClicked();
  void convertTagScriptChosen(velkaro::ChineseScript to);
  void pinyinSortTagsClicked();

 private:
  void OnPatternChanged();
  void OnPresetChosen(int index);
  void OnFieldButton(int reference);

  // Tags of the listed files, kept while they do not change.
  std::unique_ptr<Mp3TagCache> tagCache_;
  CodePage tagText_ = CodePage::Auto;
};

}  // namespace velkaro
