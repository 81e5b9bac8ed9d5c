/*
 * Tests the legacy text layer. DecodeLegacy reads bytes in a chosen code page or, under
 * CodePage::Auto, guesses one, giving GB18030 text (compared with Gb() of a UTF-8 expectation),
 * the page used and an unreadable flag. Test strings are written in UTF-8 and turned into each
 * page's bytes by Encode. Accuracy tables hold the guess to a minimum share per table and print
 * every miss. Other tests pin how unreadable bytes are marked, that a chosen page is obeyed, the
 * page names, EncodeForId3v1's choice between Latin-1 and GBK with its round trip, and
 * ConvertNameToUtf8.
 */
#include "platform/legacy_text.h"

#include <gtest/gtest.h>

#include "support/legacy_bytes.h"
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro {
namespace {

using test::Encode;

// Song titles and singers as old players stored them. Written here in UTF-8
// and turned into each code page's bytes by iconv.
const std::vector<std::string> kSimplified = {
    "周杰伦",   "七里香",   "王菲",       "红豆",   "传奇",       "匆匆那年",       "陶喆",   "爱很简单",   "孙燕姿",
    "遇见",     "绿光",     "天黑黑",     "青花瓷", "稻香",       "菊花台",         "夜曲",   "简单爱",     "东风破",
    "刘德华",   "忘情水",   "张学友",     "吻别",   "邓丽君",     "月亮代表我的心", "甜蜜蜜", "许巍",       "曾经的你",
    "朴树",     "平凡之路", "那些花儿",   "李健",   "贝加尔湖畔", "汪峰",           "春天里", "窦唯",       "崔健",
    "一无所有", "郑钧",     "赵雷",       "成都",   "毛不易",     "消愁",           "陈奕迅", "十年",       "浮夸",
    "林俊杰",   "江南",     "那英",       "征服",   "田馥甄",     "小幸运",         "五月天", "倔强",       "王力宏",
    "大城小爱", "蔡依林",   "日不落",     "张韶涵", "隐形的翅膀", "梁静茹",         "勇气",   "李宇春",     "莫文蔚",
    "阴天",     "范玮琪",   "最初的梦想", "羽泉",   "老狼",       "同桌的你",       "黄霑",   "沧海一声笑", "王堃",
};

// When encoded as CP950 the Big5 tables are held to 90% rather than to every title.
const std::vector<std::string> kTraditional = {
    "周杰倫",   "晴天",     "張學友",     "吻別",   "林俊傑", "五月天",     "倔強",     "蔡依林",
    "七里香",   "夜曲",     "東風破",     "稻香",   "菊花台", "青花瓷",     "鄧麗君",   "月亮代表我的心",
    "甜蜜蜜",   "劉德華",   "忘情水",     "王菲",   "紅豆",   "陳奕迅",     "十年",     "浮誇",
    "孫燕姿",   "遇見",     "綠光",       "天黑黑", "梁靜茹", "勇氣",       "張惠妹",   "聽海",
    "羅大佑",   "童年",     "蘇打綠",     "小情歌", "陳綺貞", "旅行的意義", "伍佰",     "挪威的森林",
    "張國榮",   "風繼續吹", "黎明",       "郭富城", "李宗盛", "山丘",       "齊秦",     "大約在冬季",
    "費玉清",   "一剪梅",   "田馥甄",     "小幸運", "信樂團", "死了都要愛", "動力火車", "王力宏",
    "大城小愛", "張韶涵",   "隱形的翅膀", "光良",   "童話",   "戴佩妮",     "莫文蔚",   "陰天",
    "周華健",   "朋友",     "任賢齊",     "心太軟", "范瑋琪", "最初的夢想",
};

// Each entry carries at least one non-ASCII letter, as TablesHoldEnoughRealTitles checks, so every
// entry tests the guess.
const std::vector<std::string> kEuropean = {
    "Björk",
    "Jóga",
    "Sigur Rós",
    "Hoppípolla",
    "Ágætis byrjun",
    "Françoise Hardy",
    "Tous les garçons et les filles",
    "Motörhead",
    "Mötley Crüe",
    "Blue Öyster Cult",
    "Hüsker Dü",
    "Édith Piaf",
    "Ça plane pour moi",
    "Mylène Farmer",
    "Désenchantée",
    "Céline Dion",
    "L'été indien",
    "Les Champs-Élysées",
    "Herbert Grönemeyer",
    "Männer",
    "Die Ärzte",
    "Einstürzende Neubauten",
    "Maná",
    "Héroes del Silencio",
    "Rosalía",
    "Corazón partío",
    "Estoy aquí",
    "José Feliciano",
    "Café Tacvba",
    "Sérgio Mendes",
    "João Gilberto",
    "Águas de Março",
    "Più bella cosa",
    "Con te partirò",
    "Röyksopp",
    "Mø",
    "Sébastien Tellier",
    "Ólafur Arnalds",
    "Múm",
    "Emilíana Torrini",
    "Håkan Hellström",
    "Känn ingen sorg för mig Göteborg",
    "Åge Aleksandersen",
    "Niña Pastori",
    "Tiësto",
    "Beyoncé",
    "Déjà Vu",
    "Señorita",
    "Mañana",
    "Noël",
};

// Chinese beside ASCII, as track titles and file names hold it.
const std::vector<std::string> kMixedSimplified = {
    "Jay Chou 周杰伦",  "01 - 七里香",       "王菲 - Eyes On Me",      "陈奕迅 - K歌之王",
    "S.H.E - 不想长大", "F.I.R. - 我们的爱", "Track 03 - 稻香 (Live)", "孙燕姿 Stefanie Sun",
    "MV版 - 小幸运",    "Beyond - 海阔天空", "TFBOYS - 青春修炼手册",  "G.E.M. 邓紫棋 - 泡沫",
};

// Like the Simplified mix but encoded as CP950, so it is held to 90%.
const std::vector<std::string> kMixedTraditional = {
    "Jay Chou 周杰倫",        "02 - 晴天",
    "張學友 - Jacky Cheung",  "Mayday 五月天 - 倔強",
    "S.H.E - 不想長大",       "Beyond - 海闊天空",
    "JJ Lin 林俊傑 - 江南",   "A-Lin - 給我一個理由忘記",
    "Track 05 - 吻別 (Live)", "蔡依林 Jolin - 日不落",
    "Eason 陳奕迅 - 十年",    "G.E.M. 鄧紫棋 - 泡沫",
};

// A second collection, gathered after the weights of the guess were set and
// never used to set them: its figures are the honest ones.
const std::vector<std::string> kSimplifiedUnseen = {
    "后来",       "刘若英",     "老鼠爱大米", "杨臣刚",   "两只蝴蝶",     "庞龙",     "丁香花",   "唐磊",
    "冰雨",       "信乐团",     "北京北京",   "好久不见", "不能说的秘密", "告白气球", "演员",     "薛之谦",
    "丑八怪",     "刚好遇见你", "李玉刚",     "凉凉",     "杨宗纬",       "张碧晨",   "光年之外", "邓紫棋",
    "泡沫",       "少年",       "梦然",       "起风了",   "像我这样的人", "南山南",   "马頔",     "董小姐",
    "宋冬野",     "安和桥",     "斑马斑马",   "理想三旬", "陈鸿宇",       "野子",     "苏运莹",   "漠河舞厅",
    "柳爽",       "孤勇者",     "大鱼",       "周深",     "追梦赤子心",   "光辉岁月", "海阔天空", "真的爱你",
    "喜欢你",     "黄家驹",     "千千阙歌",   "陈慧娴",   "红日",         "李克勤",   "小苹果",   "筷子兄弟",
    "最炫民族风", "凤凰传奇",   "荷塘月色",
};

// Traditional counterpart of the unseen set, read from CP950 at the same 90% mark.
const std::vector<std::string> kTraditionalUnseen = {
    "後來",       "劉若英",         "愛的代價",       "張艾嘉",     "我只在乎你",   "小薇",       "黃品源",
    "寂寞的男人", "王傑",           "一場遊戲一場夢", "愛如潮水",   "張信哲",       "用心良苦",   "張宇",
    "味道",       "辛曉琪",         "領悟",           "值得",       "鄭秀文",       "至少還有你", "林憶蓮",
    "人質",       "聽見下雨的聲音", "愛我別走",       "張震嶽",     "新不了情",     "萬芳",       "容易受傷的女人",
    "吻和淚",     "曾經心痛",       "葉倩文",         "瀟灑走一回", "講不出再見",   "譚詠麟",     "愛在深秋",
    "千千闕歌",   "陳慧嫻",         "紅日",           "李克勤",     "光輝歲月",     "真的愛你",   "喜歡你",
    "黃家駒",     "情非得已",       "庾澄慶",         "流星雨",     "說好的幸福呢", "告白氣球",   "不能說的秘密",
    "擱淺",       "安靜",           "龍捲風",         "說了再見",   "以父之名",
};

// Every entry again holds a non-ASCII letter; all are read from ISO-8859-1 and must read back
// whole.
const std::vector<std::string> kEuropeanUnseen = {
    "Amélie",
    "Comptine d'un autre été",
    "Alizée",
    "J'ai demandé à la lune",
    "Noir Désir",
    "Téléphone",
    "Étienne Daho",
    "Stéphane Grappelli",
    "Bamboléo",
    "Héroe",
    "María",
    "Los del Río",
    "Pablo Alborán",
    "Solamente tú",
    "Me gustas tú",
    "Dúo Dinámico",
    "Joaquín Sabina",
    "Fito Páez",
    "De música ligera",
    "Andrés Calamaro",
    "Rubén Blades",
    "Ojalá que llueva café",
    "Söhne Mannheims",
    "Über sieben Brücken musst du gehn",
    "Udo Jürgens",
    "Münchener Freiheit",
    "Küssen verboten",
    "Böhse Onkelz",
    "Agnetha Fältskog",
    "Åsa Jinder",
    "Kjell Höglund",
    "Páll Óskar",
    "Jónsi",
    "Í Svörtum Fötum",
    "Já Sei Namorar",
    "Construção",
    "Amália Rodrigues",
    "Canção do Mar",
    "Ó Gente da Minha Terra",
    "Perché lo fai",
    "Laura non c'è",
    "Tu sì 'na cosa grande",
    "Città vuota",
    "Più di te",
    "Søren Huss",
    "Tørfisk",
};

// Result of Measure: right counts the texts that read back exactly, and wrong lists the rest for
// the report.
struct Accuracy {
  size_t right = 0;
  std::vector<std::string> wrong;  // "original -> what was read", UTF-8
};

// How many of the texts read back exactly when given in `page` and left to the guess.
Accuracy Measure(const std::vector<std::string>& texts, const char* page) {
  Accuracy a;
  for (const std::string& utf8 : texts) {
    // Always the guess, never the page the bytes were made in, so this measures Auto alone.
    const LegacyText got = DecodeLegacy(Encode(utf8, page), CodePage::Auto);
    // A text that reads right still counts as a miss when the unreadable flag is set.
    if (got.text == Gb(utf8) && !got.unreadable)
      ++a.right;
    else
      a.wrong.push_back(utf8 + " -> " + Gb18030ToUtf8(got.text).value_or("?"));
  }
  return a;
}

void Report(const char* table, const char* page, const std::vector<std::string>& texts, const Accuracy& a) {
  // One summary line per table, then each miss, so a drop in accuracy shows which titles broke.
  std::printf("[ accuracy ] %-18s %-10s %3zu / %3zu  %5.1f%%\n", table, page, a.right, texts.size(),
              100.0 * static_cast<double>(a.right) / static_cast<double>(texts.size()));
  for (const std::string& w : a.wrong) std::printf("[   missed ]   %s\n", w.c_str());
}

struct Table {
  const char* name;
  const std::vector<std::string>* texts;
  const char* page;
  double least;  // the share that must read right
};

TEST(LegacyText, GuessReadsEachTableAtItsMark) {
  // The same titles encoded as UTF-8 must all read back, while the Big5 tables allow a tenth of
  // misses.
  const std::vector<Table> tables = {
      {"Simplified", &kSimplified, "CP936", 1.0},
      {"Traditional", &kTraditional, "CP950", 0.9},
      {"European", &kEuropean, "ISO-8859-1", 1.0},
      {"Mixed Simplified", &kMixedSimplified, "CP936", 1.0},
      {"Mixed Traditional", &kMixedTraditional, "CP950", 0.9},
      {"Simplified", &kSimplified, "UTF-8", 1.0},
      {"Traditional", &kTraditional, "UTF-8", 1.0},
      {"European", &kEuropean, "UTF-8", 1.0},
      {"Simplified unseen", &kSimplifiedUnseen, "CP936", 1.0},
      {"Traditional unseen", &kTraditionalUnseen, "CP950", 0.9},
      {"European unseen", &kEuropeanUnseen, "ISO-8859-1", 1.0},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(std::string(t.name) + " in " + t.page);
    const Accuracy a = Measure(*t.texts, t.page);
    Report(t.name, t.page, *t.texts, a);
    // Compared as counts: for the 70 titles of kTraditional at 0.9, at least 63 must read right,
    // and at 1.0 none may be missed.
    EXPECT_GE(static_cast<double>(a.right), t.least * static_cast<double>(t.texts->size()));
  }
}

TEST(LegacyText, TablesHoldEnoughRealTitles) {
  // At least 40 titles per real table, so a share such as 90% rests on enough cases.
  for (const auto* table :
       {&kSimplified, &kTraditional, &kEuropean, &kSimplifiedUnseen, &kTraditionalUnseen, &kEuropeanUnseen})
    EXPECT_GE(table->size(), 40u);
  for (const auto* table : {&kEuropean, &kEuropeanUnseen})
    for (const std::string& t : *table) EXPECT_FALSE(IsAscii(t)) << t;  // an ASCII entry would prove nothing
}

TEST(LegacyText, ReportsTheCodePageItRead) {
  struct Case {
    std::string bytes;
    CodePage used;
  };
  // Pure ASCII reports Auto as the page used rather than any particular page, and bytes already in
  // UTF-8 report Utf8.
  const std::vector<Case> cases = {
      {"plain ascii", CodePage::Auto},
      {Encode("周杰伦 七里香", "CP936"), CodePage::Gbk},
      {Encode("周杰倫 晴天", "CP950"), CodePage::Big5},
      {Encode("Björk", "ISO-8859-1"), CodePage::Latin1},
      {"周杰伦", CodePage::Utf8},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeLegacy(c.bytes, CodePage::Auto).used, c.used) << c.bytes;
}

TEST(LegacyText, GbkBeyondGb2312ReadsAsGbk) {
  // Each name, alone or inside a longer title, must decode exactly and report Gbk.
  for (const char* name : {"陶喆", "王堃", "黄霑", "陶喆 - 爱很简单", "王堃 - 跑"}) {
    const LegacyText got = DecodeLegacy(Encode(name, "CP936"), CodePage::Auto);
    EXPECT_EQ(got.text, Gb(name)) << name;
    EXPECT_EQ(got.used, CodePage::Gbk) << name;
  }
}

TEST(LegacyText, Utf8InAFieldWithoutEncodingReadsAsUtf8) {
  // What a tagger writing UTF-8 under encoding 0 leaves: no Latin-1 mojibake.
  EXPECT_EQ(DecodeLegacy("\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6", CodePage::Auto).text, Gb("周杰伦"));
  EXPECT_EQ(DecodeLegacy("Bj\xC3\xB6rk", CodePage::Auto).text, Gb("Björk"));
  // UTF-8 of other alphabets is UTF-8 too; GBK bytes that merely form valid UTF-8 are not.
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"Кино - Группа крови", "Кино - Группа крови"},
      {"Ελευθερία", "Ελευθερία"},
      {"שלום", "שלום"},
      {"Dąbrowski", "Dąbrowski"},
      {"Ștefan Bănică", "Ștefan Bănică"},
      {"Nǐ hǎo", "Nǐ hǎo"},
      {"Ferhat Göçer", "Ferhat Göçer"},
      {Encode("笑", "CP936"), "笑"},          // D0 A6 is also "Ц" alone
      {Encode("童話", "CP936"), "童話"},      // a combining mark and a rare Cyrillic letter in UTF-8
      {Encode("薛之谦", "CP936"), "薛之谦"},  // an archaic Cyrillic letter, a Hebrew accent, "ǫ"
      {Encode("陳綺貞", "CP936"), "陳綺貞"},  // a Yi syllable in UTF-8
  };
  // The other-alphabet cases are UTF-8 literals and must stay UTF-8, while the last four are GBK
  // bytes that also form valid UTF-8 and must still read as GBK.
  for (const Case& c : cases) EXPECT_EQ(DecodeLegacy(c.bytes, CodePage::Auto).text, Gb(c.utf8)) << c.utf8;
  // An ID3v1 field cut in the middle of a character: the whole ones are kept, the rest marked.
  const LegacyText cut = DecodeLegacy("\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC", CodePage::Auto);
  // Unread bytes are kept as the text \xNN in upper-case hex; each doubled backslash in the source
  // is one backslash in the result.
  EXPECT_EQ(cut.text, Gb("周杰\\xE4\\xBC"));
  EXPECT_TRUE(cut.unreadable);
  // A cut field still reports Utf8, the page that read the whole characters before the cut.
  EXPECT_EQ(cut.used, CodePage::Utf8);
}

