#include "fortune/fortune_table.h"

#include <array>

namespace fortune {

namespace {

using Lines = std::span<const std::string_view>;

constexpr std::array<std::string_view, 2> kEntry0 = {
    "今日はとってもダルイ一日｡家にずっといると",
    "新しい出会いがあるかも｡1",
};
constexpr std::array<std::string_view, 3> kEntry1 = {
    "朝から何をやってもうまくいく一日｡",
    "ただし調子に乗って宝くじを買うと",
    "財布の中身だけはうまくいかないかも｡2",
};
constexpr std::array<std::string_view, 2> kEntry2 = {
    "ちょっぴり眠たい一日｡",
    "お昼寝すると夢の中で大金持ちになれそう｡3",
};
constexpr std::array<std::string_view, 2> kEntry3 = {
    "なにかと空回りしがちな一日｡",
    "靴ひもはいつもより固く結んでおこう｡4",
};
constexpr std::array<std::string_view, 1> kEntry4 = {
    "気分的に絶食したくなるかも｡5",
};
constexpr std::array<std::string_view, 3> kEntry5 = {
    "ひさしぶりに体が軽い一日｡",
    "思い切って遠回りして帰ると",
    "道に迷って知らない町に着くかも｡6",
};
constexpr std::array<std::string_view, 2> kEntry6 = {
    "なんとなく甘いものが恋しい一日｡",
    "ケーキは三つまでにしておこう､体重計が泣いちゃう｡7",
};
constexpr std::array<std::string_view, 2> kEntry7 = {
    "やたらと電話が鳴る一日｡",
    "知らない番号には出ないほうが身のためかも｡8",
};
constexpr std::array<std::string_view, 2> kEntry8 = {
    "うっかりミスが多い一日｡",
    "出かける前に鍵と財布と靴下を確かめよう｡9",
};
constexpr std::array<std::string_view, 1> kEntry9 = {
    "ひょんなことから､借金の連帯保証人にされそう｡10",
};
constexpr std::array<std::string_view, 2> kEntry10 = {
    "なんにもない普通の一日｡",
    "唯一の気がかりは「天気はどうかな？」ぐらい。11",
};
constexpr std::array<std::string_view, 3> kEntry11 = {
    "友達にメールを出しまくろう｡",
    "なにげないことでもメールに書いてみても",
    "もらったほうは嬉しいんじゃない？12",
};
constexpr std::array<std::string_view, 2> kEntry12 = {
    "なにもかもが面倒になる一日｡",
    "今日は何もしないのが一番の幸運を呼ぶかも｡13",
};
constexpr std::array<std::string_view, 2> kEntry13 = {
    "ひらめきが冴えわたる一日｡",
    "思いついたことはすぐメモしないと三秒で忘れそう｡14",
};
constexpr std::array<std::string_view, 2> kEntry14 = {
    "お財布のひもがゆるむ一日｡",
    "衝動買いした物は押し入れで一生眠りそう｡15",
};
constexpr std::array<std::string_view, 2> kEntry15 = {
    "人に優しくなれる一日｡",
    "道をたずねられたら､地図を描いてあげよう｡16",
};
constexpr std::array<std::string_view, 2> kEntry16 = {
    "パソコンの機嫌が悪い一日｡",
    "保存はこまめに､再起動はやさしくしよう｡17",
};
constexpr std::array<std::string_view, 3> kEntry17 = {
    "とにかく運が味方する一日｡",
    "ただしじゃんけんだけは",
    "最初にグーを出すと負けそう｡18",
};
constexpr std::array<std::string_view, 2> kEntry18 = {
    "雨に降られやすい一日｡",
    "晴れていても傘を持って出かけよう｡19",
};
constexpr std::array<std::string_view, 2> kEntry19 = {
    "昔の友達を思い出す一日｡",
    "押し入れの奥から懐かしい物が出てくるかも｡20",
};
constexpr std::array<std::string_view, 2> kEntry20 = {
    "のんびりした一日｡",
    "猫と一緒に日向ぼっこすると運気が上がりそう｡21",
};
constexpr std::array<std::string_view, 3> kEntry21 = {
    "今日はすっごくいい日です｡",
    "ただし自家用のセスナで一飛びするといい日｡",
    "それしないとダメな日です｡22",
};

constexpr std::array<Lines, kFortuneCount> kUranai = {
    Lines(kEntry0),  Lines(kEntry1),  Lines(kEntry2),  Lines(kEntry3),  Lines(kEntry4),
    Lines(kEntry5),  Lines(kEntry6),  Lines(kEntry7),  Lines(kEntry8),  Lines(kEntry9),
    Lines(kEntry10), Lines(kEntry11), Lines(kEntry12), Lines(kEntry13), Lines(kEntry14),
    Lines(kEntry15), Lines(kEntry16), Lines(kEntry17), Lines(kEntry18), Lines(kEntry19),
    Lines(kEntry20), Lines(kEntry21),
};

}  // namespace

std::span<const std::string_view> FortuneTable(int n) {
  if (n < 0 || n >= kFortuneCount) return {};
  return kUranai[static_cast<std::size_t>(n)];
}

std::string FortuneText(int n) {
  std::string text;
  for (std::string_view line : FortuneTable(n)) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace fortune
