#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace korrimo {

// A label that shows its text exactly as given. Names and notes come from
// users and shared files, so a label never interprets them: no rich text,
// no links, no images. A one-line text too wide for the label shows its
// start, whatever the alignment, and an ellipsis where its end is cut; the
// label's text stays whole.
QLabel* PlainLabel(QWidget* parent, const QString& objectName, const QString& text = {});

}  // namespace korrimo
