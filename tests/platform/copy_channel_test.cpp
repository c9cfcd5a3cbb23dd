#include "platform/copy_channel.h"

#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>
#include <ostream>
#include <thread>

namespace korrimo {
namespace {

using Kind = CopyRequest::Kind;

TEST(CopyChannel, DecodesOnlyWellFormedLines) {
  EXPECT_EQ(DecodeRequest("reload\n"), CopyRequest{});
  EXPECT_EQ(DecodeRequest("dial 555,1234\n"), (CopyRequest{Kind::Dial, "555,1234"}));
  EXPECT_EQ(DecodeRequest("dial ,5\n"), (CopyRequest{Kind::Dial, ",5"}));
  EXPECT_EQ(DecodeRequest("show\n"), (CopyRequest{Kind::Show, {}}));
  EXPECT_EQ(DecodeRequest("toggle\n"), (CopyRequest{Kind::Toggle, {}}));
  // A number without a digit is refused, as the telephone link refuses it.
  for (const QByteArray& bad :
       {QByteArray("reload"), QByteArray("dial 555"), QByteArray("dial 5a\n"),
        QByteArray("dial \n"), QByteArray("dial ,,,,\n"), QByteArray("dial\n"),
        QByteArray("dial 555\nreload\n"), QByteArray("dial +1\n"), QByteArray("DIAL 1\n"),
        QByteArray("dial 1; rm -rf /\n"), "dial " + QByteArray(200, '1') + "\n",
        QByteArray("toggle"), QByteArray("show 5\n"), QByteArray("Toggle\n"),
        QByteArray("toggle\nshow\n"), QByteArray(" show\n")})
    EXPECT_FALSE(DecodeRequest(bad).has_value()) << bad.constData();
  for (const CopyRequest& request : {CopyRequest{}, CopyRequest{Kind::Dial, "12,3"},
                                     CopyRequest{Kind::Show, {}}, CopyRequest{Kind::Toggle, {}}})
    EXPECT_EQ(DecodeRequest(EncodeRequest(request)), request);
}

// No socket, and the reason in words: `expected` is part of it.
void ExpectRefused(const ChannelPlace& place, const QString& expected) {
  EXPECT_TRUE(place.path.isEmpty()) << place.path.toStdString();
  EXPECT_TRUE(place.problem.contains(expected))
      << place.problem.toStdString() << " / " << expected.toStdString();
}

TEST(CopyChannel, LivesInAFolderOnlyTheUserMayEnter) {
  test::TempFolder runtime;
  const QString run = runtime.path() + "run";
  ExpectRefused(ChannelPlaceIn(run, ":99"), "the folder " + run + "/korrimo cannot be made");
  QDir().mkdir(run);
  EXPECT_EQ(ChannelPlaceIn(run, ":99").path, run + "/korrimo/_99");
  EXPECT_EQ(ChannelPlaceIn(run, ":99").problem, "");
  // No display name reaches outside the folder or brings odd bytes into it.
  EXPECT_EQ(ChannelPlaceIn(run, QString::fromUtf8("host/../\xc3\xa9:1.0")).path,
            run + "/korrimo/host_..___1.0");
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(run + "/korrimo").constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ::chmod(QFile::encodeName(run + "/korrimo").constData(), 0755);
  ExpectRefused(ChannelPlaceIn(run, ":99"), "other users may use the folder " + run + "/korrimo");
  const QString other = runtime.path() + "other";
  QDir().mkdir(other);
  QFile::link(run + "/korrimo", other + "/korrimo");
  ExpectRefused(ChannelPlaceIn(other, ":99"), other + "/korrimo is a link");
  EXPECT_FALSE(QFileInfo::exists(run + "/korrimo/_99")) << "made through the link";
  const QString deep = runtime.path() + QString(100, 'x');
  QDir().mkdir(deep);
  ExpectRefused(ChannelPlaceIn(deep, ":0"), "too long for a socket");
  const QString shallow = runtime.path() + QString(40, 'y');
  QDir().mkdir(shallow);
  EXPECT_FALSE(ChannelPlaceIn(shallow, ":0").path.isEmpty());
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
  EXPECT_EQ(SessionChannelPlace().path, own + "/korrimo/_5");
  ::chmod(QFile::encodeName(own).constData(), 0777);
  ExpectRefused(SessionChannelPlace(), "other users may use the folder " + own);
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

// A connection to the channel at `path`, made at once (the channel takes it
// when its event loop runs); -1 when the queue is full or nobody listens.
int ConnectTo(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::copy(name.begin(), name.end(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// What the channel answers on `fd` until it closes the connection, serving
// it meanwhile; "<open>" when it kept it open for 30 seconds.
QByteArray AnswerWhileServing(int fd) {
  QByteArray answer;
  const QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    char buffer[64];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN)) return answer;
    if (got > 0) answer.append(buffer, got);
  }
  return "<open>";
}

QByteArray Ask(const QString& path, const QByteArray& bytes) {
  const int fd = ConnectTo(path);
  if (fd < 0 || ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) < 0)
    return "<not sent>";
  const QByteArray answer = AnswerWhileServing(fd);
  ::close(fd);
  return answer;
}

// A channel listening in a runtime folder of its own, keeping what it hands on.
class ListeningChannel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(channel.Listen(path)); }

