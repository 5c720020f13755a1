// SPDX-License-Identifier: MIT
// What the X events our connection gets say of the pointer: only the master
// pointer's own events give a place; a slave device's XInput 2 events, which
// carry the place from before their move and alone reach our windows while
// another client grabs the pointer, never do, nor does an event another
// client sent.
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/qt_pointer_motion.h"

namespace {

using platform::qt::PointerNews;
using platform::qt::ReadPointerEvent;
using Kind = PointerNews::Kind;

constexpr std::uint8_t kOpcode = 131;
constexpr std::uint16_t kMaster = 2;
constexpr std::uint16_t kSlave = 4;

xcb_input_fp1616_t Fixed(double value) {
  return static_cast<xcb_input_fp1616_t>(value * 65536.0);
}

template <typename Event>
Event XInputEvent(std::uint16_t type, std::uint8_t extension = kOpcode) {
  Event event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_GE_GENERIC;
  event.extension = extension;
  event.event_type = type;
  return event;
}

xcb_input_motion_event_t Motion(std::uint16_t device, double x, double y) {
  auto event = XInputEvent<xcb_input_motion_event_t>(XCB_INPUT_MOTION);
  event.deviceid = device;
  event.sourceid = kSlave;
  event.root_x = Fixed(x);
  event.root_y = Fixed(y);
  return event;
}

xcb_input_enter_event_t Crossing(std::uint16_t type, std::uint16_t device, double x, double y) {
  auto event = XInputEvent<xcb_input_enter_event_t>(type);
  event.deviceid = device;
  event.sourceid = device;
  event.root_x = Fixed(x);
  event.root_y = Fixed(y);
  return event;
}

// sent: another client sent it (the top bit of its type).
template <typename Event>
Event CoreEvent(std::uint8_t type, std::int16_t x, std::int16_t y, bool sent = false) {
  Event event;
  std::memset(&event, 0, sizeof event);
  event.response_type = sent ? type | 0x80 : type;
  event.root_x = x;
  event.root_y = y;
  return event;
}

using AnyEvent =
    std::variant<xcb_input_motion_event_t, xcb_input_enter_event_t, xcb_input_raw_motion_event_t,
                 xcb_motion_notify_event_t, xcb_enter_notify_event_t, xcb_expose_event_t>;

struct Case {
  std::string name;
  AnyEvent event;
  Kind kind;
  QPoint place;
};

std::vector<Case> Cases() {
  xcb_expose_event_t expose{};
  expose.response_type = XCB_EXPOSE;
  return {
      {"CoreMotion",
       CoreEvent<xcb_motion_notify_event_t>(XCB_MOTION_NOTIFY, 528, 0),
       Kind::kAt,
       {528, 0}},
      {"CoreEnter",
       CoreEvent<xcb_enter_notify_event_t>(XCB_ENTER_NOTIFY, -3, 7),
       Kind::kAt,
       {-3, 7}},
      {"SentCoreMotion",
       CoreEvent<xcb_motion_notify_event_t>(XCB_MOTION_NOTIFY, 528, 0, true),
       Kind::kElsewhere,
       {}},
      {"SentCoreEnter",
       CoreEvent<xcb_enter_notify_event_t>(XCB_ENTER_NOTIFY, 528, 0, true),
       Kind::kElsewhere,
       {}},
      {"CoreLeave",
       CoreEvent<xcb_enter_notify_event_t>(XCB_LEAVE_NOTIFY, 10, 10),
       Kind::kElsewhere,
       {}},
      {"MasterMotion", Motion(kMaster, 528.75, 0.5), Kind::kAt, {528, 0}},
      {"MasterMotionLeftOfTheScreen", Motion(kMaster, -0.25, 16), Kind::kAt, {-1, 16}},
      {"SlaveMotion", Motion(kSlave, 528, 30), Kind::kElsewhere, {}},
      {"MasterEnter", Crossing(XCB_INPUT_ENTER, kMaster, 300, 16), Kind::kAt, {300, 16}},
      {"SlaveEnter", Crossing(XCB_INPUT_ENTER, kSlave, 300, 16), Kind::kElsewhere, {}},
      {"MasterLeave", Crossing(XCB_INPUT_LEAVE, kMaster, 300, 16), Kind::kElsewhere, {}},
      {"RawMotion",
       XInputEvent<xcb_input_raw_motion_event_t>(XCB_INPUT_RAW_MOTION),
       Kind::kRawMotion,
       {}},
      {"RawTouch",
       XInputEvent<xcb_input_raw_motion_event_t>(XCB_INPUT_RAW_TOUCH_UPDATE),
       Kind::kRawMotion,
       {}},
      {"OtherExtension",
       XInputEvent<xcb_input_raw_motion_event_t>(XCB_INPUT_RAW_MOTION, 77),
       Kind::kNothing,
       {}},
      {"Expose", expose, Kind::kNothing, {}},
  };
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class PointerEventTest : public testing::TestWithParam<Case> {};

TEST_P(PointerEventTest, SaysWhatTheEventTellsOfThePointer) {
  const Case& c = GetParam();
  const PointerNews news = std::visit(
      [](const auto& event) { return ReadPointerEvent(&event, kOpcode, {kMaster}); }, c.event);
  EXPECT_EQ(news.kind, c.kind);
  if (c.kind == Kind::kAt) {
    EXPECT_EQ(news.place, c.place);
  }
}

INSTANTIATE_TEST_SUITE_P(Events, PointerEventTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& each) { return each.param.name; });

TEST(PointerEvent, WithoutKnownMastersNoXInputEventGivesAPlace) {
  const auto motion = Motion(kMaster, 10, 10);
  const auto enter = Crossing(XCB_INPUT_ENTER, kMaster, 10, 10);
  EXPECT_EQ(ReadPointerEvent(&motion, kOpcode, {}).kind, Kind::kElsewhere);
  EXPECT_EQ(ReadPointerEvent(&enter, kOpcode, {}).kind, Kind::kElsewhere);
}

TEST(PointerEvent, AnyMasterPointerGivesAPlace) {
  const auto second = Motion(11, 40, 2);
  const PointerNews news = ReadPointerEvent(&second, kOpcode, {kMaster, 11});
  EXPECT_EQ(news.kind, Kind::kAt);
  EXPECT_EQ(news.place, QPoint(40, 2));
}

}  // namespace
