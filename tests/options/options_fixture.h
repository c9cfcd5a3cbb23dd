#pragma once

#include "store/state.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace korrimo::test {

// The program's state on the fake platform, with its private and common
// data folders in temporary folders.
class OptionsFixture : public ::testing::Test {
 protected:
  OptionsFixture() {
    state.folders.PrivateDataFolder = privateDir.path();
    state.folders.CommonDataFolder = commonDir.path();
    state.folders.ProgramFolder = programDir.path();
    state.folders.UserName = "ann";
    state.DataFolder = privateDir.path();
    state.settings.DataLocation = 0;
    state.settings.HotKeyChoice = 5;
    state.settings.EdgeLeft = 1;
  }

  TempFolder privateDir;
  TempFolder commonDir;
  TempFolder programDir;
  FakePlatform platform;
  State state{platform};
};

// The pointer passing over `control`, with `modifiers` held.
inline void MoveOver(QWidget* control, Qt::KeyboardModifiers modifiers = {}) {
  const QPointF at(2, 2);
  QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   modifiers);
  QApplication::sendEvent(control, &move);
}

}  // namespace korrimo::test
