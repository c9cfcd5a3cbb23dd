#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <QList>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korrimo::test {

// A read-only file outside the data folder and a link to it planted where a
// data file should be; Untouched() says whether both are as they were.
class PlantedLink {
 public:
  PlantedLink(const QString& victim, const QString& link) : victim_(victim), link_(link) {
    QFile f(victim_);
    if (f.open(QIODevice::WriteOnly)) f.write(kVictimBytes);
    f.close();
    ::chmod(QFile::encodeName(victim_).constData(), 0444);
    QFile::link(victim_, link_);
  }

  bool Untouched() const {
    QFile f(victim_);
    struct stat info {};
    return f.open(QIODevice::ReadOnly) && f.readAll() == kVictimBytes &&
           ::stat(QFile::encodeName(victim_).constData(), &info) == 0 &&
           (info.st_mode & 07777) == 0444 && QFileInfo(link_).isSymLink() &&
           QFileInfo(link_).symLinkTarget() == victim_;
  }

 private:
  static constexpr char kVictimBytes[] = "another user's file";
  QString victim_;
  QString link_;
};

// Sets the process's umask for one test and puts the old one back.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

// The permission bits of a file or folder (not following a link).
inline mode_t ModeOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// A folder whose name is given in bytes (not UTF-8, as Qt would spell it),
// renamed to a plain name when it goes, so that the test's temporary folder
// can be removed with it.
class ByteNamedFolder {
 public:
  explicit ByteNamedFolder(QByteArray path) : path_(std::move(path)) {
    ::mkdir(path_.constData(), 0700);
  }
  ~ByteNamedFolder() {
    const qsizetype slash = path_.lastIndexOf('/');
    ::rename(path_.constData(), (path_.left(slash + 1) + path_.mid(slash + 1).toHex()).constData());
  }

 private:
  QByteArray path_;
};

// The names in a folder as bytes, which QDir cannot give for names that are
// not UTF-8.
inline QList<QByteArray> NamesIn(const QString& folder) {
  QList<QByteArray> names;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.append(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace korrimo::test
