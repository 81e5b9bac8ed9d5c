/*
 * Builds the MP3 rule page: a tag-priority choice, preset patterns, the pattern box with a grey
 * read-only reference box under it, six field buttons and the tag tool buttons. Preset picks and
 * field buttons only rewrite the pattern text, so each edit, typed or not, flows through
 * OnPatternChanged, which refreshes the reference box, keeps the length limit and emits changed.
 * The tag tool buttons do no work here; they only re-emit their clicks as the page's signals.
 * Rule() packs the current pattern, priority, the page's tag cache and tagText_ into
 * Mp3RuleOptions.
 */
#include "app/mp3_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/page_controls.h"
#include "app/step_edit.h"
#include "core/mp3_pattern.h"
#include "platform/window/byte_limit.h"
#include "platform/window/qt_text.h"

namespace velkaro {

// The page owns the tag cache, and each Rule() result carries only its raw pointer, so those
// results must not outlive the page.
Mp3Page::Mp3Page(QWidget* parent) : RulePage(parent), tagCache_(std::make_unique<Mp3TagCache>()) {
  v1First = MakeRadio("V1优先单选框", "ID3v1.x优先", this);
  v2First = MakeRadio("V2优先单选框", "ID3v2.x优先", this, true);
  presets = new QComboBox(this);
  presets->setObjectName("预定义方案组合框");
  for (const Mp3Preset& preset : Mp3Presets()) presets->addItem(QString::fromUtf8(preset.itemText));
  // No shown choice, so picking any entry, the first included, raises activated; OnPresetChosen
  // clears it again after each pick.
  presets->setCurrentIndex(-1);
  pattern = MakeRuleBox("MP3命名规则编辑框", "", this);
  // Typing stops at 50 bytes; longer texts that the program writes are cut by OnPatternChanged.
  pattern->setValidator(new ByteLimitValidator(static_cast<int>(kMp3PatternLimit), false, pattern));
  reference = MakeRuleBox("参照编辑框", "", this);
  // Only OnPatternChanged fills this box, from the pattern text.
  reference->setReadOnly(true);
  QPalette grey = reference->palette();
  grey.setColor(QPalette::Base, QColor(128, 128, 128));
  grey.setColor(QPalette::Text, Qt::white);
  reference->setPalette(grey);
  reference->setAccessibleName("参照");

  const char* const names[6] = {"艺术家超级按钮", "歌曲名超级按钮", "专辑超级按钮",
                                "音轨超级按钮",   "年代超级按钮",   "流派超级按钮"};
  const char* const fields[6] = {"艺术家", "歌曲名", "专辑", "音轨", "年代", "流派"};
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(3);
  // Button i is wired below to pass field i + 1, so the third button, "#3-专辑", appends field 3.
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(QString("#%1-%2").arg(i + 1).arg(QString::fromUtf8(fields[i])), this);
    b->setObjectName(QString::fromUtf8(names[i]));
    b->setProperty("tag", QString::number(51 + i));
    b->setProperty("field", QString::fromUtf8(fields[i]));
    fieldButtons[i] = b;
    buttons->addWidget(b);
  }

  tagsFromNames = new QPushButton(QString::fromUtf8("从文件名写入标签"), this);
  tagsFromNames->setObjectName(QString::fromUtf8("从文件名写入标签"));
  tagsFromNames->setToolTip(QString::fromUtf8("按命名规则从文件名读出字段，预览后写入所选的标签"));
  writeV1 = MakeCheck("写入ID3v1选择框", "ID3v1", this);
  writeV2 = MakeCheck("写入ID3v2选择框", "ID3v2", this);
  // Of the two tag versions, only ID3v2 starts checked.
  writeV2->setChecked(true);
  convertTagText = new QPushButton(QString::fromUtf8("转换标签编码"), this);
  convertTagText->setObjectName(QString::fromUtf8("转换标签编码"));
  convertTagText->setToolTip(
      QString::fromUtf8("按“设置”中的标签文字编码读取未注明编码的标签文字，预览后改写为 Unicode"));