TEST(LegacyText, GbkBesideLatinLettersIsNotTakenForAccents) {
  // Two capitals and a lower-case letter end no European word; "AÇÃO" and "Ça" do.
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {"A\xC3\xE6", "A面"},
      {"\xD0\xC2" "comment", "新comment"},
      {"A\xC7\xC3O", "AÇÃO"},
      {"\xC7" "a va", "Ça va"},
      {"Cora\xE7\xE3o", "Coração"},
  };
  // Each case must read as the given text, whether its high bytes are GBK next to Latin letters or
  // Latin-1 accents inside words.
  for (const Case& c : cases) EXPECT_EQ(DecodeLegacy(c.bytes, CodePage::Auto).text, Gb(c.utf8)) << c.utf8;
}

TEST(LegacyText, AFieldCutInsideAGbkCharacterKeepsTheRest) {
  // Three two-byte GBK characters make six bytes; keeping five leaves the third character's first
  // byte alone at the end.
  const std::string bytes = Encode("周杰伦", "CP936").substr(0, 5);
  const LegacyText got = DecodeLegacy(bytes, CodePage::Auto);
  EXPECT_EQ(got.text, Gb("周杰\\xC2"));
  // The two whole characters survive, and the flag is set for the stray byte.
  EXPECT_TRUE(got.unreadable);
}

