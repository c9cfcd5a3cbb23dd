#include "ui/plain_label.h"

#include "mainwindow/main_window.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace korrimo {
namespace {

const QString kLongName =
    QString::fromUtf8("The friends of the M\u00fcller-L\u00fcdens in Z\u00fcrich");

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

// Qt's own label with `shown`'s parent, look, size and text, aligned by
// `alignment`.
std::unique_ptr<QLabel> LookAlike(const QLabel& shown, Qt::Alignment alignment) {
  auto label = std::make_unique<QLabel>(shown.parentWidget());
  label->setFont(shown.font());
  label->setPalette(shown.palette());
  label->setAutoFillBackground(shown.autoFillBackground());
  label->setFrameStyle(shown.frameStyle());
  label->setLineWidth(shown.lineWidth());
  label->setMargin(shown.margin());
  label->setIndent(shown.indent());
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setText(shown.text());
  label->resize(shown.size());
  return label;
}

// The left `columns` pixel columns of what `label` shows.
QImage Left(QLabel& label, int columns) {
  return label.grab().toImage().copy(0, 0, columns, label.height());
}

// A long text drawn as Qt's left-aligned label draws it, over the first half
// of the label: its start is there, whatever the label's own alignment.
::testing::AssertionResult ShowsItsStart(QLabel& label) {
  const auto start = LookAlike(label, Qt::AlignLeft | (label.alignment() & Qt::AlignVertical_Mask));
  if (Left(label, label.width() / 2) == Left(*start, label.width() / 2)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the start of \"" << label.text().toStdString() << "\" is not shown";
}

TEST(PlainLabel, ALongTextShowsItsStartAndCutsItsEndWhateverItsAlignment) {
  QWidget parent;
  QLabel* label = PlainLabel(&parent, "Head", kLongName);
  label->resize(QFontMetrics(label->font()).horizontalAdvance(kLongName) / 2, 24);
  for (const bool framed : {false, true}) {
    label->setFrameShape(framed ? QFrame::Box : QFrame::NoFrame);
    for (const Qt::Alignment alignment :
         {Qt::Alignment(Qt::AlignCenter), Qt::AlignLeft | Qt::AlignVCenter,
          Qt::AlignRight | Qt::AlignTop}) {
      SCOPED_TRACE(std::to_string(int(alignment)) + (framed ? " framed" : ""));
      label->setAlignment(alignment);
      EXPECT_TRUE(ShowsItsStart(*label));
      // Cut, not clipped: Qt's label shows the end's letters where this one
      // has an ellipsis.
      const auto clipped = LookAlike(*label, Qt::AlignLeft | Qt::AlignVCenter);
      EXPECT_NE(label->grab().toImage(), clipped->grab().toImage());
      EXPECT_EQ(label->text(), kLongName) << "the text itself stays whole";
    }
  }
}

TEST(PlainLabel, AFittingTextKeepsItsAlignment) {
  QWidget parent;
  QLabel* label = PlainLabel(&parent, "Head", "Family");
  label->setFrameShape(QFrame::Box);
  label->resize(200, 24);
  for (const Qt::Alignment alignment :
       {Qt::Alignment(Qt::AlignCenter), Qt::AlignLeft | Qt::AlignVCenter}) {
    label->setAlignment(alignment);
    EXPECT_EQ(label->grab().toImage(), LookAlike(*label, alignment)->grab().toImage());
  }
}

// The main window's headers are centred: a long group name keeps its start.
TEST(PlainLabel, AGroupHeaderShowsTheStartOfALongName) {
  test::FakePlatform platform;
  test::TempFolder data;
  State state{platform};
  state.DataFolder = data.path();
  MainWindow mainWindow(state, " Korrimo");
  for (const char* name : {"Pal1Head", "Pal2Head", "Pal3Head"}) {
    SCOPED_TRACE(name);
    auto* head = mainWindow.findChild<QLabel*>(name);
    ASSERT_NE(head, nullptr);
    head->setText(kLongName);
    ASSERT_GT(QFontMetrics(head->font()).horizontalAdvance(kLongName), head->width());
    EXPECT_TRUE(ShowsItsStart(*head));
  }
}

}  // namespace
}  // namespace korrimo
