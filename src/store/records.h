#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace korrimo {

inline constexpr std::int32_t kWhite = 0x00FFFFFF;
inline constexpr std::int32_t kMagenta = 0x00800080;
inline constexpr int kGroupCount = 100;
inline constexpr int kSlotCount = 30;
inline constexpr int kExtraCount = 25;

// Text fields hold the text without trailing blanks; the blanks are added
// again when the record is written.
struct ContactEntry {
  std::int32_t Colour = kWhite;
  QString Name;
  QString Number;
  QString Email;
  static constexpr int kBytes = 184;
  bool operator==(const ContactEntry&) const = default;
};

struct ContactRecord {
  ContactEntry MainEntry;
  std::array<std::int32_t, kExtraCount> ExtraColours;
  std::array<QString, kExtraCount> ExtraNames;
  std::array<QString, kExtraCount> ExtraNumbers;
  std::array<QString, kExtraCount> ExtraEmails;
  static constexpr int kBytes = 4784;
  ContactRecord() { ExtraColours.fill(kWhite); }
  bool operator==(const ContactRecord&) const = default;
};

struct GroupStyleRecord {
  QString Name;
  std::int16_t Bold = 0;
  std::int16_t Italic = 0;
  std::int32_t Colour = kWhite;
  static constexpr int kBytes = 68;
  bool operator==(const GroupStyleRecord&) const = default;
};

struct SettingsRecord {
  std::int32_t WindowTop = 0;
  std::int32_t WindowLeft = 0;
  std::int16_t Reserved = 0;
  std::array<std::int16_t, 3> CommonColumnGroups{0, 1, 2};
  std::int16_t QuickHelpMode = 0;
  std::int16_t ModemPort = 0;
  std::int16_t HotKeyChoice = 0;
  std::int16_t EdgeTop = 0;
  std::int16_t EdgeBottom = 0;
  std::int16_t EdgeLeft = 0;
  std::int16_t EdgeRight = 0;
  std::int16_t AutoMinimize = 0;
  std::int16_t LargeNotesFont = 0;
  std::int16_t DataLocation = 1;
  std::array<std::int16_t, 3> PrivateColumnGroups{0, 1, 2};
  static constexpr int kBytes = 42;
  bool operator==(const SettingsRecord&) const = default;
};

// The blank records: all colours white, all text blank. A default-built
// record is the blank one; these names say so where it matters.
inline ContactRecord BlankContactRecord() { return {}; }
inline GroupStyleRecord BlankGroupStyleRecord() { return {}; }

// What is shown and stored for a group, a contact or an entry saved without
// a name.
inline constexpr char kUntitledGroup[] = "Untitled Group";
inline constexpr char kUntitled[] = "Untitled";

// Byte layouts. Decoding a short buffer (a cut file) takes the missing bytes
// from the blank record, so a damaged tail reads as blank fields.
// Where the main entry's name lies in a ContactRecord's bytes (after its
// colour), and where the number and the e-mail of entry `entry` lie: 0 is the
// main entry, 1..25 the additional entries.
inline constexpr int kMainNameAt = 4;
int NumberFieldAt(int entry);
int EmailFieldAt(int entry);

QByteArray Encode(const ContactEntry& entry);
QByteArray Encode(const ContactRecord& record);
QByteArray Encode(const GroupStyleRecord& style);
QByteArray Encode(const SettingsRecord& settings);
ContactEntry DecodeContactEntry(QByteArrayView bytes);
ContactRecord DecodeContactRecord(QByteArrayView bytes);
GroupStyleRecord DecodeGroupStyle(QByteArrayView bytes);
// A short settings file reads its missing bytes from a new file's record.
SettingsRecord DecodeSettings(QByteArrayView bytes);

}  // namespace korrimo