// Code points of a decoded text.
std::vector<char32_t> CodePoints(const std::string& gb) {
  std::vector<char32_t> out;
  const std::optional<std::string> utf8 = Gb18030ToUtf8(gb);
  EXPECT_TRUE(utf8) << "decoded text is not GB18030";
  if (!utf8) return out;
  // Steps by each character's length; a zero length fails the expectation, but the loop still
  // moves on by one byte so that it ends.
  for (size_t i = 0; i < utf8->size();) {
    char32_t c = 0;
    const size_t len = Utf8CharAt(*utf8, i, c);
    EXPECT_NE(len, 0u);
    out.push_back(c);
    i += len ? len : 1;
  }
  return out;
}

bool HasForbidden(const std::string& gb) {
  for (char32_t c : CodePoints(gb))
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return true;
  return false;
}

TEST(LegacyText, NoReadingYieldsControlOrPrivateUseCharacters) {
  // Every one- and two-byte text of high bytes, in every code page and under the guess.
  size_t checked = 0, offending = 0;
  std::string first;
  for (CodePage page : AllCodePages()) {
    for (int a = 0x80; a <= 0xFF; ++a) {
      // A b of -1 means a one-byte text. The 0x40 step then jumps to 0x3F, and the loop counts
      // 0x40 to 0xFF one by one, so each lead byte is tried alone, with 0x3F and with 192 trail
      // bytes. That is 194 texts per lead byte, 24,832 per page and, with eight pages, 198,656 in
      // all.
      for (int b = -1; b <= 0xFF; b += (b < 0x3F ? 0x40 : 1)) {
        std::string bytes(1, static_cast<char>(a));
        if (b >= 0) bytes.push_back(static_cast<char>(b));
        const LegacyText got = DecodeLegacy(bytes, page);
        ++checked;
        if (HasForbidden(got.text)) {
          // Only the first offender is recorded, by page name and the two byte values in decimal,
          // with -1 for a one-byte text.
          if (first.empty())
            first = std::string(CodePageCliName(page)) + " " + std::to_string(a) + "," + std::to_string(b);
          ++offending;
        }
      }
    }
  }
  // Guards the sweep itself: this bound fails if the loops run far fewer texts than the traced
  // count.
  EXPECT_GT(checked, 100000u);
  EXPECT_EQ(offending, 0u) << "first: " << first;
}

