/*
 * Tests the user-folder functions. DataHomeFrom chooses among XDG_DATA_HOME, HOME and the
 * password-database home. UserDataHome creates the folder, with owner-only missing levels, and
 * keeps a Latin-1 name byte for byte. LoginName is compared with the output of id -un. ScopedEnv
 * swaps an environment variable for one test so UserDataHome reads the chosen value.
 */
#include "platform/x11/user_folders.h"

#include "platform/file_names.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Each case gives the three sources in order of preference. An absolute XDG value wins, with any
// trailing slash dropped; otherwise the first absolute home gets .local/share appended; "<bad>" is
// expected when none is absolute. For example {"", "relative", "/home/pw"} skips the empty XDG
// value and the relative HOME, giving /home/pw/.local/share.
TEST(DataHomeTest, FollowsTheXdgRule) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* passwd;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/ann", "/home/ann", "/home/pw", "/data/ann"},
      {"/data/ann/", "/home/ann", "/home/pw", "/data/ann"},
      {"", "/home/ann", "/home/pw", "/home/ann/.local/share"},
      // A relative XDG_DATA_HOME is to be ignored.
      {"data", "/home/ann", "/home/pw", "/home/ann/.local/share"},
      {"", "", "/home/pw", "/home/pw/.local/share"},
      {"", "relative", "/home/pw", "/home/pw/.local/share"},
      {"", "", "", "<bad>"},
      {"", "relative", "also/relative", "<bad>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataHomeFrom(c.xdg, c.home, c.passwd), QString(c.expected))
        << c.xdg << " | " << c.home << " | " << c.passwd;
  }
}

// Sets an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // had_ records whether the variable was set at all, because an empty value and an unset variable
  // are restored differently.
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(DataHomeTest, TheFolderIsCreatedWithItsParents) {
  test::TempFolder temp;
  const QString wanted = temp.path() + "a/b/share";
  ScopedEnv xdg("XDG_DATA_HOME", wanted.toLocal8Bit());
  EXPECT_EQ(UserDataHome(), wanted);
  EXPECT_TRUE(QFileInfo(wanted).isDir());
}

TEST(DataHomeTest, MissingLevelsAreOwnerOnlyWhateverTheUmask) {
  // A mask of 0 would let wide modes through and 0777 would strip every bit; the levels created
  // must be 0700 either way.
  for (const mode_t mask : {mode_t(0), mode_t(0777)}) {
    test::TempFolder temp;
    const QString wanted = temp.path() + "a/b";
    ScopedEnv xdg("XDG_DATA_HOME", wanted.toLocal8Bit());
    test::ScopedUmask umask(mask);
    EXPECT_EQ(UserDataHome(), wanted);
    // The intermediate level is checked too, not just the final folder.
    EXPECT_EQ(test::ModeOf(temp.path() + "a"), 0700) << mask;
    EXPECT_EQ(test::ModeOf(wanted), 0700) << mask;
  }
}

TEST(DataHomeTest, AFolderNamedInLatin1IsTheOneThatExists) {
  test::TempFolder temp;
  // The name is built from raw bytes and the folder is made with those bytes. The check is that
  // UserDataHome keeps them unchanged.
  const QByteArray share = QFile::encodeName(temp.path()) + "caf\xe9";
  const test::ByteNamedFolder shareFolder(share);
  ScopedEnv xdg("XDG_DATA_HOME", share);
  EXPECT_EQ(EncodeName(UserDataHome()), share);
  EXPECT_EQ(EncodeName(UserDataHomePath()), share);
  // A single entry: a second, recoded folder created beside the first would show up here.
  EXPECT_EQ(test::NamesIn(temp.path()), QList<QByteArray>{"caf\xe9"});
}

TEST(LoginNameTest, IsTheNameOfTheEffectiveUser) {
  QProcess id;
  id.start("id", {"-un"});
  ASSERT_TRUE(id.waitForFinished());
  // Trimmed to drop the trailing newline that id prints.
  const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(LoginName(), expected);
}

}  // namespace
}  // namespace korrimo
