/*
 * Checks that SessionEnd runs its callback exactly once after SIGTERM or SIGHUP, delivered through
 * the event loop, and at once when aboutToQuit is emitted.
 */
#include "startup/session_end.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace korrimo {
namespace {

TEST(SessionEnd, TheEndOfTheSessionEndsTheProgramOnTheInterfaceThread) {
  for (int signal : {SIGTERM, SIGHUP}) {
    int ended = 0;
    SessionEnd session([&] { ++ended; });
    std::raise(signal);
    // qWaitFor runs the event loop, which is where the callback for a signal is called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == 1; })) << signal;
  }
  int ended = 0;
  {
    SessionEnd session([&] { ++ended; });
    emit QCoreApplication::instance()->aboutToQuit({});
    EXPECT_EQ(ended, 1);
  }
}

}  // namespace
}  // namespace korrimo
