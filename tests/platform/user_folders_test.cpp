#include "platform/x11/user_folders.h"

#include "support/temp_folder.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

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

TEST(LoginNameTest, IsTheNameOfTheEffectiveUser) {
  QProcess id;
  id.start("id", {"-un"});
  ASSERT_TRUE(id.waitForFinished());
  const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(LoginName(), expected);
}

}  // namespace
}  // namespace korrimo
