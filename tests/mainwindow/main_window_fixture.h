#pragma once

#include "mainwindow/main_window.h"
#include "mainwindow/residency.h"
#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace korrimo::test {

// A main window, with the residency that owns it, on the fake platform over
// an empty data folder.
class MainWindowFixture : public ::testing::Test {
 protected:
  MainWindowFixture() {
    state.folders.PrivateDataFolder = dir.path();
    state.DataFolder = dir.path();
    state.settings.DataLocation = 0;
    state.settings.HotKeyChoice = 5;
  }
  // Builds the window; tests set the platform's scale and the files first.
  Residency& Resident() {
    if (!resident) {
      resident = std::make_unique<Residency>(state, " Korrimo");
      resident->Window().LoadColumns();
    }
    return *resident;
  }
  MainWindow& Window() { return Resident().Window(); }
  QLabel* Label(const QString& name) { return Window().findChild<QLabel*>(name); }
  QPushButton* Button(const QString& name) { return Window().findChild<QPushButton*>(name); }
  QLabel* Slot(int column, int slot) {
    return Label(QStringLiteral("Pal%1(%2)").arg(column).arg(slot));
  }
  void PutContact(int group, int slot, const ContactEntry& entry) {
    EXPECT_TRUE(ReadGroup(dir.path(), group));
    ContactRecord r;
    r.MainEntry = entry;
    EXPECT_TRUE(WriteContact(dir.path(), group, slot, r));
  }

  TempFolder dir;
  FakePlatform platform;
  State state{platform};
  std::unique_ptr<Residency> resident;
};

}  // namespace korrimo::test
