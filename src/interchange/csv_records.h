#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace korrimo {

// Rows bigger than any address book writes: they are refused rather than
// held in memory.
inline constexpr int kMostFields = 2000;
inline constexpr qsizetype kLargestRow = qsizetype(16) << 20;

// The records of CSV text, one at a time: fields split at `separator`,
// double quotes around fields that hold separators, quotes ("" inside) or
// line breaks. Blank lines are passed over. Works on the bytes of UTF-8,
// Windows-1252 and Shift-JIS text alike: none of them uses the bytes of
// separators, quotes and line ends inside a character.
class CsvRecords {
 public:
  CsvRecords(QByteArrayView text, char separator);

  // The next record's fields, or nothing at the end of the text or at a row
  // of more than kMostFields fields or kLargestRow bytes (see Error).
  std::optional<QList<QByteArray>> Next();
  // The number of the record Next gave last, 1 for the first.
  int Row() const { return row_; }
  // Why Next stopped early; empty at the end of the text.
  QString Error() const { return error_; }

 private:
  bool Field(QList<QByteArray>& fields, qsizetype rowStart);
  bool AtLineEnd() const;

  QByteArrayView text_;
  char separator_;
  qsizetype at_ = 0;
  int row_ = 0;
  QString error_;
};

}  // namespace korrimo
