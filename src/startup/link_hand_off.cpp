/*
 * Hands a telephone link's number to the copy already running: Handed offers a Dial request
 * through the channel's path until the deadline passes, and when there is no path or every offer
 * fails, HandToRunningCopy writes WhyNotHanded's reason to `err` and shows it in a warning box.
 */
#include "startup/link_hand_off.h"

#include "store/data_file.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdlib>

namespace korrimo {
namespace {

// Between attempts: the running copy frees a place within seconds.
constexpr int kPauseMs = 100;

bool Handed(const QString& path, const QString& number, int waitMs) {
  const CopyRequest request{CopyRequest::Kind::Dial, number};
  const QDeadlineTimer deadline(waitMs);
  while (!SendToRunningCopy(path, request, int(deadline.remainingTime()))) {
    // Giving up when no more than one pause is left keeps the last pause from running past the
    // deadline.
    if (deadline.remainingTime() <= kPauseMs) return false;
    QThread::msleep(kPauseMs);
  }
  return true;
}

QString WhyNotHanded(const ChannelPlace& channel, const QString& number) {
  const QString lost =
      QString("The number %1 was not dialled: Korrimo is running, but ").arg(number);
  // An empty path means no place was found, so the channel's problem is told instead.
  if (channel.path.isEmpty())
    return lost + QString("telephone links cannot reach it because %1.").arg(channel.problem);
  return lost + QString("it did not take the number through %1.").arg(channel.path);
}

}  // namespace

int HandToRunningCopy(Platform& platform, const ChannelPlace& channel, const QString& number,
                      int waitMs, std::FILE* err) {
  if (!channel.path.isEmpty() && Handed(channel.path, number, waitMs)) return EXIT_SUCCESS;
  const QString why = WhyNotHanded(channel, number);
  std::fputs(("korrimo: " + why + '\n').toLocal8Bit().constData(), err);
  std::fflush(err);
  platform.ShowMessage(kMainTitle, why, MessageIcon::Warning);
  return EXIT_FAILURE;
}

}  // namespace korrimo
