#include "ui/plain_label.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace korrimo {
namespace {

TEST(PlainLabel, ShowsMarkupLiterallyAndOffersNoLinks) {
  QWidget parent;
  for (const QString text : {"<b>Ann</b>", "<img src=/dev/zero>", "<a href=\"x\">x</a>"}) {
    QLabel* label = PlainLabel(&parent, "Shown", text);
    EXPECT_EQ(label->objectName(), "Shown");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
    EXPECT_FALSE(label->openExternalLinks());
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    // Plain text is measured as its characters: the markup takes room.
    EXPECT_GT(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance("Ann"));
  }
}

}  // namespace
}  // namespace korrimo
