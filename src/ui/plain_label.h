#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace korrimo {

// A label that shows its text exactly as given. Names and notes come from
// users and shared files, so a label never interprets them: no rich text,
// no links, no images.
QLabel* PlainLabel(QWidget* parent, const QString& objectName, const QString& text = {});

}  // namespace korrimo
