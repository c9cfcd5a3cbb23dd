/*
 * Checks that HandToRunningCopy passes the number 4545 over a local socket channel to a running
 * copy, or reports why it could not. HandOver runs the call and collects what it wrote to its
 * error stream, together with its status. The first test tries three channels that cannot take the
 * number: two have no path and carry only a reason, and one points at a path where nothing
 * listens. The second test turns the first connection away with TurnsOneAway, then lets a real
 * CopyChannel listen at the same path, while the hand-off keeps trying on its own thread.
 */
#include "startup/link_hand_off.h"

#include "store/data_file.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace korrimo {
namespace {

using test::FakePlatform;

struct Outcome {
  // Starts at -1, so a status that HandOver never filled in cannot pass as 0 or 1.
  int status = -1;
  std::string err;
};

// Sends the call's error text into a temporary file and reads back at most 1024 bytes of it, so
// longer text would be cut short.
Outcome HandOver(FakePlatform& platform, const ChannelPlace& channel, int waitMs) {
  std::FILE* err = std::tmpfile();
  Outcome outcome;
  outcome.status = HandToRunningCopy(platform, channel, "4545", waitMs, err);
  // After the writes the file position is at the end, so without the rewind fread would read
  // nothing.
  std::rewind(err);
  char buffer[1024] = {};
  outcome.err = std::string(buffer, std::fread(buffer, 1, sizeof buffer, err));
  std::fclose(err);
  return outcome;
}

TEST(LinkHandOff, ALinkThatCannotBeHandedOverIsReportedNotLost) {
  test::TempFolder runtime;
  const QString nobody = runtime.file("_0");  // a place where no copy listens
  struct Case {
    ChannelPlace channel;
    QString why;
  };
  // A channel with an empty path and a reason fails at once with that reason; one with a path but
  // nothing listening fails only when its connections are refused.
  const Case cases[] = {
      {{{}, "/run/user/1000/korrimo is a link, not a folder"},
       "telephone links cannot reach it because /run/user/1000/korrimo is a link, not a folder."},
      {{{}, "other users may use the folder /tmp/korrimo-1000"},
       "telephone links cannot reach it because other users may use the folder "
       "/tmp/korrimo-1000."},
      {{nobody, {}}, "it did not take the number through " + nobody + "."},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    const Outcome outcome = HandOver(platform, c.channel, 300);
    // The same text must reach both the error stream (with the "korrimo: " lead and a newline) and
    // a single warning box.
    const QString text = "The number 4545 was not dialled: Korrimo is running, but " + c.why;
    EXPECT_EQ(outcome.status, 1) << text.toStdString();
    EXPECT_EQ(outcome.err, ("korrimo: " + text + '\n').toStdString());
    ASSERT_EQ(platform.messages.size(), 1u) << text.toStdString();
    EXPECT_EQ(platform.messages[0].title, kMainTitle);
    EXPECT_EQ(platform.messages[0].text, text);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
  }
}

// A socket that listens at `path` until it has turned one connection away,
// as a copy that is still starting or busy with a flood would.
class TurnsOneAway {
 public:
  explicit TurnsOneAway(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    // True only when both bind and listen succeed, so the test can stop early if the path could
    // not be taken.
    listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 4) == 0;
  }
  ~TurnsOneAway() { ::close(fd_); }
  bool listening() const { return listening_; }

  // Waits up to 30 s for one connection, then accepts it and closes it at once, so the caller sees
  // the connection dropped; returns false if nothing arrives in time.
  bool TurnedAway() {
    pollfd waiting{fd_, POLLIN, 0};
    if (::poll(&waiting, 1, 30000) != 1) return false;
    ::close(::accept(fd_, nullptr, nullptr));
    return true;
  }

 private:
  int fd_;
  bool listening_ = false;
};

TEST(LinkHandOff, TheNumberIsTriedAgainUntilTheRunningCopyTakesIt) {
  test::TempFolder runtime;
  const ChannelPlace channel = ChannelPlaceIn(runtime.path(), ":8");
  std::vector<CopyRequest> received;
  CopyChannel copy([&received](const CopyRequest& r) { received.push_back(r); });
  FakePlatform platform;
  Outcome outcome;
  std::atomic<bool> done = false;
  auto starting = std::make_unique<TurnsOneAway>(channel.path);
  ASSERT_TRUE(starting->listening());
  // The hand-off blocks while it keeps trying, so it runs on its own thread; the CopyChannel needs
  // this thread's event loop to take the number.
  std::thread link([&] {
    outcome = HandOver(platform, channel, 30000);
    done = true;
  });
  EXPECT_TRUE(starting->TurnedAway());
  // Closes the socket that turned the first try away before the real channel listens at the same
  // path.
  starting.reset();
  EXPECT_TRUE(copy.Listen(channel.path));
  // The link gives up within its 30 seconds at the latest.
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  link.join();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(received, (std::vector<CopyRequest>{{CopyRequest::Kind::Dial, "4545"}}));
}

}  // namespace
}  // namespace korrimo
