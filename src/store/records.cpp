/*
 * Converts the contact, group style and settings records to and from fixed little-endian byte
 * layouts, with integers at fixed offsets and text in fixed-width fields through PutTextField and
 * GetTextField. Each Encode starts from a zero-filled buffer of the record's kBytes, so bytes it
 * does not write stay zero. Each Decode first passes its input through Completed against the
 * encoded blank or default record, so it reads exactly kBytes whatever the input's length.
 */
#include "store/records.h"

#include "store/text_field.h"

#include <QtEndian>

namespace korrimo {
namespace {

// Each text field takes 60 bytes (64 - 4, 124 - 64); the main entry ends at 184, then come 25
// four-byte colours (184 + 100 = 284) and three runs of 25 fields of 1500 bytes each, the last
// ending at 4784, ContactRecord::kBytes.
constexpr int kNumberAt = 64;  // in a ContactEntry, and so in the record's main entry
constexpr int kEmailAt = 124;
constexpr int kExtraColoursAt = 184;
constexpr int kExtraNamesAt = 284;
constexpr int kExtraNumbersAt = 1784;
constexpr int kExtraEmailsAt = 3284;

template <typename T>
void Put(QByteArray& out, int offset, T value) {
  qToLittleEndian<T>(value, out.data() + offset);
}

template <typename T>
T Get(const QByteArray& in, int offset) {
  return qFromLittleEndian<T>(in.constData() + offset);
}

// The bytes to decode, completed from `blank` when `bytes` is short.
QByteArray Completed(QByteArrayView bytes, const QByteArray& blank) {
  // Longer input is cut to the blank's length, and shorter input takes the blank's remaining
  // bytes, so a 4000-byte record reads bytes 4000 to 4783 from the blank record.
  QByteArray full = bytes.first(std::min(bytes.size(), blank.size())).toByteArray();
  if (full.size() < blank.size()) full.append(blank.mid(full.size()));
  return full;
}

void PutEntry(char* at, const ContactEntry& entry) {
  qToLittleEndian<std::int32_t>(entry.Colour, at);
  PutTextField(at + kMainNameAt, entry.Name);
  PutTextField(at + kNumberAt, entry.Number);
  PutTextField(at + kEmailAt, entry.Email);
}

ContactEntry GetEntry(const char* at) {
  return {qFromLittleEndian<std::int32_t>(at), GetTextField(at + kMainNameAt),
          GetTextField(at + kNumberAt), GetTextField(at + kEmailAt)};
}

// The i16 fields from byte 8 on, in file order.
template <typename Settings>
auto ShortFields(Settings& s) {
  // Encode and Decode put element i at byte 8 + 2i, so this order is the file order: 17 fields end
  // at 8 + 34 = 42, SettingsRecord::kBytes.
  return std::array{&s.Reserved,
                    &s.CommonColumnGroups[0],
                    &s.CommonColumnGroups[1],
                    &s.CommonColumnGroups[2],
                    &s.QuickHelpMode,
                    &s.ModemPort,
                    &s.HotKeyChoice,
                    &s.EdgeTop,
                    &s.EdgeBottom,
                    &s.EdgeLeft,
                    &s.EdgeRight,
                    &s.AutoMinimize,
                    &s.LargeNotesFont,
                    &s.DataLocation,
                    &s.PrivateColumnGroups[0],
                    &s.PrivateColumnGroups[1],
                    &s.PrivateColumnGroups[2]};
}

}  // namespace

int NumberFieldAt(int entry) {
  // Entry 3's number lies at 1784 + 60 * 2 = 1904; EmailFieldAt(25) gives 3284 + 1440 = 4724, a
  // field that ends at 4784.
  return entry == 0 ? kNumberAt : kExtraNumbersAt + kTextFieldBytes * (entry - 1);
}

int EmailFieldAt(int entry) {
  return entry == 0 ? kEmailAt : kExtraEmailsAt + kTextFieldBytes * (entry - 1);
}

QByteArray Encode(const ContactEntry& entry) {
  QByteArray out(ContactEntry::kBytes, '\0');
  PutEntry(out.data(), entry);
  return out;
}

QByteArray Encode(const ContactRecord& record) {
  QByteArray out(ContactRecord::kBytes, '\0');
  PutEntry(out.data(), record.MainEntry);
  for (int k = 0; k < kExtraCount; ++k) {
    Put<std::int32_t>(out, kExtraColoursAt + 4 * k, record.ExtraColours[k]);
    PutTextField(out.data() + kExtraNamesAt + kTextFieldBytes * k, record.ExtraNames[k]);
    PutTextField(out.data() + kExtraNumbersAt + kTextFieldBytes * k, record.ExtraNumbers[k]);
    PutTextField(out.data() + kExtraEmailsAt + kTextFieldBytes * k, record.ExtraEmails[k]);
  }
  return out;
}

QByteArray Encode(const GroupStyleRecord& style) {
  QByteArray out(GroupStyleRecord::kBytes, '\0');
  PutTextField(out.data(), style.Name);
  // Name in bytes 0 to 59, then Bold at 60, Italic at 62 and Colour at 64, 68 bytes in all.
  Put<std::int16_t>(out, 60, style.Bold);
  Put<std::int16_t>(out, 62, style.Italic);
  Put<std::int32_t>(out, 64, style.Colour);
  return out;
}

QByteArray Encode(const SettingsRecord& s) {
  QByteArray out(SettingsRecord::kBytes, '\0');
  Put<std::int32_t>(out, 0, s.WindowTop);
  Put<std::int32_t>(out, 4, s.WindowLeft);
  const auto shorts = ShortFields(s);
  for (std::size_t i = 0; i < shorts.size(); ++i)
    Put<std::int16_t>(out, 8 + 2 * int(i), *shorts[i]);
  return out;
}

ContactEntry DecodeContactEntry(QByteArrayView bytes) {
  return GetEntry(Completed(bytes, Encode(ContactEntry{})).constData());
}

ContactRecord DecodeContactRecord(QByteArrayView bytes) {
  const QByteArray in = Completed(bytes, Encode(BlankContactRecord()));
  ContactRecord record;
  record.MainEntry = GetEntry(in.constData());
  for (int k = 0; k < kExtraCount; ++k) {
    record.ExtraColours[k] = Get<std::int32_t>(in, kExtraColoursAt + 4 * k);
    record.ExtraNames[k] = GetTextField(in.constData() + kExtraNamesAt + kTextFieldBytes * k);
    record.ExtraNumbers[k] = GetTextField(in.constData() + kExtraNumbersAt + kTextFieldBytes * k);
    record.ExtraEmails[k] = GetTextField(in.constData() + kExtraEmailsAt + kTextFieldBytes * k);
  }
  return record;
}

GroupStyleRecord DecodeGroupStyle(QByteArrayView bytes) {
  const QByteArray in = Completed(bytes, Encode(BlankGroupStyleRecord()));
  return {GetTextField(in.constData()), Get<std::int16_t>(in, 60), Get<std::int16_t>(in, 62),
          Get<std::int32_t>(in, 64)};
}

SettingsRecord DecodeSettings(QByteArrayView bytes) {
  // With a 34-byte file, DataLocation at byte 34 reads 1 and PrivateColumnGroups read 0, 1 and 2,
  // the defaults.
  const QByteArray in = Completed(bytes, Encode(SettingsRecord{}));
  SettingsRecord s;
  s.WindowTop = Get<std::int32_t>(in, 0);
  s.WindowLeft = Get<std::int32_t>(in, 4);
  const auto shorts = ShortFields(s);
  for (std::size_t i = 0; i < shorts.size(); ++i)
    *shorts[i] = Get<std::int16_t>(in, 8 + 2 * int(i));
  return s;
}

}  // namespace korrimo
