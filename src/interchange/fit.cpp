#include "interchange/fit.h"

#include "store/text_field.h"

namespace korrimo {
namespace {

// The text as the file will hold it, cut to `limit` characters.
QString Fitted(const QString& text, int limit, int& cutFields) {
  const QByteArray bytes = ToCodePage(text.trimmed());
  if (bytes.size() > limit) ++cutFields;
  return FromCodePage(bytes.left(limit));
}

bool IsEmpty(const CardEntry& entry) {
  return entry.name.trimmed().isEmpty() && entry.number.trimmed().isEmpty() &&
         entry.email.trimmed().isEmpty();
}

void PutEntry(ContactRecord& record, int index, const CardEntry& entry, int& cutFields) {
  record.ExtraNames[index] = Fitted(entry.name, kNameChars, cutFields);
  record.ExtraNumbers[index] = Fitted(entry.number, kNumberChars, cutFields);
  record.ExtraEmails[index] = Fitted(entry.email, kTextFieldBytes, cutFields);
  record.ExtraColours[index] = entry.colour.value_or(kWhite);
}

}  // namespace

FittedContact FitCard(const Card& card) {
  FittedContact fitted;
  int& cut = fitted.cutFields;
  ContactEntry& main = fitted.record.MainEntry;
  main.Name = Fitted(NameOrFallback(card), kNameChars, cut);
  main.Number = Fitted(card.number, kNumberChars, cut);
  main.Email = Fitted(card.email, kTextFieldBytes, cut);
  main.Colour = card.colour.value_or(kWhite);
  fitted.notes = card.notes;
  std::array<bool, kExtraCount> taken{};
  std::vector<const CardEntry*> unplaced;
  for (const CardEntry& entry : card.entries) {
    if (IsEmpty(entry) && !entry.colour) continue;
    const int index = entry.index.value_or(-1);
    if (index >= 0 && index < kExtraCount && !taken[index]) {
      taken[index] = true;
      PutEntry(fitted.record, index, entry, cut);
    } else {
      unplaced.push_back(&entry);
    }
  }
  int next = 0;
  for (const CardEntry* entry : unplaced) {
    while (next < kExtraCount && taken[next]) ++next;
    if (next == kExtraCount) {
      ++cut;
      continue;
    }
    taken[next] = true;
    PutEntry(fitted.record, next, *entry, cut);
  }
  return fitted;
}

Card CardOf(const ContactRecord& record, const QString& notes, const QString& groupName) {
  auto colour = [](std::int32_t c) { return c == kWhite ? std::nullopt : std::optional(c); };
  Card card{record.MainEntry.Name,
            record.MainEntry.Number,
            record.MainEntry.Email,
            colour(record.MainEntry.Colour),
            notes,
            groupName,
            {}};
  for (int i = 0; i < kExtraCount; ++i) {
    CardEntry entry{i, record.ExtraNames[i], record.ExtraNumbers[i], record.ExtraEmails[i],
                    colour(record.ExtraColours[i])};
    if (!IsEmpty(entry) || entry.colour) card.entries.push_back(entry);
  }
  return card;
}

}  // namespace korrimo
