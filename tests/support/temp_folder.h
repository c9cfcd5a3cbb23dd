#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace korrimo::test {

// A private temporary folder for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  // The folder's path with a trailing "/".
  QString path() const { return dir_.path() + '/'; }
  QString file(const QString& name) const { return path() + name; }
  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  bool exists(const QString& name) const;
  qint64 size(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// Makes writes past `bytes` fail (as a full disk would) while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();

 private:
  long oldSoft_;
};

}  // namespace korrimo::test
