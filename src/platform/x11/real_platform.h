#pragma once

#include "platform/platform.h"

#include <memory>

namespace korrimo {

// The system as it really is: Qt for what it offers, the X server (through
// Qt's own connection) for the rest. Create it after the QApplication and
// destroy it before. Off X11 (offscreen, Wayland without XWayland) the
// window, key and pointer-warping parts do nothing and find nothing.
class RealPlatform : public Platform {
 public:
  RealPlatform();
  ~RealPlatform() override;
  RealPlatform(const RealPlatform&) = delete;
  RealPlatform& operator=(const RealPlatform&) = delete;

  QString ProgramFolder() override;
  bool IsSuperUser() override;
  QStringList GroupNames() override;
  QString UserDataFolder() override;
  QString UserName() override;
  VersionInfo WindowsVersion() override;

  QSize ScreenSizeTwips() override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;
  QPoint CursorPosPixels() override;
  void SetCursorPosPixels(QPoint p) override;

  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void EndProgramOnError() override;
  void ProcessEvents() override;
  std::uint32_t TickCount() override;

  WindowId FindTopLevelWindow(const QString& title) override;
  WindowId FindOtherTopLevelWindow(const QString& title, WindowId except) override;
  void ShowNormalInFront(WindowId window) override;
  WindowId ForegroundWindow() override;
  void SetForegroundWindow(WindowId window) override;
  void SetTopmost(WindowId window, bool topmost) override;
  void SendFunctionKey(int n) override;
  QMargins FrameMargins(WindowId window) override;
  void ClearWindowTitle(WindowId window) override;
  bool ClaimInstance() override;

  void WatchFunctionKey(int keyCode) override;
  void SetFunctionKeyHandler(std::function<void(bool pressed)> handler) override;

  void ShowTrayIcon(const QString& tip) override;
  void RemoveTrayIcon() override;
  void SetTrayHandler(std::function<void(TrayClick click)> handler) override;

  QString SerialDeviceName(int comNumber) override;
  std::unique_ptr<SerialLine> OpenSerial(int comNumber, const QString& settings) override;
  void PlayAlertSound() override;
  bool StartDetached(const QString& program) override;

  PrinterLookup DefaultPrinter() override;

 private:
  [[noreturn]] void EndWith(int status);

  // Keeps the X11 headers out of the program's own files.
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace korrimo