TEST(LegacyText, UnreadableBytesAreMarkedNeverGuessed) {
  struct Case {
    std::string bytes;
    CodePage page;
    std::string expected;  // UTF-8
  };
  const std::vector<Case> cases = {
      {"caf\xE9", CodePage::Utf8, "caf\\xE9"},
      {"a\x85z", CodePage::Latin1, "a\\x85z"},  // a C1 control is no character
      {"\xFF\xFE", CodePage::Gbk, "\\xFF\\xFE"},
      {"x\xD6", CodePage::Gbk, "x\\xD6"},                     // lead byte with nothing after it
      {"\xA1\x40\xFF", CodePage::Big5, "\xE3\x80\x80\\xFF"},  // U+3000, then a byte Big5 lacks
      {"\xAA\xA1", CodePage::Gbk, "\\xAA\\xA1"},              // GBK's user-defined area
      {"\x81\xFF", CodePage::Auto, "\\x81\xC3\xBF"},          // no reading takes it whole: the one that loses least
  };
  // Besides the marked text, every case must set the unreadable flag, including the Big5 one whose
  // first character reads fine.
  for (const Case& c : cases) {
    const LegacyText got = DecodeLegacy(c.bytes, c.page);
    EXPECT_EQ(got.text, Gb(c.expected)) << c.expected;
    EXPECT_TRUE(got.unreadable) << c.expected;
  }
}