  test::TempFolder runtime;
  const QString path = ChannelPlaceIn(runtime.path(), ":5").path;
  std::vector<CopyRequest> received;
  CopyChannel channel{[this](const CopyRequest& r) { received.push_back(r); }};
};

TEST_F(ListeningChannel, HandsRequestsToTheRunningCopy) {
  EXPECT_TRUE(SentWhileServing([&] {
    return SendToRunningCopy(path, {Kind::Dial, "5551234"}, 10000);
  }));
  EXPECT_TRUE(SentWhileServing([&] { return SendToRunningCopy(path, {}, 10000); }));
  // Only the first line counts, whatever follows it in the same packet.
  EXPECT_EQ(Ask(path, "dial 77\nreload\n"), "ok\n");
  const QByteArray longest = "dial " + QByteArray(kLongestRequest - 6, '9') + "\n";
  EXPECT_EQ(Ask(path, longest), "ok\n");
  // Garbage, a line too long for a request, a line never ended, and a peer
  // that says nothing get no confirmation and reach nobody.
  for (const QByteArray& bad :
       {QByteArray("dial 1;reboot\n"), "dial " + QByteArray(200, '1') + "\n",
        "dial " + QByteArray(123, '1') + "\n", QByteArray(4096, '1'), QByteArray("reload"),
        QByteArray()})
    EXPECT_EQ(Ask(path, bad), "") << bad.left(20).constData();
  EXPECT_EQ(received, (std::vector<CopyRequest>{{Kind::Dial, "5551234"},
                                                {},
                                                {Kind::Dial, "77"},
                                                {Kind::Dial, QString(kLongestRequest - 6, '9')}}));
}

// Peers that connect and then say nothing hold a place each until they are
// dropped; while they hold all the places, a further connection is dropped
// at once, and afterwards requests are served again.
TEST_F(ListeningChannel, DropsSilentPeersAndWhatComesBeyondTheFewItServes) {
  // All queued before the channel takes any of them, so they are taken in
  // this order.
  std::vector<int> silent;
  for (int i = 0; i < kServedAtOnce; ++i) silent.push_back(ConnectTo(path));
  const int beyond = ConnectTo(path);
  ASSERT_GE(beyond, 0);
  ASSERT_EQ(::send(beyond, "reload\n", 7, MSG_NOSIGNAL), 7);
  EXPECT_EQ(AnswerWhileServing(beyond), "");
  ::close(beyond);
  for (const int fd : silent) {
    ASSERT_GE(fd, 0);
    EXPECT_EQ(AnswerWhileServing(fd), "");
    ::close(fd);
  }
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(Ask(path, "reload\n"), "ok\n");
  EXPECT_EQ(received, std::vector<CopyRequest>{CopyRequest{}});
}

