/*
 * Gives a card a name to show, and converts colours between "#RRGGBB" and 0x00BBGGRR by swapping
 * the red and blue bytes.
 */
#include "interchange/contact.h"

#include "store/records.h"

namespace korrimo {

QString NameOrFallback(const Card& card) {
  for (const QString& candidate : {card.name, card.organisation, card.email, card.number}) {
    const QString trimmed = candidate.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
  }
  return QString::fromLatin1(kUntitled);
}

std::optional<std::int32_t> ParseColour(const QString& text) {
  const QString hex = text.trimmed();
  // Only seven characters beginning with '#' are accepted, after trimming.
  if (hex.size() != 7 || !hex.startsWith('#')) return std::nullopt;
  bool ok = false;
  const uint rgb = hex.mid(1).toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  // "#FF8000" gives rgb 0xFF8000, which becomes 0x0080FF.
  return std::int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

QString ColourText(std::int32_t colour) {
  // The top byte is dropped, so 0x0080FF gives "#FF8000" in upper case.
  const uint bgr = uint(colour) & 0xFFFFFF;
  const uint rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  return QStringLiteral("#%1").arg(rgb, 6, 16, QChar('0')).toUpper();
}

}  // namespace korrimo
