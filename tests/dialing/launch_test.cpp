/*
 * Tests that MailIt and BrowseIt write their target into brelm.dat in the private data folder and
 * start brelm2 from the program folder, using the fake platform's record of started programs,
 * messages and program ends.
 */
#include "dialing/launch.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    state.folders.PrivateDataFolder = data.path();
    state.folders.ProgramFolder = "/opt/korrimo/";
  }
  // Reads the hand-off file the started program is given.
  QByteArray HandedOver() const { return data.read("brelm.dat"); }

  test::TempFolder data;
  test::FakePlatform platform;
  State state{platform};
};

TEST_F(LaunchTest, MailItPutsMailtoInFrontUnlessTheAddressHasIt) {
  // The prefix check ignores case and looks only at the start: "MailTo:" is kept, "mail:" gets a
  // prefix and spaces stay. The ü is written as the single byte 0xFC, so the file is in Latin-1.
  const std::pair<QString, QByteArray> cases[] = {
      {"x@y", "mailto:x@y"},
      {"MailTo:x@y", "MailTo:x@y"},
      {"MAILTO:", "MAILTO:"},
      {"", "mailto:"},
      {" x@y ", "mailto: x@y "},
      {"mail:x@y", "mailto:mail:x@y"},
      {"j\u00FCrgen@x.de", "mailto:j\xFCrgen@x.de"},
  };
  for (const auto& [address, target] : cases) {
    MailIt(state, address);
    EXPECT_EQ(HandedOver(), target) << address.toStdString();
  }
  EXPECT_EQ(platform.started, QStringList(std::size(cases), "/opt/korrimo/brelm2"));
}

// The file is rewritten to the new length, so "mailto:a@b" carries no bytes of the longer address.
TEST_F(LaunchTest, AShorterTargetLeavesNoTailOfTheLongerOne) {
  MailIt(state, "someone.with.a.long.name@example.org");
  MailIt(state, "a@b");
  EXPECT_EQ(HandedOver(), "mailto:a@b");
  BrowseIt(state, "http://x");
  EXPECT_EQ(HandedOver(), "http://x");
}

TEST_F(LaunchTest, BrowseItHandsTheAddressOverUnchanged) {
  BrowseIt(state, "https://example.org/a?b=c&d");
  EXPECT_EQ(HandedOver(), "https://example.org/a?b=c&d");
  EXPECT_EQ(platform.started, QStringList{"/opt/korrimo/brelm2"});
}

// Even when starting fails, the file is written, no message is shown and the program does not end.
TEST_F(LaunchTest, AMissingLauncherIsNotReported) {
  platform.startSucceeds = false;
  MailIt(state, "x@y");
  EXPECT_EQ(HandedOver(), "mailto:x@y");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.endCount, 0);
}

TEST_F(LaunchTest, ALinkInPlaceOfTheHandOffFileIsRefusedAndNothingStarts) {
  test::TempFolder elsewhere;
  // A symlink planted at brelm.dat and pointing elsewhere makes MailIt end the program, which the
  // fake raises as ProgramEnded, with the link target untouched and nothing started.
  test::PlantedLink planted(elsewhere.file("victim"), data.file("brelm.dat"));
  EXPECT_THROW(MailIt(state, "x@y"), test::ProgramEnded);
  EXPECT_TRUE(planted.Untouched());
  EXPECT_TRUE(platform.started.isEmpty());
}

}  // namespace
}  // namespace korrimo