// Connections a flood holds open to the channel at `path`.
class Flood {
 public:
  Flood(const QString& path, int count) {
    // A full queue of connections waiting to be taken is waited out; a
    // channel that is gone ends the flood.
    const QDeadlineTimer deadline(30000);
    while (held() < count && !deadline.hasExpired()) {
      const int fd = ConnectTo(path);
      if (fd >= 0) {
        fds_.push_back(fd);
        continue;
      }
      if (errno != EAGAIN) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~Flood() { Release(); }

  int held() const { return int(fds_.size()); }

  // Waits until the other end has let go of every connection (it drops the
  // ones it cannot take and gives up on the ones that never send a line),
  // calling `meanwhile` between looks.
  bool AllLetGo(int waitMs, const std::function<void()>& meanwhile) {
    std::vector<pollfd> open;
    for (const int fd : fds_) open.push_back({fd, POLLIN, 0});
    const QDeadlineTimer deadline(waitMs);
    while (!open.empty() && !deadline.hasExpired()) {
      meanwhile();
      ::poll(open.data(), open.size(), 20);
      std::erase_if(open, [](const pollfd& p) { return p.revents != 0; });
    }
    return open.empty();
  }

  void Release() {
    for (const int fd : fds_) ::close(fd);
    fds_.clear();
  }

 private:
  std::vector<int> fds_;
};

bool WaitForOutput(QProcess& process, const QByteArray& text, QByteArray& seen) {
  const QDeadlineTimer deadline(30000);
  while (!seen.contains(text) && !deadline.hasExpired() && process.state() == QProcess::Running) {
    process.waitForReadyRead(100);
    seen += process.readAllStandardOutput();
  }
  return seen.contains(text);
}

int OpenDescriptors(qint64 pid) {
  return int(QDir(QString("/proc/%1/fd").arg(pid)).entryList(QDir::Files | QDir::System).size());
}

bool IsSocket(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The running copy may run short of descriptors: limited to 64, or with only
// four of them free. A flood of connections must not stop it listening, nor
// take the descriptors that its own files need.
struct Pressure {
  const char* name;
  int freeDescriptors;  // -1: as many as the limit leaves
  int mostHeld;         // descriptors the copy may hold during the flood
};

void PrintTo(const Pressure& pressure, std::ostream* out) { *out << pressure.name; }

class CopyChannelFlood : public ::testing::TestWithParam<Pressure> {};

TEST_P(CopyChannelFlood, KeepsListeningAndServesOnceTheFloodIsGone) {
  test::TempFolder runtime;
  const QString path = ChannelPlaceIn(runtime.path(), ":7").path;
  QProcess copy;
  copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  copy.start(KORRIMO_CHANNEL_HELPER, {path, QString::number(GetParam().freeDescriptors)});
  ASSERT_TRUE(copy.waitForStarted(30000));
  QByteArray output;
  ASSERT_TRUE(WaitForOutput(copy, "listening\n", output)) << output.constData();
  ASSERT_TRUE(SendToRunningCopy(path, {Kind::Dial, "1"}, 20000));
  ASSERT_TRUE(WaitForOutput(copy, "ready\n", output)) << output.constData();

  Flood flood(path, 200);
  EXPECT_EQ(flood.held(), 200);
  int most = 0;
  EXPECT_TRUE(
      flood.AllLetGo(60000, [&] { most = std::max(most, OpenDescriptors(copy.processId())); }));
  EXPECT_LE(most, GetParam().mostHeld) << "held at most " << most;
  EXPECT_TRUE(IsSocket(path)) << "the socket is gone";
  EXPECT_EQ(copy.state(), QProcess::Running);
  flood.Release();

  EXPECT_TRUE(SendToRunningCopy(path, {Kind::Dial, "4545"}, 20000));
  EXPECT_TRUE(WaitForOutput(copy, "dial 4545\n", output)) << output.constData();
  copy.kill();
  copy.waitForFinished(30000);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, CopyChannelFlood,
                         ::testing::Values(Pressure{"Limited", -1, 40},
                                           Pressure{"AllButFour", 4,
                                                    std::numeric_limits<int>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyChannel, NoCopyMeansNotSent) {
  test::TempFolder runtime;
  EXPECT_FALSE(SendToRunningCopy(ChannelPlaceIn(runtime.path(), ":6").path, {}, 1000));
  EXPECT_FALSE(SendToRunningCopy({}, {}, 1000));
}

}  // namespace
}  // namespace korrimo
