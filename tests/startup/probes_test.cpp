#include "startup/probes.h"
#include "store/folders.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::PlantedLink;
using test::TempFolder;

TEST(ProbeVersion, ReportsTheSystemsVersionAndLeavesNoFile) {
  // Whatever major version the platform reports, 5 or 6, comes back unchanged.
  for (const int major : {5, 6}) {
    TempFolder data;
    FakePlatform platform;
    platform.version.major = major;
    EXPECT_EQ(ProbeVersion(platform, data.path()), major);
    EXPECT_TRUE(QDir(data.path()).isEmpty());
  }
}

TEST(ProbeVersion, AFullDiskIsNoReasonToStopAndLeavesNoEmptyFile) {
  TempFolder data;
  FakePlatform platform;
  {
    // Every write fails while this limit is in force; the block ends it before the folder is
    // checked.
    test::FileSizeLimit fullDisk(0);
    // 5 is the major version of a fresh FakePlatform, as the later tests also expect.
    EXPECT_EQ(ProbeVersion(platform, data.path()), 5);
  }
  EXPECT_TRUE(QDir(data.path()).isEmpty());
  EXPECT_TRUE(platform.messages.empty());
  // An endCount of 0 shows that the failed write did not end the program.
  EXPECT_EQ(platform.endCount, 0);
}

TEST(ProbeVersion, ALinkInPlaceOfTheProbeFileIsNeitherFollowedNorFatal) {
  TempFolder data;
  TempFolder elsewhere;
  // Ver.inf is planted as a link to a file in another folder; Untouched checks that the probe left
  // that file as it was.
  PlantedLink planted(elsewhere.file("victim"), data.file("Ver.inf"));
  FakePlatform platform;
  EXPECT_EQ(ProbeVersion(platform, data.path()), 5);
  EXPECT_TRUE(planted.Untouched());
  EXPECT_TRUE(platform.messages.empty());
}

TEST(ProbeAdministrator, RootAndTheMembersOfAnAdministrationGroupAreAdministrators) {
  const struct {
    bool superUser;
    QStringList groups;
    bool administrator;
  } cases[] = {
      {true, {"root"}, true},
      {true, {}, true},
      {false, {"ann", "sudo"}, true},
      {false, {"wheel", "ann"}, true},
      {false, {"admin"}, true},
      {false, {"ann", "dialout", "sudoers", "Sudo", "adm"}, false},
      {false, {}, false},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    platform.superUser = c.superUser;
    platform.groupNames = c.groups;
    EXPECT_EQ(ProbeAdministrator(platform), c.administrator)
        << "root " << c.superUser << ", groups " << c.groups.join(',').toStdString();
  }
}

}  // namespace
}  // namespace korrimo
