#include "store/notes.h"

#include "store/data_file.h"
#include "store/text_field.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace korrimo {
namespace {

QString FromFile(const QByteArray& bytes) {
  QString text = FromCodePage(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QByteArray ToFile(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace('\n', QStringLiteral("\r\n"));
  return ToCodePage(text);
}

// Writes a new file beside the old one and renames it over it, so the
// file holds the old bytes or the new ones, never neither.
void ReplaceFile(Platform& platform, const QString& path, const QByteArray& bytes) {
  const bool isNew = !QFileInfo::exists(path);
  QSaveFile file(path);
  errno = 0;
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok && isNew && InOwnerOnlyFolder(path)) {
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  ok = ok && file.write(bytes) == bytes.size() && file.commit();
  if (!ok) {
    const int error = errno != 0 ? errno : EIO;
    file.cancelWriting();
    FailOnFile(platform, path, error);
  }
}

}  // namespace

std::optional<QString> ReadNotesIfExists(Platform& platform, const QString& path) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return ReadNotes(platform, path);
}

QString ReadNotes(Platform& platform, const QString& path) {
  DataFile file = OpenData(platform, path);
  return FromFile(file.ReadAt(0, file.Size()));
}

void WriteNotes(Platform& platform, const QString& path, const QString& text) {
  ReplaceFile(platform, path, ToFile(text));
}

std::optional<QString> ReadNotesStart(Platform& platform, const QString& path, qint64 maxBytes) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  DataFile file = OpenData(platform, path);
  return FromFile(file.ReadAt(0, std::min(file.Size(), maxBytes)));
}

std::optional<QByteArray> ReadNotesBytes(Platform& platform, const QString& path, qint64 maxBytes) {
  DataFile file = OpenData(platform, path);
  const qint64 size = file.Size();
  if (size > maxBytes) return std::nullopt;
  return file.ReadAt(0, size);
}

QString NotesText(const QByteArray& bytes) { return FromFile(bytes); }

QByteArray NotesBytes(const QString& text) { return ToFile(text); }

void WriteNotesBytes(Platform& platform, const QString& path, const QByteArray& bytes) {
  ReplaceFile(platform, path, bytes);
}

void CopyNotes(Platform& platform, const QString& from, const QString& to) {
  if (!QFileInfo(from).isFile()) return;
  QByteArray bytes;
  {
    DataFile source = OpenData(platform, from);
    bytes = source.ReadAt(0, source.Size());
  }
  ReplaceFile(platform, to, bytes);
}

}  // namespace korrimo
