/*
 * Answers whether a code point is one of a fixed set of frequent Han characters. Two UTF-8 lists,
 * one per script, are decoded into one sorted vector without repeats the first time IsCommonHan
 * runs. Each later call is a binary search over that vector.
 */
#include "platform/common_han.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "text/characters.h"

namespace velkaro {
namespace {

// Everyday characters of running text, followed by those that fill song
// titles and singers' names (feelings, weather, seasons, colours, family
// names). Duplicates are harmless.
constexpr std::string_view kSimplified =
    "的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可她里后小"
    "么心多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样"
    "现分将外但身些与高意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便"
    "位因重被走电四第门相次东政海口使教西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场"
    "师书比住员九笑性通目华报立马命张活难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲界"
    "及今京务制解各任至清物台象记边共风战干接它许八特觉望直服毛林题建南度统色字请交爱让认算论百吃义科怎元社术"
    "结六功指思非流每青管夫连远资队跟带花快条院变联言权往展该领传近留红治决周保达办运武半候七必城父强步完革深"
    "区即求品士转量空甚众技轻程告江语英基派满式李息写呢识极令黄德收脸钱党倒未持取设始版双历越史商千片容研像找"
    "友孩站广改议形委早房音火际则首单据导影失拿网香似斯专石若兵弟谁校读志飞观争究包组造落视济喜离虽坐集编宝谈"
    "府拉黑且随格尽剑讲布杀微怕母调局根曾准团段终乐切级克精哪官示冷域块独须居客宋温足卫亚层卡福维古爷啊晚雨夜"
    "梦星泪恋忆雪春秋冬夏歌唱曲舞伤痛寂寞待蓝绿紫彩虹云阳晴阴雷幸孤单念永遥故朋姐妹妈爸贝柔浪漫甜蜜拥抱牵吻唇"
    "哭泣堂狱使恶魔亮洋河峰朵玫瑰蝴蝶鸟鱼猫狗龙凤虎羊牛猪鸡鼠兔蛇猴狼熊灯影街城市岛湖桥船路窗门墙雾烟火焰灰尘"
    "醉酒茶咖啡糖冰烈热暖凉寒痴狂傻笨乖怪勇敢坚固执迷惑谎言承诺誓约定缘份命运轮回期盼渴望希翼守护陪伴依靠珍惜"
    "放弃错过遗憾后悔原谅感谢祝福快乐悲欢喜怒哀愁忧虑安静沉默寂静声音旋律节奏歌词词曲乐队演唱会现场专辑单曲"
    "红橙黄绿青蓝紫黑白灰金银粉色调"
    "王李张刘陈杨赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢"
    "姜崔钟谭陆汪范石廖贾夏韦付方白邹孟熊秦邱尹薛段雷侯史陶黎贺顾郝龚邵万严覃戴莫孔向汤莉娜丽芳敏静燕玲婷"
    "华伟杰强军平东文辉俊峰磊涛斌浩宇轩凯鹏飞欣怡佳琪雅雯晶慧颖倩琳霞萍红梅兰菊竹松柏";

// Entries that also appear in kSimplified, or twice in this list, collapse into one when the table
// is built.
constexpr std::string_view kTraditional =
    "這國個們為說時對裡後麼動兩長現樣將與進實點話兒問機給幾間東電車門業書發過經頭還會來見無開學體別處總場師"
    "員華報馬張難數應親氣聽關內產軍萬風戰幹許覺條遠資隊帶變聯權傳運隨歲亞層衛爺夢淚戀憶傷藍綠雲陽陰樂單遙愛溫"
    "離擁牽獄鳥魚貓龍鳳豬雞劉陳楊黃趙吳孫鄭謝韓馮鄧蕭葉蘇呂盧鍾譚陸範賈鄒龔錢嚴湯歡喚聲響燈夠讓認論義計設識"
    "視紀記語讀誰請議護壞歸當錯鐘銀鐵閃閉陣際雙靜題顏願類飛飯館驚鬥黨齊戀憂懷態慣擊據擔擇擴習寫寶寵專導屆島"
    "幫廣彈強從復徵恆悅惡慘戲戶拋掛採換揮損搖撥擋敵斷晝曉極樹橋歷殘漢滅滿漁潔濕灣燒營爭爾牆狀獨獲環畫異瘋療"
    "盡監盤眾睜確禮禪種稱穩窮競筆節築簡糧紅約級純紙細終組結絕統絲網緊線練縣繼續纏罷聖聞職腦膽臉興舉舊艱艷莊"
    "藝蘭號蟲術衝補裝製複規觀訊訪訴評詞試詩該誤課調談諸證豐負財貨貧責貴買費貼賀賞賣質贏趕軌軟輕載輪輸農連適"
    "選遲遺邊郵鄉醫釋針鈴鋒錄鍵鎖鏡閒閣闆險隱雖雜霧靈頁頂項順須預領頻額顧顯飄飲餘駕騎驗髮鬆鬧鮮鳴鷹麗麥齒"
    "偉傑倫華強軍輝俊峰濤斌浩宇軒凱鵬飛欣怡佳琪雅雯晶慧穎倩琳霞萍紅梅蘭菊麗娜芳敏靜燕玲婷"
    "塵灰愁憂慮謊諾誓緣份輪迴盼護陪靠珍惜棄憾悔諒謝祝興沉默聲音旋律奏歌詞樂隊演專輯場會";

std::vector<char32_t> BuildTable() {
  std::vector<char32_t> codes;
  for (std::string_view list : {kSimplified, kTraditional}) {
    for (size_t i = 0; i < list.size();) {
      char32_t code = 0;
      // Utf8CharAt gives the code point at i and its length. A zero length moves on by one byte,
      // so the loop cannot stall.
      const size_t len = Utf8CharAt(list, i, code);
      codes.push_back(code);
      i += len ? len : 1;
    }
  }
  // Sorting gives binary_search the order it needs, and erasing repeats keeps one entry per code
  // point.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

}  // namespace

bool IsCommonHan(char32_t code) {
  // The table is built once, on the first call; C++ makes that first build happen only once even
  // when threads call together.
  static const std::vector<char32_t> table = BuildTable();
  return std::binary_search(table.begin(), table.end(), code);
}

}  // namespace velkaro
