#include "store/notes.h"

#include "store/data_file.h"
#include "store/text_field.h"

#include <algorithm>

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

}  // namespace

std::optional<QString> ReadNotesStart(System& platform, const QString& path, qint64 maxBytes) {
  if (!DataFileExists(path)) return std::nullopt;
  DataFile file = OpenData(platform, path);
  return FromFile(file.ReadAt(0, std::min(file.Size(), maxBytes)));
}

std::optional<QByteArray> ReadNotesBytes(System& platform, const QString& path, qint64 maxBytes) {
  DataFile file = OpenData(platform, path);
  const qint64 size = file.Size();
  if (size > maxBytes) return std::nullopt;
  return file.ReadAt(0, size);
}

QString NotesText(const QByteArray& bytes) { return FromFile(bytes); }

QByteArray NotesBytes(const QString& text) { return ToFile(text); }

void WriteNotesBytes(System& platform, const QString& path, const QByteArray& bytes) {
  ReplaceData(platform, path, bytes, Durability::Synced);
}

}  // namespace korrimo
