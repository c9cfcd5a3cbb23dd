/*
 * Shared fixture for the contact editor's widget tests. A Bench points State at two temporary
 * folders, makes the middle of ColumnGroups show group 7 and aims the edit at slot 5. It then
 * records each call the editor makes through its four links. Open holds the fake clock at openedAt
 * while the editor is built and shown, then moves it a minute on, so later clicks read as coming
 * well after the opening. Find and the small helpers look controls up by object name and throw
 * when one is absent, so a renamed control fails the test with its name.
 */
#pragma once

#include "contacteditor/contact_editor.h"

#include "store/group_files.h"
#include "store/palette.h"
#include "store/settings.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "ui/colour.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace korrimo::test {

// The contact editor on a temporary data folder, shared by its tests.

constexpr Column kColumn(2);
constexpr int kGroup = 7;  // shown in column 2
constexpr int kSlot = 5;
// Notes file name built from kGroup and kSlot; keep it in step if either changes.
inline const QString kNotesFile = "Group7.5";
inline const QChar kNul(0);

// Joins number and email with a NUL character so one tag carries both; PrintTo shows the NUL as
// <NUL> in failure output.
inline QString Tag(const QString& number, const QString& email) { return number + kNul + email; }

// One call of the slot-update link, kept whole so a test can compare the full sequence of calls
// with ==.
struct SlotUpdate {
  Column column;
  int slot;
  QString caption;
  std::int32_t colour;
  QString tag;
  bool operator==(const SlotUpdate&) const = default;
};

// gtest calls this to print a SlotUpdate in a failure. The tag is copied first because
// QString::replace edits in place and u is const.
inline void PrintTo(const SlotUpdate& u, std::ostream* os) {
  QString tag = u.tag;
  *os << u.column.Number() << '/' << u.slot << " \"" << u.caption.toStdString() << "\" " << std::hex
      << u.colour << " \"" << tag.replace(kNul, "<NUL>").toStdString() << '"';
}

// A data folder with the group file as the main window leaves it, and links
// that record what the editor asks of the main window.
class Bench {
 public:
  Bench() {
    state.DataFolder = data.path();
    state.folders.PrivateDataFolder = privateFolder.path();
    state.ColumnGroups = {3, kGroup, 9};
    state.EditTarget = ListSlot::InColumn(kColumn, kSlot);
    // Reading the group first checks that the fixture folder holds a readable group file for
    // kGroup before any editor opens.
    EXPECT_TRUE(ReadGroup(data.path(), kGroup));
  }

  // The callbacks go in the order dial, mail, clear highlight, update slot. The clear also resets
  // state.highlight, so a test can see that it happened.
  EditorLinks Links() {
    return {
        [this](const QString& n) { dialled << n; }, [this](const QString& a) { mailed << a; },
        [this] {
          ++clears;
          state.highlight = {};
        },
        [this](Column c, int s, const QString& caption, std::int32_t colour, const QString& tag) {
          updates.push_back({c, s, caption, colour, tag});
        }};
  }

  // Opens the editor at tick `openedAt`; clicks come well after that
  // unless a test sets the ticks back.
  std::unique_ptr<ContactEditor> Open(const QString& name = {}, const QString& number = {},
                                      const QString& email = {}) {
    platform.ticks = openedAt;
    auto editor = std::make_unique<ContactEditor>(state, name, number, email, Links());
    editor->show();
    // Throwing stops a test whose editor never became active, instead of letting its key and mouse
    // events go nowhere.
    if (!QTest::qWaitForWindowActive(editor.get())) throw std::runtime_error("editor not active");
    platform.ticks = openedAt + 60000;
    return editor;
  }

  // Reads back what is stored for kGroup and kSlot; the tests call it after closing the editor.
  ContactRecord Stored() { return *ReadContact(data.path(), kGroup, kSlot); }

  static constexpr std::uint32_t openedAt = 5000;
  test::FakePlatform platform;
  test::TempFolder data;
  test::TempFolder privateFolder;
  // Declared after platform, which it takes by reference, so platform is constructed first.
  State state{platform};
  QStringList dialled;
  QStringList mailed;
  int clears = 0;
  std::vector<SlotUpdate> updates;
};

// W defaults to QWidget, so Find(editor, name) works for any control and callers name a type only
// when they need its members.
template <class W = QWidget>
W* Find(const QWidget& editor, const QString& name) {
  auto* widget = editor.findChild<W*>(name);
  if (widget == nullptr) throw std::runtime_error("no control " + name.toStdString());
  return widget;
}

inline QLineEdit* Box(const QWidget& editor, const char* name) {
  return Find<QLineEdit>(editor, name);
}
inline QPlainTextEdit* Notes(const QWidget& editor, int i) {
  return Find<QPlainTextEdit>(editor, QStringLiteral("Text1(%1)").arg(i));
}
inline QPushButton* Option(const QWidget& editor, int i) {
  return Find<QPushButton>(editor, QStringLiteral("ColorOption(%1)").arg(i));
}
inline std::int32_t BackColour(const QWidget* w) {
  return ToBgr(w->palette().color(QPalette::Window));
}
inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

}  // namespace korrimo::test
