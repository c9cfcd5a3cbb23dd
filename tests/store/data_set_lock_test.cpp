#include "store/data_set_lock.h"
#include "store/data_file.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QProcess>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::TempFolder;

// Another process's try at the lock, through the system's flock(1), which
// takes the same kind of lock.
bool AnotherProcessGetsIt(const QString& folder) {
  return QProcess::execute("flock", {"-n", folder + kDataSetLockName, "true"}) == 0;
}

mode_t ModeOf(const QString& path) {
  struct stat info {};
  ::stat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 07777;
}

TEST(DataSetLock, OneHolderAtATimeInThisProcessAndAcrossProcesses) {
  TempFolder dir;
  {
    std::optional<DataSetLock> held = *DataSetLock::TryTake(dir.path());
    ASSERT_TRUE(held);
    EXPECT_FALSE(*DataSetLock::TryTake(dir.path()));
    EXPECT_FALSE(AnotherProcessGetsIt(dir.path()));
    // Moved, it is still held, once.
    const DataSetLock moved = std::move(*held);
    held.reset();
    EXPECT_FALSE(*DataSetLock::TryTake(dir.path()));
  }
  EXPECT_TRUE(AnotherProcessGetsIt(dir.path()));
  EXPECT_TRUE(*DataSetLock::TryTake(dir.path()));
}

TEST(DataSetLock, EndsWithTheProcessThatHoldsIt) {
  TempFolder dir;
  EXPECT_TRUE(DataSetLock::TryTake(dir.path()));  // makes the file
  // One process that takes the lock and then only waits.
  QProcess holder;
  holder.start("sh", {"-c", "exec 9<\"$1\" && flock 9 && exec sleep 600", "sh",
                      dir.path() + kDataSetLockName});
  ASSERT_TRUE(holder.waitForStarted(30000));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (*DataSetLock::TryTake(dir.path()) && std::chrono::steady_clock::now() < until) {
  }
  ASSERT_FALSE(*DataSetLock::TryTake(dir.path())) << "the other process never had it";
  holder.kill();  // as a crash would end it
  ASSERT_TRUE(holder.waitForFinished(30000));
  // The flock child shares the holder's descriptor and may still be ending
  // when the holder is killed: the lock is free once it has ended too.
  const auto freed = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!*DataSetLock::TryTake(dir.path()) && std::chrono::steady_clock::now() < freed) {
  }
  EXPECT_TRUE(*DataSetLock::TryTake(dir.path()));
}

TEST(DataSetLock, TheLockFileTakesTheFoldersModeWhateverTheUmask) {
  struct Case {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;
  };
  const mode_t oldMask = ::umask(0);
  for (const Case& c :
       {Case{"a private folder", 0700, 0600}, Case{"the installed common folder", 02770, 0660}}) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), c.folderMode);
    ASSERT_TRUE(*DataSetLock::TryTake(dir.path()));
    EXPECT_EQ(ModeOf(dir.file(kDataSetLockName)), c.fileMode);
  }
  ::umask(oldMask);
}

TEST(DataSetLock, ALinkInItsPlaceIsRefusedAndLeftAlone) {
  TempFolder dir;
  TempFolder elsewhere;
  const test::PlantedLink link(elsewhere.file("victim"), dir.file(kDataSetLockName));
  const Result<std::optional<DataSetLock>> taken = DataSetLock::TryTake(dir.path());
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error().path, dir.path() + kDataSetLockName);
  EXPECT_EQ(taken.error().error, kNotAPlainFile);
  EXPECT_TRUE(link.Untouched());
}

TEST(DataSetLock, TheRunningCopyWaitsBrieflyForAnotherHolder) {
  FakePlatform platform;
  TempFolder dir;
  std::optional<DataSetLock> other = *DataSetLock::TryTake(dir.path());
  // The other holder lets go while the wait goes on (a timer is one of the
  // events that run meanwhile).
  QTimer::singleShot(0, [&other] { other.reset(); });
  EXPECT_TRUE(*TakeDataSetForChange(platform, dir.path()));
  EXPECT_FALSE(other);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(DataSetLock, TheRunningCopyGivesUpAfterTheWaitAndSaysWhy) {
  FakePlatform platform;
  TempFolder dir;
  const std::optional<DataSetLock> other = *DataSetLock::TryTake(dir.path());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(*TakeDataSetForChange(platform, dir.path()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kBusyWaitMs));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, " Korrimo");
  EXPECT_TRUE(platform.messages[0].text.contains("another copy of Korrimo"))
      << platform.messages[0].text.toStdString();
  EXPECT_EQ(platform.endCount, 0);
}

}  // namespace
}  // namespace korrimo