TEST(LegacyText, AChosenCodePageIsObeyed) {
  struct Case {
    std::string utf8;
    const char* iconvName;
    CodePage page;
  };
  const std::vector<Case> cases = {
      {"周杰伦 七里香", "CP936", CodePage::Gbk},           {"周杰倫 晴天", "CP950", CodePage::Big5},
      {"Björk", "ISO-8859-1", CodePage::Latin1},           {"ありがとう", "CP932", CodePage::ShiftJis},
      {"宇多田ヒカル", "CP932", CodePage::ShiftJis},       {"사랑해요", "CP949", CodePage::EucKr},
      {"Кино - Группа крови", "CP1251", CodePage::Cp1251}, {"周杰伦", "UTF-8", CodePage::Utf8},
  };
  // Each page is chosen outright, and the text, the page reported and a clear unreadable flag must
  // all match.
  for (const Case& c : cases) {
    const LegacyText got = DecodeLegacy(Encode(c.utf8, c.iconvName), c.page);
    EXPECT_EQ(got.text, Gb(c.utf8)) << c.utf8;
    EXPECT_EQ(got.used, c.page) << c.utf8;
    EXPECT_FALSE(got.unreadable) << c.utf8;
  }
  // Chosen, even when the guess would say otherwise: Big5 bytes read as GBK.
  EXPECT_EQ(DecodeLegacy(Encode("晴天", "CP950"), CodePage::Gbk).text, Gb("锤ぱ"));
  EXPECT_EQ(DecodeLegacy(Encode("Björk", "ISO-8859-1"), CodePage::Latin1).used, CodePage::Latin1);
}

