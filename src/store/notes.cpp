/*
 * Converts notes between the file form, code-page bytes with CR LF breaks, and in-memory text with
 * '\n', and reads or replaces notes files through DataFile. The readers give an empty optional for
 * a missing file (preview) or an oversized one (raw bytes), and writes go through ReplaceData,
 * synced.
 */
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
  // Existing CR LF pairs are folded first so they do not become CR CR LF: "a\r\nb\nc" becomes
  // "a\r\nb\r\nc".
  text.replace('\n', QStringLiteral("\r\n"));
  return ToCodePage(text);
}

}  // namespace

Result<std::optional<QString>> ReadNotesStart(const QString& path, qint64 maxBytes) {
  if (!DataFileExists(path)) return std::optional<QString>();
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  const Result<qint64> size = file->Size();
  if (!size) return size.error();
  const Result<QByteArray> bytes = file->ReadAt(0, std::min(*size, maxBytes));
  if (!bytes) return bytes.error();
  return std::optional<QString>(FromFile(*bytes));
}

Result<std::optional<QByteArray>> ReadNotesBytes(const QString& path, qint64 maxBytes) {
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  const Result<qint64> size = file->Size();
  if (!size) return size.error();
  // The size is checked before any read, so an oversized file costs no read.
  if (*size > maxBytes) return std::optional<QByteArray>();
  Result<QByteArray> bytes = file->ReadAt(0, *size);
  if (!bytes) return bytes.error();
  return std::optional<QByteArray>(*std::move(bytes));
}

QString NotesText(const QByteArray& bytes) { return FromFile(bytes); }

QByteArray NotesBytes(const QString& text) { return ToFile(text); }

Result<void> WriteNotesBytes(const QString& path, const QByteArray& bytes) {
  return ReplaceData(path, bytes, Durability::Synced);
}

}  // namespace korrimo
