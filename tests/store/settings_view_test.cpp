/*
 * Checks the typed view over the settings record. HotKeyOf, DataSetOf and IsOn turn stored 16-bit
 * codes into a hot key, a data set and on/off switches, and SetHotKey, SetDataSet and SetSwitch
 * store them back. Each read is tried with out-of-range and high-byte codes. Each write is
 * compared with a whole encoded record, so it must change only its own two bytes.
 */
#include "store/settings_view.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace korrimo {
namespace {

// Byte offsets of 16-bit fields in the encoded record.
constexpr int kQuickHelpModeAt = 16;
constexpr int kHotKeyChoiceAt = 20;
constexpr int kDataLocationAt = 34;

// A whole Dial.ini with a different byte everywhere, from the upper half of
// the byte range, so that a write that touches a neighbour shows.
QByteArray Background() {
  QByteArray bytes(SettingsRecord::kBytes, '\0');
  // 0x80 + 3 × i stays below 0x100 for i up to 41, so every one of the 42 bytes is distinct.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(0x80 + 3 * i);
  return bytes;
}

// The background with one little-endian 16-bit code written at `at`.
QByteArray WithCode(int at, std::int16_t code) {
  QByteArray bytes = Background();
  qToLittleEndian(code, bytes.data() + at);
  return bytes;
}

constexpr std::int16_t kLowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kHighest = std::numeric_limits<std::int16_t>::max();

// Only codes 2 to 12 name a key, F2 to F12. 0, 1 and every other code read as no key, including
// 0x0102, whose low byte alone would be 2.
TEST(SettingsView, StoredHotKeyChoicesReadAsKeys) {
  const struct {
    std::int16_t code;
    HotKey key;
  } kCases[] =
      {
          {0, HotKey::None},  // a new file's value
          {1, HotKey::None},       {2, HotKey::F2},          {7, HotKey::F7},
          {12, HotKey::F12},       {13, HotKey::None},       {-1, HotKey::None},
          {0x0102, HotKey::None},  // low byte in range
          {kLowest, HotKey::None}, {kHighest, HotKey::None},
      };
  for (const auto& c : kCases) {
    EXPECT_EQ(HotKeyOf(DecodeSettings(WithCode(kHotKeyChoiceAt, c.code))), c.key) << c.code;
  }
}

TEST(SettingsView, EachKeyIsWrittenAsItsCodeAlone) {
  for (int code = 1; code <= 12; ++code) {
    // Codes 1 to 12 map to HotKey values 0 to 11, code 1 being None, so each SetHotKey must store
    // exactly its code.
    const HotKey key = HotKey(code - 1);
    SettingsRecord settings = DecodeSettings(Background());
    SetHotKey(settings, key);
    EXPECT_EQ(Encode(settings), WithCode(kHotKeyChoiceAt, std::int16_t(code))) << code;
    EXPECT_EQ(HotKeyOf(settings), key);
    if (key != HotKey::None) {
      EXPECT_EQ(FunctionNumber(key), code);
    }
  }
}

// Only 0 reads as Private; every other code, 0x0100 included, reads as Common. Writing stores 0 or
// 1.
TEST(SettingsView, DataLocationReadsAndWritesAsDataSet) {
  const struct {
    std::int16_t code;
    DataSet set;
  } kReads[] = {{0, DataSet::Private},      {1, DataSet::Common},      {2, DataSet::Common},
                {-1, DataSet::Common},      {0x0100, DataSet::Common}, {kLowest, DataSet::Common},
                {kHighest, DataSet::Common}};
  for (const auto& c : kReads) {
    EXPECT_EQ(DataSetOf(DecodeSettings(WithCode(kDataLocationAt, c.code))), c.set) << c.code;
  }
  for (const auto& [set, code] : {std::pair{DataSet::Private, 0}, std::pair{DataSet::Common, 1}}) {
    SettingsRecord settings = DecodeSettings(Background());
    SetDataSet(settings, set);
    EXPECT_EQ(Encode(settings), WithCode(kDataLocationAt, std::int16_t(code))) << code;
  }
}

// A switch is on only for exactly 1; 2, −1, 0x0101 and the extremes all read as off. SetSwitch
// stores 1 or 0 and touches no other byte.
TEST(SettingsView, SwitchesAreOnForOneAlone) {
  const struct {
    Switch which;
    int at;
  } kFields[] = {{Switch::QuickHelpOff, kQuickHelpModeAt},
                 {Switch::EdgeTop, 22},
                 {Switch::EdgeBottom, 24},
                 {Switch::EdgeLeft, 26},
                 {Switch::EdgeRight, 28},
                 {Switch::AutoMinimize, 30},
                 {Switch::LargeNotesFont, 32}};
  const struct {
    std::int16_t code;
    bool on;
  } kReads[] = {{0, false},      {1, true},        {2, false},       {-1, false},
                {0x0101, false}, {kLowest, false}, {kHighest, false}};
  for (const auto& f : kFields) {
    for (const auto& c : kReads) {
      EXPECT_EQ(IsOn(DecodeSettings(WithCode(f.at, c.code)), f.which), c.on)
          << f.at << " " << c.code;
    }
    for (bool on : {false, true}) {
      SettingsRecord settings = DecodeSettings(Background());
      SetSwitch(settings, f.which, on);
      EXPECT_EQ(Encode(settings), WithCode(f.at, on ? 1 : 0)) << f.at;
    }
  }
}

}  // namespace
}  // namespace korrimo
