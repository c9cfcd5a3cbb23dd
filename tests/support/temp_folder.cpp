/*
 * Implements the per-test temporary folder, whose writes throw on any failure so a test stops
 * instead of checking half-written data, and the scoped file-size limit, which lowers the soft
 * limit while it lives.
 */
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <csignal>
#include <stdexcept>

namespace korrimo::test {

TempFolder::TempFolder() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
}

void TempFolder::write(const QString& name, const QByteArray& bytes) const {
  QFile f(file(name));
  // A short write counts as a failure too, as it does past a FileSizeLimit.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write test file");
  }
}

QByteArray TempFolder::read(const QString& name) const {
  QFile f(file(name));
  // A missing or unopenable file reads as empty.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool TempFolder::exists(const QString& name) const { return QFileInfo::exists(file(name)); }

qint64 TempFolder::size(const QString& name) const { return QFileInfo(file(name)).size(); }

FileSizeLimit::FileSizeLimit(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is saved and put back; the hard limit is written back as it was read.
  oldSoft_ = long(limit.rlim_cur);
  limit.rlim_cur = rlim_t(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = rlim_t(oldSoft_);
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace korrimo::test
