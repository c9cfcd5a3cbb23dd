#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cstdint>

namespace korrimo {

// The files keep colours as 0x00BBGGRR.
inline QColor FromBgr(std::int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline std::int32_t ToBgr(const QColor& c) {
  return std::int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The quick-help panels' back colour.
inline constexpr std::int32_t kHelpPanelColour = 0x00C0FFFF;

// A label's own colour on black text.
inline void SetLabelColours(QWidget* label, std::int32_t bgr) {
  QPalette p = label->palette();
  p.setColor(QPalette::Window, FromBgr(bgr));
  p.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(p);
  label->setAutoFillBackground(true);
}

// The system's selection colours, as for a hovered name.
inline void SetSelectionColours(QWidget* label) {
  const QPalette system = QApplication::palette();
  QPalette p = label->palette();
  p.setColor(QPalette::Window, system.color(QPalette::Highlight));
  p.setColor(QPalette::WindowText, system.color(QPalette::HighlightedText));
  label->setPalette(p);
  label->setAutoFillBackground(true);
}

}  // namespace korrimo