TEST(LegacyText, CodePageNames) {
  struct Case {
    CodePage page;
    const char* label;
    const char* cli;
  };
  const std::vector<Case> cases = {
      {CodePage::Auto, "自动", "auto"},        {CodePage::Gbk, "GBK", "gbk"},
      {CodePage::Big5, "Big5", "big5"},        {CodePage::Utf8, "UTF-8", "utf-8"},
      {CodePage::Latin1, "Latin-1", "latin1"}, {CodePage::ShiftJis, "Shift-JIS", "shift-jis"},
      {CodePage::EucKr, "EUC-KR", "euc-kr"},   {CodePage::Cp1251, "Windows-1251", "cp1251"},
  };
  // The order matters, because AllCodePages must list the pages in this order. Labels come back in
  // GB18030, hence Gb(), and each CLI name must parse back to its page.
  ASSERT_EQ(AllCodePages().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(AllCodePages()[i], c.page);
    EXPECT_EQ(CodePageLabel(c.page), Gb(c.label));
    EXPECT_EQ(CodePageCliName(c.page), c.cli);
    EXPECT_EQ(ParseCodePage(c.cli), c.page);
  }
  // ParseCodePage also takes the spellings shown here, while names of pages it lacks, or names
  // with a stray space, give no value.
  EXPECT_EQ(ParseCodePage("utf8"), CodePage::Utf8);
  EXPECT_EQ(ParseCodePage("UTF-8"), CodePage::Utf8);
  EXPECT_EQ(ParseCodePage("GBK"), CodePage::Gbk);
  for (const char* unknown : {"", "koi8-r", "gb18030", "utf-16", "auto "})
    EXPECT_FALSE(ParseCodePage(unknown)) << unknown;
}

