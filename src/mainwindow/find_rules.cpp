#include "mainwindow/find_rules.h"

#include "store/data_file.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/records.h"
#include "store/text_field.h"

#include <optional>

namespace korrimo {
namespace {

// The column that shows a hit in a group none of the columns showed.
constexpr Column kOtherGroupsColumn(3);

// The first slot from `from` whose name matches. The rest of the group file
// comes in one read; its records are tested in turn up to the first hit.
std::optional<int> SearchGroup(State& state, int group, int from, NameMatcher& matcher) {
  DataFile file = OrEnd(state.platform, OpenData(GroupFilePath(state.DataFolder, group)));
  const QByteArray rest =
      OrEnd(state.platform, file.ReadAt(qint64(from) * ContactRecord::kBytes,
                                        qint64(kSlotCount - from) * ContactRecord::kBytes));
  for (int k = from; k < kSlotCount; ++k) {
    const qsizetype at = qsizetype(k - from) * ContactRecord::kBytes + kMainNameAt;
    if (at >= rest.size()) break;  // a cut file: the missing records are blank
    if (matcher.Matches(QByteArrayView(rest).sliced(at).first(
            qMin<qsizetype>(kTextFieldBytes, rest.size() - at)))) {
      return k;
    }
  }
  return std::nullopt;
}

// Notes a hit at slot k of the current group: the next step goes on after
// it, in the next phase (or group) when k is the last slot.
void AdvancePast(FindState& find, int k) {
  const bool last = k == kSlotCount - 1;
  find.nextSlot = std::int16_t(last ? 0 : k + 1);
  if (!last) return;
  if (find.phase == 4) {
    ++find.nextGroup;
  } else {
    ++find.phase;
  }
}

// The groups searched in the phases before: columns 1 and 2, and the home
// group that column 3 shows when the search starts.
bool LeftOutOfOtherGroups(const State& state, int group) {
  return group == Column(1).Of(state.ColumnGroups) || group == Column(2).Of(state.ColumnGroups) ||
         group == state.find.homeGroup;
}

std::optional<FindResult> SearchColumns(State& state, NameMatcher& matcher) {
  FindState& find = state.find;
  if (find.phase < 1 || find.phase > 4) find.phase = 1;
  for (; find.phase <= 3; ++find.phase, find.nextSlot = 0) {
    const Column column(find.phase);
    if (const auto k = SearchGroup(state, column.Of(state.ColumnGroups), find.nextSlot, matcher)) {
      AdvancePast(find, *k);
      return FindResult{FindResult::Kind::Hit, column, *k, false};
    }
  }
  return std::nullopt;
}

std::optional<FindResult> SearchOtherGroups(State& state, NameMatcher& matcher) {
  FindState& find = state.find;
  for (; find.nextGroup < kGroupCount; ++find.nextGroup, find.nextSlot = 0) {
    const int n = find.nextGroup;
    if (LeftOutOfOtherGroups(state, n)) continue;
    // Groups never shown have no file and hold nothing to find.
    if (!DataFileExists(GroupFilePath(state.DataFolder, n))) continue;
    if (const auto k = SearchGroup(state, n, find.nextSlot, matcher)) {
      kOtherGroupsColumn.Of(state.ColumnGroups) = n;
      AdvancePast(find, *k);
      return FindResult{FindResult::Kind::Hit, kOtherGroupsColumn, *k, true};
    }
  }
  return std::nullopt;
}

}  // namespace

NameMatcher::NameMatcher(const QString& text)
    : lowerText_(text.toLower()), name_(kTextFieldBytes, QChar(u' ')) {
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    lower_[b] = FromCodePage(QByteArrayView(&byte, 1)).toLower().front();
  }
}

bool NameMatcher::Matches(QByteArrayView field) {
  for (qsizetype i = 0; i < kTextFieldBytes; ++i) {
    name_[i] = i < field.size() ? lower_[static_cast<unsigned char>(field[i])] : QChar(u' ');
  }
  return name_.contains(lowerText_);
}

QPoint PointerOnName(QPoint insideTwips, QPoint labelTwips, const Twips& twips) {
  return {twips.X(insideTwips.x() + labelTwips.x() + 1200),
          twips.Y(insideTwips.y() + labelTwips.y() + 50)};
}

void OpenFind(State& state) {
  state.find = {.active = 1,
                .phase = 1,
                .nextSlot = 0,
                .nextGroup = 0,
                .skipEnter = state.find.skipEnter,
                .homeGroup = std::int16_t(kOtherGroupsColumn.Of(state.ColumnGroups))};
}

FindResult FindNext(State& state, const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  NameMatcher matcher(text);
  if (auto hit = SearchColumns(state, matcher)) return *hit;
  if (auto hit = SearchOtherGroups(state, matcher)) return *hit;
  state.find.skipEnter = 1;
  return {FindResult::Kind::Complete};
}

void RestartFind(State& state) {
  FindState& find = state.find;
  find.phase = 1;
  find.nextSlot = 0;
  find.nextGroup = 0;
  kOtherGroupsColumn.Of(state.ColumnGroups) = find.homeGroup;
}

void CancelFind(State& state) {
  state.find.active = 0;
  kOtherGroupsColumn.Of(state.ColumnGroups) = state.find.homeGroup;
}

}  // namespace korrimo
