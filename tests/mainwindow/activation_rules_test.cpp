#include "mainwindow/activation_rules.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

constexpr WindowId kSelf = 10;
constexpr WindowId kOther = 20;
constexpr WindowId kDialog = 30;  // another window of the program

TEST(HookChoice, SecondPressSendsAwayFirstBringsForward) {
  struct Case {
    const char* what;
    HookFacts facts;
    HookAction action;
  };
  const Case cases[] = {
      {"hidden", {false, false, kOther, 0, kOther, kSelf, false}, HookAction::Activate},
      {"in front", {false, true, kSelf, 0, kSelf, kSelf, true}, HookAction::Minimise},
      {"shown behind another",
       {false, true, kOther, 0, kOther, kSelf, false},
       HookAction::Activate},
      {"tray click over itself",
       {false, true, kOther, kOther, kSelf, kSelf, false},
       HookAction::Minimise},
      {"no window in front is no match",
       {false, true, 0, 0, kSelf, kSelf, false},
       HookAction::Activate},
      {"own dialog in front", {false, true, kDialog, 0, kDialog, kSelf, true}, HookAction::Nothing},
      // The editor comes forward, minimised or behind another window, and
      // the main window stays hidden: a click over the icon is no second one.
      {"editor open behind another",
       {true, true, kOther, kOther, kSelf, kSelf, false},
       HookAction::Activate},
      {"editor open, nothing in front",
       {true, true, 0, 0, kOther, kSelf, false},
       HookAction::Activate},
      {"editor in front",
       {true, true, kDialog, kDialog, kDialog, kSelf, true},
       HookAction::Nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(HookChoice(c.facts), c.action) << c.what;
}

}  // namespace
}  // namespace korrimo
