#include "ui/plain_label.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace korrimo {
namespace {

// Where QLabel puts a one-line text aligned by `alignment`: inside its frame
// and margin, and away from the sides it is aligned to by the indent that a
// framed label gives it.
QRect TextRoom(const QLabel& label, Qt::Alignment alignment) {
  const int margin = label.margin();
  QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  int indent = label.indent();
  if (indent < 0 && label.frameWidth() > 0) {
    indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
  }
  if (indent <= 0) return room;
  if (alignment & Qt::AlignLeft) room.setLeft(room.left() + indent);
  if (alignment & Qt::AlignRight) room.setRight(room.right() - indent);
  if (alignment & Qt::AlignTop) room.setTop(room.top() + indent);
  if (alignment & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
  return room;
}

// A one-line text too wide for the label shows its start and an ellipsis
// where the end is cut, whatever the alignment: centred, Qt would cut both
// ends, and a long group name would lose its start.
class PlainTextLabel final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QString shown = text();
    if (wordWrap() || shown.contains(QLatin1Char('\n')) ||
        fontMetrics().horizontalAdvance(shown) <= TextRoom(*this, alignment()).width()) {
      QLabel::paintEvent(event);
      return;
    }
    QFrame::paintEvent(event);
    const Qt::Alignment atStart = Qt::AlignLeft | (alignment() & Qt::AlignVertical_Mask);
    const QRect room = TextRoom(*this, atStart);
    QPainter painter(this);
    painter.setClipRect(room);  // as Qt's label draws a text too wide for it
    style()->drawItemText(&painter, room, atStart, palette(), isEnabled(),
                          fontMetrics().elidedText(shown, Qt::ElideRight, room.width()),
                          foregroundRole());
  }
};

}  // namespace

QLabel* PlainLabel(QWidget* parent, const QString& objectName, const QString& text) {
  auto* label = new PlainTextLabel(parent);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setOpenExternalLinks(false);
  label->setText(text);
  return label;
}

}  // namespace korrimo
