#include "groups/global_change.h"

#include "store/data_file.h"
#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/records.h"
#include "store/slot_lock.h"
#include "store/text_field.h"

#include <QByteArrayView>

#include <cstring>
#include <functional>
#include <optional>

namespace korrimo {
namespace {

constexpr int kEntries = kExtraCount + 1;  // the main entry, then the additional ones

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are the same bytes in the code page as in Unicode, so the stored
// bytes are matched without decoding them.
bool NumberMatches(const char* field, QByteArrayView oldKey) {
  const int length = TextFieldLength(field);
  if (length == 0) return false;
  qsizetype matched = 0;
  for (int i = 0; i < length; ++i) {
    if (!IsDigit(field[i])) continue;
    if (matched == oldKey.size() || field[i] != oldKey[matched]) return false;
    ++matched;
  }
  return matched == oldKey.size();
}

bool AddressMatches(const char* field, const QString& oldKey) {
  const int length = TextFieldLength(field);
  // Each code-page byte is one character, in either case: a stored address
  // of another length cannot match, and is not decoded.
  if (length == 0 || length != oldKey.size()) return false;
  return FromCodePage(QByteArrayView(field, length)).toLower() == oldKey;
}

using FieldAt = int (*)(int entry);
using Matches = std::function<bool(const char* field)>;

// Counts and replaces the matching fields of the records in `bytes`. Only
// fields that lie whole in a short file's bytes are looked at.
int ChangeRecords(QByteArray& bytes, FieldAt fieldAt, const Matches& matches,
                  const QByteArray& replacement) {
  int count = 0;
  for (qsizetype record = 0; record < bytes.size(); record += ContactRecord::kBytes) {
    for (int entry = 0; entry < kEntries; ++entry) {
      const qsizetype at = record + fieldAt(entry);
      if (at + kTextFieldBytes > bytes.size() || !matches(bytes.constData() + at)) continue;
      std::memcpy(bytes.data() + at, replacement.constData(), kTextFieldBytes);
      ++count;
    }
  }
  return count;
}

// A group file is read whole, changed in memory and written back in one
// write at its start: the same bytes as a record-by-record rewrite, at the
// cost of one read and one write. A file is never made longer. A record that
// a contact editor (of another copy) has open is neither changed nor
// written, since the editor writes it back whole when it saves; the records
// around it are written in runs.
int ChangeGroupFile(Platform& platform, const QString& path, FieldAt fieldAt,
                    const Matches& matches, const QByteArray& replacement) {
  const SlotClaim claim(path, 0, kSlotCount);
  DataFile file = OrEnd(platform, OpenData(path));
  const QByteArray bytes =
      OrEnd(platform, file.ReadAt(0, qint64(kSlotCount) * ContactRecord::kBytes));
  int count = 0;
  for (int first = 0; first < kSlotCount;) {
    int end = first;
    while (end < kSlotCount && claim.Held(end)) ++end;
    const qsizetype at = qsizetype(first) * ContactRecord::kBytes;
    if (end > first && at < bytes.size()) {
      QByteArray run = bytes.mid(at, qsizetype(end - first) * ContactRecord::kBytes);
      count += ChangeRecords(run, fieldAt, matches, replacement);
      OrEnd(platform, file.WriteAt(at, run));
    }
    first = end + 1;
  }
  return count;
}

// Under the data set's lock, so that no import or other copy writes a record
// between the read of a file and its write; nothing when another copy keeps
// the lock (the user has been told).
std::optional<int> ChangeEveryGroup(Platform& platform, const QString& folder, FieldAt fieldAt,
                                    const Matches& matches, const QString& newText) {
  const std::optional<DataSetLock> lock = OrEnd(platform, TakeDataSetForChange(platform, folder));
  if (!lock) return std::nullopt;
  QByteArray replacement(kTextFieldBytes, ' ');
  PutTextField(replacement.data(), newText);
  int count = 0;
  for (int g = 0; g < kGroupCount; ++g) {
    const QString path = GroupFilePath(folder, g);
    if (DataFileExists(path))
      count += ChangeGroupFile(platform, path, fieldAt, matches, replacement);
  }
  return count;
}

QString WithoutBlanksAround(const QString& text) {
  return WithoutLeadingBlanks(WithoutTrailingBlanks(text));
}

}  // namespace

QString Strip(const QString& text) {
  QString digits;
  for (QChar c : text) {
    if (c.unicode() < 128 && IsDigit(char(c.unicode()))) digits += c;
  }
  return digits;
}

std::optional<int> ChangeNumbers(Platform& platform, const QString& folder,
                                 const QString& oldNumber, const QString& newNumber) {
  const QByteArray oldKey = Strip(oldNumber).toLatin1();
  if (oldKey.isEmpty()) return std::nullopt;
  return ChangeEveryGroup(
      platform, folder, NumberFieldAt,
      [&oldKey](const char* field) { return NumberMatches(field, oldKey); },
      WithoutLeadingBlanks(newNumber));
}

std::optional<int> ChangeAddresses(Platform& platform, const QString& folder,
                                   const QString& oldAddress, const QString& newAddress) {
  const QString oldKey = WithoutBlanksAround(oldAddress).toLower();
  if (oldKey.isEmpty()) return std::nullopt;
  return ChangeEveryGroup(
      platform, folder, EmailFieldAt,
      [&oldKey](const char* field) { return AddressMatches(field, oldKey); },
      WithoutBlanksAround(newAddress));
}

QString ChangesMadeMessage(int count) { return QStringLiteral(" %1 changes made.").arg(count); }

}  // namespace korrimo
