// SPDX-License-Identifier: MIT
#include "fortune/fortune_table.h"

#include <array>
#include "platform/translation.h"

namespace fortune {

namespace {

using Lines = std::span<const std::string_view>;

constexpr std::array<std::string_view, 2> kEntry0 = {
    TR_NOOP("今日はとってもダルイ一日｡家にずっといると"),
    TR_NOOP("新しい出会いがあるかも｡1"),
};
constexpr std::array<std::string_view, 3> kEntry1 = {
    TR_NOOP("朝から何をやってもうまくいく一日｡"),
    TR_NOOP("ただし調子に乗って宝くじを買うと"),
    TR_NOOP("財布の中身だけはうまくいかないかも｡2"),
};
constexpr std::array<std::string_view, 2> kEntry2 = {
    TR_NOOP("ちょっぴり眠たい一日｡"),
    TR_NOOP("お昼寝すると夢の中で大金持ちになれそう｡3"),
};
constexpr std::array<std::string_view, 2> kEntry3 = {
    TR_NOOP("なにかと空回りしがちな一日｡"),
    TR_NOOP("靴ひもはいつもより固く結んでおこう｡4"),
};
constexpr std::array<std::string_view, 1> kEntry4 = {
    TR_NOOP("気分的に絶食したくなるかも｡5"),
};
constexpr std::array<std::string_view, 3> kEntry5 = {
    TR_NOOP("ひさしぶりに体が軽い一日｡"),
    TR_NOOP("思い切って遠回りして帰ると"),
    TR_NOOP("道に迷って知らない町に着くかも｡6"),
};
constexpr std::array<std::string_view, 2> kEntry6 = {
    TR_NOOP("なんとなく甘いものが恋しい一日｡"),
    TR_NOOP("ケーキは三つまでにしておこう､体重計が泣いちゃう｡7"),
};
constexpr std::array<std::string_view, 2> kEntry7 = {
    TR_NOOP("やたらと電話が鳴る一日｡"),
    TR_NOOP("知らない番号には出ないほうが身のためかも｡8"),
};
constexpr std::array<std::string_view, 2> kEntry8 = {
    TR_NOOP("うっかりミスが多い一日｡"),
    TR_NOOP("出かける前に鍵と財布と靴下を確かめよう｡9"),
};
constexpr std::array<std::string_view, 1> kEntry9 = {
    TR_NOOP("ひょんなことから､借金の連帯保証人にされそう｡10"),
};
constexpr std::array<std::string_view, 2> kEntry10 = {
    TR_NOOP("なんにもない普通の一日｡"),
    TR_NOOP("唯一の気がかりは「天気はどうかな？」ぐらい。11"),
};
constexpr std::array<std::string_view, 3> kEntry11 = {
    TR_NOOP("友達にメールを出しまくろう｡"),
    TR_NOOP("なにげないことでもメールに書いてみても"),
    TR_NOOP("もらったほうは嬉しいんじゃない？12"),
};
constexpr std::array<std::string_view, 2> kEntry12 = {
    TR_NOOP("なにもかもが面倒になる一日｡"),
    TR_NOOP("今日は何もしないのが一番の幸運を呼ぶかも｡13"),
};
constexpr std::array<std::string_view, 2> kEntry13 = {
    TR_NOOP("ひらめきが冴えわたる一日｡"),
    TR_NOOP("思いついたことはすぐメモしないと三秒で忘れそう｡14"),
};
constexpr std::array<std::string_view, 2> kEntry14 = {
    TR_NOOP("お財布のひもがゆるむ一日｡"),
    TR_NOOP("衝動買いした物は押し入れで一生眠りそう｡15"),
};
constexpr std::array<std::string_view, 2> kEntry15 = {
    TR_NOOP("人に優しくなれる一日｡"),
    TR_NOOP("道をたずねられたら､地図を描いてあげよう｡16"),
};
constexpr std::array<std::string_view, 2> kEntry16 = {
    TR_NOOP("パソコンの機嫌が悪い一日｡"),
    TR_NOOP("保存はこまめに､再起動はやさしくしよう｡17"),
};
constexpr std::array<std::string_view, 3> kEntry17 = {
    TR_NOOP("とにかく運が味方する一日｡"),
    TR_NOOP("ただしじゃんけんだけは"),
    TR_NOOP("最初にグーを出すと負けそう｡18"),
};
constexpr std::array<std::string_view, 2> kEntry18 = {
    TR_NOOP("雨に降られやすい一日｡"),
    TR_NOOP("晴れていても傘を持って出かけよう｡19"),
};
constexpr std::array<std::string_view, 2> kEntry19 = {
    TR_NOOP("昔の友達を思い出す一日｡"),
    TR_NOOP("押し入れの奥から懐かしい物が出てくるかも｡20"),
};
constexpr std::array<std::string_view, 2> kEntry20 = {
    TR_NOOP("のんびりした一日｡"),
    TR_NOOP("猫と一緒に日向ぼっこすると運気が上がりそう｡21"),
};
constexpr std::array<std::string_view, 3> kEntry21 = {
    TR_NOOP("今日はすっごくいい日です｡"),
    TR_NOOP("ただし自家用のセスナで一飛びするといい日｡"),
    TR_NOOP("それしないとダメな日です｡22"),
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
    text += platform::Tr(std::string(line));
  }
  return text;
}

}  // namespace fortune
