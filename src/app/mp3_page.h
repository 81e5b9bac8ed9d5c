#pragma once
// Page "MP3标签": new names from the files' ID3 tags after a naming pattern.
#include "app/rule_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velkaro {

class Mp3Page : public RulePage {
  Q_OBJECT
 public:
  explicit Mp3Page(QWidget* parent = nullptr);
  // The MP3 rule's issue adds its options struct to RuleChoice and returns it here.
  std::optional<RuleChoice> Rule() const override { return std::nullopt; }

  QRadioButton* v1First;
  QRadioButton* v2First;
  QComboBox* presets;
  QLineEdit* pattern;
  // Artist, title, album, track, year, genre; property "tag" holds "51".."56"
  // and property "field" the bare field name.
  QPushButton* fieldButtons[6];
  QLineEdit* reference;
};

}  // namespace velkaro
