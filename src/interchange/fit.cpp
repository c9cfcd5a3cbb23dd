/*
 * Turns an imported card into a stored contact record and back. FitCard first cleans a copy with
 * Mapped, then writes its texts through a Fitter. The Fitter round-trips each text through the
 * code page and counts, in the FittedContact, the fields that were cut or given "?". Entries keep
 * their own index when it is in range and free; the rest take the first free slots afterwards, and
 * any left over are only counted. CardOf reads a record back and turns white colours into none.
 */
#include "interchange/fit.h"

#include "interchange/control_characters.h"
#include "interchange/labels.h"
#include "interchange/number_notation.h"
#include "store/text_field.h"

#include <algorithm>

namespace korrimo {
namespace {

// Texts of blanks only count as empty. Colour is not looked at here, so callers check it
// themselves.
bool IsEmpty(const CardEntry& entry) {
  return entry.name.trimmed().isEmpty() && entry.number.trimmed().isEmpty() &&
         entry.email.trimmed().isEmpty();
}

bool IsMailAddress(const QString& address) { return address.contains('@'); }

// An address without "@" (an Exchange one, say) is no main address when an
// entry has a real one: the two change places.
void PreferMailAddress(Card& card) {
  if (card.email.isEmpty() || IsMailAddress(card.email)) return;
  const auto real = std::find_if(card.entries.begin(), card.entries.end(),
                                 [](const CardEntry& e) { return IsMailAddress(e.email); });
  // The addresses are swapped, not overwritten, so the address without "@" stays on the card in
  // that entry.
  if (real != card.entries.end()) std::swap(card.email, real->email);
}

// The card's fields as this program holds them.
Card Mapped(Card card) {
  for (QString* text : {&card.name, &card.organisation, &card.number, &card.email})
    *text = WithoutControlCharacters(*text);
  card.number = DiallerNumber(card.number);
  for (CardEntry& entry : card.entries) {
    entry.name = PlainLabel(WithoutControlCharacters(entry.name));
    entry.number = DiallerNumber(WithoutControlCharacters(entry.number));
    entry.email = WithoutControlCharacters(entry.email);
  }
  PreferMailAddress(card);
  return card;
}

// True when the code page holds the text as it is.
bool CodePageHolds(const QString& text) { return FromCodePage(ToCodePage(text)) == text; }

class Fitter {
 public:
  explicit Fitter(FittedContact& fitted) : fitted_(fitted) {}

  // The text as the file will hold it, cut to `limit` bytes.
  QString Text(const QString& text, int limit) {
    const QString wanted = text.trimmed();
    const QByteArray bytes = ToCodePage(wanted);
    const bool replaced = FromCodePage(bytes) != wanted;
    // A text is counted once in cutFields even when it is both replaced and too long. `limit`
    // counts code-page bytes: a 50-byte name with kNameChars keeps 40 bytes.
    if (replaced || bytes.size() > limit) ++fitted_.cutFields;
    if (replaced) ++fitted_.replacedFields;
    return FromCodePage(bytes.left(limit));
  }

  void Notes(const QString& notes) {
    // The notes are kept as given and never cut; a text the code page cannot hold is only counted.
    fitted_.notes = notes;
    if (CodePageHolds(notes)) return;
    ++fitted_.cutFields;
    ++fitted_.replacedFields;
  }

  void Entry(int index, const CardEntry& entry) {
    ContactRecord& record = fitted_.record;
    record.ExtraNames[index] = Text(entry.name, kNameChars);
    record.ExtraNumbers[index] = Text(entry.number, kNumberChars);
    record.ExtraEmails[index] = Text(entry.email, kTextFieldBytes);
    record.ExtraColours[index] = entry.colour.value_or(kWhite);
  }

  void Unplaced() { ++fitted_.cutFields; }

 private:
  FittedContact& fitted_;
};

}  // namespace

FittedContact FitCard(const Card& input) {
  const Card card = Mapped(input);
  FittedContact fitted;
  Fitter fit(fitted);
  ContactEntry& main = fitted.record.MainEntry;
  main.Name = fit.Text(NameOrFallback(card), kNameChars);
  main.Number = fit.Text(card.number, kNumberChars);
  main.Email = fit.Text(card.email, kTextFieldBytes);
  main.Colour = card.colour.value_or(kWhite);
  fit.Notes(card.notes);
  std::array<bool, kExtraCount> taken{};
  std::vector<const CardEntry*> unplaced;
  // An entry with no text and no colour is dropped and is not counted as cut.
  for (const CardEntry& entry : card.entries) {
    if (IsEmpty(entry) && !entry.colour) continue;
    const int index = entry.index.value_or(-1);
    // An index out of range or already taken sends the entry to the second pass, so entries with
    // their own index keep it whatever their order. For example, indexes 0, none, 0 give slot 0 to
    // the first entry and slots 1 and 2 to the second and third.
    if (index >= 0 && index < kExtraCount && !taken[index]) {
      taken[index] = true;
      fit.Entry(index, entry);
    } else {
      unplaced.push_back(&entry);
    }
  }
  // `next` only moves forward, because a slot once taken is never freed.
  int next = 0;
  for (const CardEntry* entry : unplaced) {
    while (next < kExtraCount && taken[next]) ++next;
    if (next == kExtraCount) {
      fit.Unplaced();
      continue;
    }
    taken[next] = true;
    fit.Entry(next, *entry);
  }
  return fitted;
}

Card CardOf(const ContactRecord& record, const QString& notes, const QString& groupName) {
  // kWhite stands for no colour, so a card fitted without a colour comes back without one.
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