TEST(LegacyText, Id3v1BytesChooseLatin1OrGbk) {
  struct Case {
    std::string utf8;
    std::string bytes;
    CodePage used;
    std::vector<std::string> leftOut;  // UTF-8
  };
  // Latin-1 is used when every character fits it; otherwise GBK is used, and characters GBK cannot
  // hold are dropped and listed in leftOut, as ö, the Korean letters and the emoji are here. Every
  // case must still read back as written.
  const std::vector<Case> cases = {
      {"Björk", "Bj\xF6rk", CodePage::Latin1, {}},
      {"Plain", "Plain", CodePage::Latin1, {}},
      {"周杰伦", "\xD6\xDC\xBD\xDC\xC2\xD7", CodePage::Gbk, {}},
      {"周杰倫", Encode("周杰倫", "CP936"), CodePage::Gbk, {}},  // GBK holds the Traditional form
      {"Björk 比约克", "Bjrk \xB1\xC8\xD4\xBC\xBF\xCB", CodePage::Gbk, {"ö"}},
      {"Café 咖啡", "Caf\xA8\xA6 \xBF\xA7\xB7\xC8", CodePage::Gbk, {}},  // é is in GBK's pinyin row
      {"사랑 爱", " \xB0\xAE", CodePage::Gbk, {"사", "랑"}},
      {"笑😀", "\xD0\xA6", CodePage::Gbk, {"😀"}},  // never a four-byte form
  };
  for (const Case& c : cases) {
    const Id3v1Bytes got = EncodeForId3v1(Gb(c.utf8));
    EXPECT_EQ(got.bytes, c.bytes) << c.utf8;
    EXPECT_EQ(got.used, c.used) << c.utf8;
    std::vector<std::string> leftOut;
    // leftOut holds GB18030 pieces, turned to UTF-8 for comparison.
    for (const std::string& gb : got.leftOut) leftOut.push_back(Gb18030ToUtf8(gb).value_or("?"));
    EXPECT_EQ(leftOut, c.leftOut) << c.utf8;
    EXPECT_TRUE(got.readsBack) << c.utf8;
  }
}

