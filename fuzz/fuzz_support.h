#pragma once

#include "support/fake_platform.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace korrimo::fuzz {

// Stops the run with a message when an invariant does not hold.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// One private folder for the whole run, ending with "/".
inline const QString& Folder() {
  static const QTemporaryDir dir;
  static const QString path = dir.path() + '/';
  return path;
}

// Puts `bytes` into the folder as `name` and returns its path.
inline QString FileWith(const QString& name, const QByteArray& bytes) {
  const QString path = Folder() + name;
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "the fuzz input can be written");
  return path;
}

}  // namespace korrimo::fuzz
