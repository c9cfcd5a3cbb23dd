/*
 * Provides a scriptable Platform for tests: each override returns a public field that the test
 * sets beforehand, or appends to a public record that the test reads afterwards. Ending the
 * program throws ProgramEnded instead of leaving, so a test can catch it and then check endCount
 * and endedOnError. The foreground window is modelled as a grant or refusal, with an optional
 * delay counted in calls to ForegroundWindow. There is no default printer unless hasPrinter is
 * set, and every lookup hands out a new FakePrinter that writes into the shared printed record.
 */
#pragma once

#include "platform/platform.h"
#include "support/fake_printer.h"
#include "support/printers.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <stdexcept>

namespace korrimo::test {

// Thrown by FakePlatform::EndProgram so a test can see the program end.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("program ended") {}
};

struct ShownMessage {
  QString title;
  QString text;
  MessageIcon icon;
};

// The system as a test wants it. Every field is the answer the fake gives or
// a record of what was asked.
class FakePlatform : public Platform {
 public:
  QString programFolder = "/opt/korrimo/";
  bool superUser = false;
  QStringList groupNames{"ann"};
  QString userDataFolder = "<bad>";
  QString userName = "ann";
  VersionInfo version{5, 1, 2600, 2, {}};
  QSize screenTwips{19200, 14400};
  double twipsPerPixel = 15;
  QPoint cursor;
  std::uint32_t ticks = 0;

  std::vector<ShownMessage> messages;
  int endCount = 0;
  bool endedOnError = false;
  int processEventsCount = 0;

  QMap<QString, WindowId> windowsByTitle;
  std::vector<WindowId> shownInFront;
  WindowId foreground = 0;
  // What the foreground becomes when the program asks for a window to be in
  // front; 0 means the request is granted.
  WindowId refuseForegroundWith = 0;
  std::vector<std::pair<WindowId, bool>> topmostCalls;
  std::vector<int> sentFunctionKeys;
  // How many looks at the foreground pass before a granted request shows.
  int foregroundDelay = 0;
  WindowId pendingForeground = 0;  // granted, not showing yet
  // Looks still to pass before pendingForeground shows; ForegroundWindow counts it down.
  int pendingLooks = 0;
  QMargins frameMargins;
  std::vector<WindowId> untitledWindows;
  bool claimGranted = true;

  int watchedKey = -1;
  std::function<void(bool)> keyHandler;
  bool trayShown = false;
  QString trayTip;
  std::function<void(TrayClick)> trayHandler;

  QMap<int, QString> serialDevices;
  std::vector<int> openedPorts;
  int alertCount = 0;
  QStringList started;
  bool startSucceeds = true;

  QString ProgramFolder() override { return programFolder; }
  bool IsSuperUser() override { return superUser; }
  QStringList GroupNames() override { return groupNames; }
  QString UserDataFolder() override { return userDataFolder; }
  QString UserName() override { return userName; }
  VersionInfo WindowsVersion() override { return version; }
  QSize ScreenSizeTwips() override { return screenTwips; }
  // Both axes read the one twipsPerPixel, so a test cannot give X and Y different scales.
  double TwipsPerPixelX() override { return twipsPerPixel; }
  double TwipsPerPixelY() override { return twipsPerPixel; }
  QPoint CursorPosPixels() override { return cursor; }
  void SetCursorPosPixels(QPoint p) override { cursor = p; }
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override {
    messages.push_back({title, text, icon});
  }
  // The count goes up before the throw, so a test that catches ProgramEnded sees how many times an
  // end was asked for.
  [[noreturn]] void EndProgram() override {
    ++endCount;
    throw ProgramEnded();
  }
  [[noreturn]] void EndProgramOnError() override {
    ++endCount;
    endedOnError = true;
    throw ProgramEnded();
  }
  void ProcessEvents() override { ++processEventsCount; }
  std::uint32_t TickCount() override { return ticks; }
  WindowId FindTopLevelWindow(const QString& title) override {
    // An unknown title gives 0, which the fake uses for no window.
    return windowsByTitle.value(title, 0);
  }
  WindowId FindOtherTopLevelWindow(const QString& title, WindowId except) override {
    const WindowId found = windowsByTitle.value(title, 0);
    // When the only window with that title is the excepted one, the answer is 0.
    return found == except ? 0 : found;
  }
  void ShowNormalInFront(WindowId window) override { shownInFront.push_back(window); }
  WindowId ForegroundWindow() override {
    // The check compares the value before the decrement, so with foregroundDelay 2 the calls see
    // 2, then 1, then 0, and the granted window shows on the third look.
    if (pendingForeground != 0 && pendingLooks-- <= 0) {
      foreground = pendingForeground;
      pendingForeground = 0;
    }
    return foreground;
  }
  void SetForegroundWindow(WindowId window) override {
    // A refusal puts refuseForegroundWith in place of the requested window. While a delayed grant
    // is pending, further requests are dropped, so the first one wins.
    const WindowId granted = refuseForegroundWith != 0 ? refuseForegroundWith : window;
    if (foregroundDelay == 0) {
      foreground = granted;
    } else if (pendingForeground == 0) {
      pendingForeground = granted;
      pendingLooks = foregroundDelay;
    }
  }
  void SetTopmost(WindowId window, bool topmost) override {
    topmostCalls.emplace_back(window, topmost);
  }
  void SendFunctionKey(int n) override { sentFunctionKeys.push_back(n); }
  QMargins FrameMargins(WindowId) override { return frameMargins; }
  void ClearWindowTitle(WindowId window) override { untitledWindows.push_back(window); }
  bool ClaimInstance() override { return claimGranted; }
  void WatchFunctionKey(int keyCode) override { watchedKey = keyCode; }
  void SetFunctionKeyHandler(std::function<void(bool)> handler) override {
    keyHandler = std::move(handler);
  }
  void ShowTrayIcon(const QString& tip) override {
    trayShown = true;
    trayTip = tip;
  }
  void RemoveTrayIcon() override { trayShown = false; }
  void SetTrayHandler(std::function<void(TrayClick)> handler) override {
    trayHandler = std::move(handler);
  }
  QString SerialDeviceName(int comNumber) override { return serialDevices.value(comNumber); }
  // How a COM number opens; tests that dial hand in a modem simulator here.
  std::function<std::unique_ptr<SerialLine>(int, const QString&)> openSerial;
  std::unique_ptr<SerialLine> OpenSerial(int comNumber, const QString& settings) override {
    // Every attempt is recorded, even when openSerial is unset and the answer is nullptr.
    openedPorts.push_back(comNumber);
    return openSerial ? openSerial(comNumber, settings) : nullptr;
  }
  void PlayAlertSound() override { ++alertCount; }
  bool StartDetached(const QString& program) override {
    started.push_back(program);
    return startSucceeds;
  }

  // ---- the default printer: none unless a test installs one
  bool hasPrinter = false;
  FakePaper paper;
  PrintRecord printed;
  // What looking for the default printer runs into instead.
  std::optional<PrintTrouble> printerTrouble;
  PrinterLookup DefaultPrinter() override {
    // printerTrouble wins over hasPrinter. Each printer copies paper as it is at lookup but writes
    // into the one printed record.
    if (printerTrouble) return {nullptr, printerTrouble};
    if (!hasPrinter) return {};
    return {std::make_unique<FakePrinter>(paper, printed), std::nullopt};
  }
};

}  // namespace korrimo::test
