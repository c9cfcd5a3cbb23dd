#pragma once

#include "platform/printer.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <optional>

namespace korrimo {

// A queue of the CUPS scheduler and the paper it prints on.
struct PrintQueue {
  QString name;
  QByteArray uri;
  // The default paper in portrait, its margins where the printer cannot
  // print.
  QPageLayout paper;
};

// The default queue as found: neither queue nor trouble when none is set up
// (no scheduler to reach, or no default).
struct QueueLookup {
  std::optional<PrintQueue> queue;
  std::optional<PrintTrouble> trouble;
};

// Each of these talks to the scheduler that libcups names (CUPS_SERVER,
// client.conf, the local socket) on a connection of its own, and gives up
// as soon as the scheduler has kept silent for a few seconds.
QueueLookup FindDefaultQueue();
// Hands the PDF file at `path` to `queue` as a job titled `title`; nothing
// when it is queued for printing.
std::optional<PrintTrouble> HandOver(const PrintQueue& queue, const QString& path,
                                     const QString& title);

}  // namespace korrimo
