/*
 * Checks that the control map keeps a file, named by the process id in its folder, listing each
 * shown window and its visible named controls with screen rectangles cut by their parents. The
 * fixture builds one window whose controls exercise cutting, hiding and missing names; Expected
 * gives the sorted lines for the window at a position, and Shows polls the file until it matches,
 * as the map is written after the widgets change.
 */
#include "ui/control_map.h"

#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// The map's lines in order, or none while there is no map.
QStringList MapLines(const QString& path) {
  // Lines are sorted so the comparison ignores the map's writing order; an empty list means a
  // missing or empty file, which only QFile::exists tells apart.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  lines.sort();
  return lines;
}

// One map line: kind, the owning window's native id, then x, y, width, height and object name,
// separated by spaces.
QString Line(const char* kind, const QWidget& window, QRect r, const QString& name) {
  return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
      .arg(kind)
      .arg(window.internalWinId())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .arg(name);
}

class ControlMapTest : public ::testing::Test {
 protected:
  ControlMapTest() {
    window.setObjectName("Window");
    window.setGeometry(100, 80, 300, 200);
    button->setObjectName("Button");
    button->setGeometry(10, 20, 50, 30);
    frame->setObjectName("Frame");
    frame->setGeometry(200, 100, 80, 60);
    inner->setObjectName("Inner");
    inner->setGeometry(40, 50, 100, 20);  // sticks out of its frame
    below->setObjectName("Below");
    below->setGeometry(10, 250, 20, 20);  // below the window's area
    hidden->setObjectName("Hidden");
    hidden->hide();
    // Given a size but no object name, so it must stay out of the map.
    unnamed->setGeometry(0, 0, 30, 30);
  }

  // The map as expected for the window at (x, y).
  QStringList Expected(int x, int y, QRect button = {10, 20, 50, 30}) const {
    // Inner is cut by its frame: the frame at (200, 100) is 80 by 60 and Inner starts 40 and 50
    // in, so 40 by 10 shows at (240, 150). Below lies past the window's 200-pixel height, Hidden
    // is hidden and the last control is nameless, so none of them has a line.
    QStringList lines = {Line("window", window, {x, y, 300, 200}, "Window"),
                         Line("control", window, button.translated(x, y), "Button"),
                         Line("control", window, {x + 200, y + 100, 80, 60}, "Frame"),
                         Line("control", window, {x + 240, y + 150, 40, 10}, "Inner")};
    lines.sort();
    return lines;
  }

  bool Shows(const QStringList& lines) const {
    // qWaitFor runs the event loop while it polls, so the widgets' changes get processed, and
    // gives up after five seconds by default.
    return QTest::qWaitFor([&] { return MapLines(map.path()) == lines; });
  }

  test::TempFolder folder;
  ControlMap map{folder.path()};
  QWidget window;
  QPushButton* button = new QPushButton("OK", &window);
  QFrame* frame = new QFrame(&window);
  QWidget* inner = new QWidget(frame);
  QWidget* below = new QWidget(&window);
  QWidget* hidden = new QWidget(&window);
  QWidget* unnamed = new QWidget(&window);
};

TEST_F(ControlMapTest, ListsTheShownPartOfEachVisibleNamedControlOnTheScreen) {
  EXPECT_EQ(map.path(), folder.file(QString::number(QCoreApplication::applicationPid())));
  window.show();
  ASSERT_TRUE(Shows(Expected(100, 80))) << MapLines(map.path()).join('\n').toStdString();
}

TEST_F(ControlMapTest, FollowsMovesOfWindowsAndControlsAndForgetsHiddenWindows) {
  window.show();
  ASSERT_TRUE(Shows(Expected(100, 80)));
  window.setGeometry(40, 30, 300, 200);
  EXPECT_TRUE(Shows(Expected(40, 30))) << MapLines(map.path()).join('\n').toStdString();
  button->move(280, 190);
  // The button at (280, 190) is cut by the window's 300 by 200 area to 20 by 10.
  EXPECT_TRUE(Shows(Expected(40, 30, {280, 190, 20, 10})))
      << MapLines(map.path()).join('\n').toStdString();
  hidden->show();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return MapLines(map.path()).size() == Expected(40, 30).size() + 1; }));
  window.hide();
  // A hidden window's lines go, but the file stays, now empty.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QFile::exists(map.path()) && MapLines(map.path()).isEmpty(); }));
}

// A dialog is a window of its own: the window it belongs to does not cut it.
TEST_F(ControlMapTest, ListsADialogsControlsUnderTheDialog) {
  window.show();
  QWidget dialog(&window, Qt::Dialog);
  dialog.setObjectName("Dialog");
  dialog.setGeometry(500, 400, 100, 60);
  auto* field = new QWidget(&dialog);
  field->setObjectName("Field");
  field->setGeometry(10, 10, 50, 20);
  dialog.show();
  QStringList lines = Expected(100, 80);
  lines << Line("window", dialog, {500, 400, 100, 60}, "Dialog")
        << Line("control", dialog, {510, 410, 50, 20}, "Field");
  lines.sort();
  EXPECT_TRUE(Shows(lines)) << MapLines(map.path()).join('\n').toStdString();
}

TEST(ControlMap, IsMadeOnlyWhereTheVariableAsks) {
  qunsetenv(kControlMapVariable);
  EXPECT_EQ(ControlMap::FromEnvironment(), nullptr);
  test::TempFolder folder;
  qputenv(kControlMapVariable, folder.path().toLocal8Bit());
  const auto map = ControlMap::FromEnvironment();
  // Unset again at once so later tests start without it; the map already made keeps its folder.
  qunsetenv(kControlMapVariable);
  ASSERT_NE(map, nullptr);
  QWidget window;
  window.setObjectName("Window");
  window.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !MapLines(map->path()).isEmpty(); }));
}

}  // namespace
}  // namespace korrimo
