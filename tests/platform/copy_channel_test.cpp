#include "platform/copy_channel.h"

#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace korrimo {
namespace {

using Kind = CopyRequest::Kind;

TEST(CopyChannel, DecodesOnlyWellFormedLines) {
  EXPECT_EQ(DecodeRequest("reload\n"), CopyRequest{});
  EXPECT_EQ(DecodeRequest("dial 555,1234\n"), (CopyRequest{Kind::Dial, "555,1234"}));
  EXPECT_EQ(DecodeRequest("dial \n"), (CopyRequest{Kind::Dial, ""}));
  for (const QByteArray& bad :
       {QByteArray("reload"), QByteArray("dial 555"), QByteArray("dial 5a\n"),
        QByteArray("dial 555\nreload\n"), QByteArray("dial +1\n"), QByteArray("DIAL 1\n"),
        QByteArray("dial 1; rm -rf /\n"), "dial " + QByteArray(200, '1') + "\n"})
    EXPECT_FALSE(DecodeRequest(bad).has_value()) << bad.constData();
  for (const CopyRequest& request : {CopyRequest{}, CopyRequest{Kind::Dial, "12,3"}})
    EXPECT_EQ(DecodeRequest(EncodeRequest(request)), request);
}

TEST(CopyChannel, LivesInAFolderOnlyTheUserMayEnter) {
  test::TempFolder runtime;
  const QString path = ChannelPathIn(runtime.path() + "run", ":99");
  EXPECT_TRUE(path.isEmpty()) << "no runtime folder";
  QDir().mkdir(runtime.path() + "run");
  EXPECT_EQ(ChannelPathIn(runtime.path() + "run", ":99"), runtime.path() + "run/korrimo/_99");
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(runtime.path() + "run/korrimo").constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ::chmod(QFile::encodeName(runtime.path() + "run/korrimo").constData(), 0755);
  EXPECT_TRUE(ChannelPathIn(runtime.path() + "run", ":99").isEmpty()) << "open to others";
  QDir().mkdir(runtime.path() + "other");
  QFile::link(runtime.path() + "run/korrimo", runtime.path() + "other/korrimo");
  EXPECT_TRUE(ChannelPathIn(runtime.path() + "other", ":99").isEmpty()) << "a link";
  const QString deep = runtime.path() + QString(100, 'x');
  QDir().mkdir(deep);
  EXPECT_TRUE(ChannelPathIn(deep, ":0").isEmpty()) << "too long for a socket";
  const QString shallow = runtime.path() + QString(40, 'y');
  QDir().mkdir(shallow);
  EXPECT_FALSE(ChannelPathIn(shallow, ":0").isEmpty());
}

TEST(CopyChannel, WithoutARuntimeFolderUsesTheUsersOwnTemporaryFolder) {
  test::TempFolder temp;
  const QByteArray oldTemp = qgetenv("TMPDIR");
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray oldDisplay = qgetenv("DISPLAY");
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("DISPLAY", ":5");
  const QString own = temp.path() + QString("korrimo-%1").arg(::getuid());
  EXPECT_EQ(ChannelPath(), own + "/korrimo/_5");
  ::chmod(QFile::encodeName(own).constData(), 0777);
  EXPECT_TRUE(ChannelPath().isEmpty()) << "a folder others may change";
  qputenv("TMPDIR", oldTemp);
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
  qputenv("DISPLAY", oldDisplay);
}

// Runs `send` on its own thread while this one serves the channel.
bool SentWhileServing(const std::function<bool()>& send) {
  std::atomic<bool> done = false;
  bool sent = false;
  std::thread client([&] {
    sent = send();
    done = true;
  });
  const QDeadlineTimer deadline(20000);
  while (!done && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  client.join();
  return sent;
}

TEST(CopyChannel, HandsRequestsToTheRunningCopy) {
  test::TempFolder runtime;
  const QString path = ChannelPathIn(runtime.path(), ":5");
  std::vector<CopyRequest> received;
  CopyChannel channel([&received](const CopyRequest& r) { received.push_back(r); });
  ASSERT_TRUE(channel.Listen(path));
  EXPECT_TRUE(SentWhileServing([&] {
    return SendToRunningCopy(path, {Kind::Dial, "5551234"}, 10000);
  }));
  EXPECT_TRUE(SentWhileServing([&] { return SendToRunningCopy(path, {}, 10000); }));
  // Garbage gets no confirmation and reaches nobody.
  EXPECT_FALSE(SentWhileServing([&] {
    QLocalSocket socket;
    socket.connectToServer(path);
    socket.waitForConnected(10000);
    socket.write("dial 1;reboot\n");
    socket.waitForBytesWritten(10000);
    return socket.waitForReadyRead(3000) && !socket.readAll().isEmpty();
  }));
  EXPECT_EQ(received, (std::vector<CopyRequest>{{Kind::Dial, "5551234"}, {}}));
}

TEST(CopyChannel, NoCopyMeansNotSent) {
  test::TempFolder runtime;
  EXPECT_FALSE(SendToRunningCopy(ChannelPathIn(runtime.path(), ":6"), {}, 1000));
  EXPECT_FALSE(SendToRunningCopy({}, {}, 1000));
}

}  // namespace
}  // namespace korrimo