  convertTagScript = new QPushButton(QString::fromUtf8("简繁转换"), this);
  convertTagScript->setObjectName(QString::fromUtf8("标签简繁转换按钮"));
  convertTagScript->setToolTip(QString::fromUtf8("把标签的文字字段转换为所选的简体或繁體，预览后写入"));
  // The button has no clicked handler; it opens this menu, and each script's action emits
  // convertTagScriptChosen with that script.
  auto* scripts = new QMenu(convertTagScript);
  for (ChineseScript script : kChineseScripts) {
    QAction* action = scripts->addAction(QString::fromUtf8(ChineseScriptLabel(script)));
    action->setObjectName(QString::fromUtf8(ChineseScriptLabel(script)));
    connect(action, &QAction::triggered, this, [this, script] { emit convertTagScriptChosen(script); });
  }
  convertTagScript->setMenu(scripts);
  pinyinSortTags = new QPushButton(QString::fromUtf8("写入拼音排序"), this);
  pinyinSortTags->setObjectName(QString::fromUtf8("写入拼音排序"));
  pinyinSortTags->setToolTip(
      QString::fromUtf8("按艺术家、专辑、歌曲名的拼音写入 ID3v2 排序字段（TSOP、TSOA、TSOT），预览后写入"));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 1, 4, 1);
  grid->setVerticalSpacing(1);
  auto* first = new QHBoxLayout;
  first->addWidget(v1First);
  first->addWidget(v2First);
  first->addSpacing(16);
  first->addWidget(MakeLabel("", "预定义方案：", this, presets));
  first->addWidget(presets, 1);
  // No taller than the drop-down beside it, so the tabs keep their height.
  convertTagText->setFixedHeight(presets->sizeHint().height());
  first->addWidget(convertTagText);
  grid->addLayout(first, 0, 0, 1, 2);
  grid->addWidget(MakeLabel("", "命名规则：", this, pattern), 1, 0);
  // Beside the pattern it reads back; no taller than the box, so the tabs keep their height.
  tagsFromNames->setFixedHeight(pattern->sizeHint().height());
  auto* patternRow = new QHBoxLayout;
  patternRow->addWidget(pattern, 1);
  patternRow->addWidget(tagsFromNames);
  patternRow->addWidget(writeV1);
  patternRow->addWidget(writeV2);
  grid->addLayout(patternRow, 1, 1);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // The Chinese tag tools beside the reference box, which gives them room:
  // the page keeps its width and its height.
  auto* last = new QHBoxLayout;
  last->addWidget(reference, 1);
  // Both take the reference box's height, so the last row grows no taller.
  for (QPushButton* b : {convertTagScript, pinyinSortTags}) {
    b->setFixedHeight(reference->sizeHint().height());
    last->addWidget(b);
  }
  grid->addLayout(last, 3, 0, 1, 2);

  // textChanged also fires on setText, so presets, field buttons and the cut below all pass
  // through this handler.
  connect(pattern, &QLineEdit::textChanged, this, &Mp3Page::OnPatternChanged);
  connect(presets, &QComboBox::activated, this, &Mp3Page::OnPresetChosen);
  for (int i = 0; i < 6; ++i)
    connect(fieldButtons[i], &QPushButton::clicked, this, [this, i] { OnFieldButton(i + 1); });
  connect(tagsFromNames, &QPushButton::clicked, this, &Mp3Page::tagsFromNamesClicked);
  connect(convertTagText, &QPushButton::clicked, this, &Mp3Page::convertTagTextClicked);
  connect(pinyinSortTags, &QPushButton::clicked, this, &Mp3Page::pinyinSortTagsClicked);
  // The priority changes the rule's result, so each click asks for a new preview.
  connect(v1First, &QRadioButton::clicked, this, &RulePage::changed);
  connect(v2First, &QRadioButton::clicked, this, &RulePage::changed);
}

Mp3Page::~Mp3Page() = default;

// Always gives a rule, even for an empty pattern.
std::optional<RuleChoice> Mp3Page::Rule() const {
  return Mp3RuleOptions{FromQString(pattern->text()),
                        v1First->isChecked() ? Mp3Priority::Id3v1First : Mp3Priority::Id3v2First, tagCache_.get(),
                        tagText_};
}

// The reference box is set before the length check; on a cut, the second call sets it again from
// the cut text.
void Mp3Page::OnPatternChanged() {
  const std::string text = FromQString(pattern->text());
  reference->setText(ToQString(Mp3ReferenceText(text)));
  // Compares the std::string's size with the limit. A text over the limit is cut and re-entered,
  // and only that second call emits changed, so a cut yields one preview, not two.
  if (text.size() > kMp3PatternLimit) {
    // Raises this handler again with the cut text, which previews.
    pattern->setText(ToQString(CutMp3Pattern(text)));
    return;
  }
  emit changed();
}

void Mp3Page::OnPresetChosen(int index) {
  // Guards the -1 index and any index past the preset list.
  if (index < 0 || index >= static_cast<int>(Mp3Presets().size())) return;
  pattern->setText(QString::fromUtf8(Mp3Presets()[index].pattern));
  // Clearing the choice lets the same preset be picked again later.
  presets->setCurrentIndex(-1);
  pattern->setFocus();
  emit changed();
}

void Mp3Page::OnFieldButton(int field) {
  // The new text goes through OnPatternChanged, which previews it and cuts it if the added field
  // pushed it over the limit.
  pattern->setText(ToQString(AppendMp3Field(FromQString(pattern->text()), field)));
}

}  // namespace velkaro
