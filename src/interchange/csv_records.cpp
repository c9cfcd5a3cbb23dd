/*
 * Splits CSV bytes into records one at a time. Next skips line ends, counts the row and then reads
 * fields with Field for as long as a separator follows. Each row's byte limit is measured from the
 * row's start. Once error_ is set, every later call to Next returns nothing.
 */
#include "interchange/csv_records.h"

#include <algorithm>

namespace korrimo {

CsvRecords::CsvRecords(QByteArrayView text, char separator) : text_(text), separator_(separator) {}

bool CsvRecords::AtLineEnd() const {
  return at_ < text_.size() && (text_[at_] == '\n' || text_[at_] == '\r');
}

std::optional<QList<QByteArray>> CsvRecords::Next() {
  while (AtLineEnd()) ++at_;
  if (at_ >= text_.size() || !error_.isEmpty()) return std::nullopt;
  ++row_;
  const qsizetype rowStart = at_;
  QList<QByteArray> fields;
  for (;;) {
    if (fields.size() == kMostFields) {
      error_ = QString("row %1 has more than %2 fields").arg(row_).arg(kMostFields);
      return std::nullopt;
    }
    if (!Field(fields, rowStart)) {
      error_ = QString("row %1 is longer than %2 MB").arg(row_).arg(kLargestRow >> 20);
      return std::nullopt;
    }
    if (at_ < text_.size() && text_[at_] == separator_) {
      ++at_;
      continue;
    }
    // CR LF, a lone CR or a lone LF ends the record; the loop at the top of Next skips any line
    // ends that follow.
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    return fields;
  }
}

// Reads one field up to the separator or line end after it, never further
// than the largest row from the row's start.
bool CsvRecords::Field(QList<QByteArray>& fields, qsizetype rowStart) {
  // One byte past the limit is still read, so a row that runs over makes at_ - rowStart exceed
  // kLargestRow and is refused.
  const qsizetype end = std::min(text_.size(), rowStart + kLargestRow + 1);
  QByteArray field;
  bool quoted = false;
  auto plain = [this, &quoted](char c) {
    return c != '"' && (quoted || (c != separator_ && c != '\n' && c != '\r'));
  };
  while (at_ < end) {
    const qsizetype from = at_;
    while (at_ < end && plain(text_[at_])) ++at_;
    field += text_.sliced(from, at_ - from);
    if (at_ == end || text_[at_] != '"') break;
    // A quote outside a quoted run opens one, even in mid-field: a"b,c" reads as ab,c.
    if (quoted && at_ + 1 < end && text_[at_ + 1] == '"') {
      field += '"';
      at_ += 2;
    } else {
      quoted = !quoted;
      ++at_;
    }
  }
  if (at_ - rowStart > kLargestRow) return false;
  fields.append(field);
  return true;
}

}  // namespace korrimo