TEST(LegacyText, Id3v1BytesThatReadBackOtherwiseSaySo) {
  // Two capitals alone are the GBK bytes of 周, and GBK has no Ö to write instead.
  const Id3v1Bytes got = EncodeForId3v1(Gb("ÖÜ"));
  EXPECT_EQ(got.bytes, "\xD6\xDC");
  EXPECT_EQ(got.used, CodePage::Latin1);
  // readsBack is false because Latin-1 was the page used, yet the guess would read the written
  // bytes as other text.
  EXPECT_FALSE(got.readsBack);
}

TEST(LegacyText, Id3v1BytesReadBackAsWritten) {
  size_t checked = 0;
  for (const auto* table : {&kSimplified, &kTraditional, &kEuropean, &kMixedSimplified, &kMixedTraditional,
                            &kSimplifiedUnseen, &kTraditionalUnseen, &kEuropeanUnseen}) {
    for (const std::string& utf8 : *table) {
      const Id3v1Bytes written = EncodeForId3v1(Gb(utf8));
      EXPECT_TRUE(written.leftOut.empty()) << utf8;
      EXPECT_TRUE(written.readsBack) << utf8;
      EXPECT_EQ(DecodeLegacy(written.bytes, CodePage::Auto).text, Gb(utf8)) << utf8;
      ++checked;
    }
  }
  EXPECT_GT(checked, 150u);
}

TEST(LegacyText, LegacyNamesConvertToUtf8) {
  struct Case {
    std::string disk;
    CodePage from;
    std::optional<std::string> utf8;
  };
  // Names already in UTF-8, plain ASCII and bytes the chosen page cannot read give nullopt. Legacy
  // bytes come back converted, and a chosen page is followed even when it yields odd text.
  const std::vector<Case> cases = {
      {"\xD6\xDC\xBD\xDC\xC2\xD7 - \xC6\xDF\xC0\xEF\xCF\xE3.mp3", CodePage::Auto, "周杰伦 - 七里香.mp3"},
      {Encode("周杰倫 - 晴天.mp3", "CP950"), CodePage::Auto, "周杰倫 - 晴天.mp3"},
      {Encode("周杰倫 - 晴天.mp3", "CP950"), CodePage::Big5, "周杰倫 - 晴天.mp3"},
      {Encode("晴天.mp3", "CP950"), CodePage::Gbk, "锤ぱ.mp3"},  // the user's choice, however odd
      {"Bj\xF6rk - J\xF3ga.mp3", CodePage::Auto, "Björk - Jóga.mp3"},
      {Encode("宇多田ヒカル.mp3", "CP932"), CodePage::ShiftJis, "宇多田ヒカル.mp3"},
      {"周杰伦.mp3", CodePage::Auto, std::nullopt},  // already UTF-8
      {"周杰伦.mp3", CodePage::Gbk, std::nullopt},
      {"plain.mp3", CodePage::Gbk, std::nullopt},
      {"\xFF\xFE.mp3", CodePage::Gbk, std::nullopt},  // bytes GBK cannot read
      {"a\x85.mp3", CodePage::Latin1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertNameToUtf8(c.disk, c.from), c.utf8) << c.utf8.value_or(c.disk);
}

}  // namespace
}  // namespace velkaro
