#include "ui/plain_label.h"

#include <QLabel>

namespace korrimo {

QLabel* PlainLabel(QWidget* parent, const QString& objectName, const QString& text) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setOpenExternalLinks(false);
  label->setText(text);
  return label;
}

}  // namespace korrimo
