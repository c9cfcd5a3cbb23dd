#pragma once

#include "platform/printer.h"
#include "platform/system.h"

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace korrimo {

// An X11 window id (or a fake one in tests); 0 means "no window".
using WindowId = std::uint64_t;

// A click on the tray icon, by the button that was released.
enum class TrayClick { Left, Right };
// The tray icon's tip.
inline constexpr char kTrayTip[] = "Dialer";

// The key code of F<n>, n = 2..12 (113..123), and back.
constexpr int FunctionKeyCode(int n) { return n + 111; }
constexpr int FunctionKeyNumber(int keyCode) { return keyCode - 111; }

// What the version probe receives from the system: the fields of the
// 148-byte version record that the program reads back.
struct VersionInfo {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t build = 0;
  std::int32_t platformId = 0;
  QByteArray servicePack;  // at most 128 bytes
};

// One open serial port. Closing happens when the object is destroyed.
class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // False when the port failed (unplugged, write error).
  virtual bool Write(const QByteArray& bytes) = 0;
  // Forget everything received so far.
  virtual void DiscardInput() = 0;
  // Returns and removes what has been received, waiting at most waitMs for
  // the first byte when nothing is buffered yet.
  virtual QByteArray ReadAvailable(int waitMs) = 0;
};

// Everything the program needs from outside itself: the system (system.h)
// and the desktop. The real implementation talks to Qt and X11; tests use a
// fake that records what was asked.
class Platform : public System {
 public:
  // What the version probe is told.
  virtual VersionInfo WindowsVersion() = 0;

  // ---- screen and pointer
  virtual QSize ScreenSizeTwips() = 0;
  // Twips per pixel horizontally and vertically (15 at 96 dpi).
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
  virtual QPoint CursorPosPixels() = 0;
  virtual void SetCursorPosPixels(QPoint p) = 0;

  // ---- events and time
  // Lets pending window events run (the waits of dialing and mailing).
  virtual void ProcessEvents() = 0;
  // Milliseconds since some fixed point; may wrap.
  virtual std::uint32_t TickCount() = 0;

  // ---- other windows
  // A top-level window of any program whose title is exactly `title`.
  virtual WindowId FindTopLevelWindow(const QString& title) = 0;
  // The same, passing over `except` (a copy looking for a duplicate of itself).
  virtual WindowId FindOtherTopLevelWindow(const QString& title, WindowId except) = 0;
  // Shows a window, possibly another program's, in its normal state and
  // makes it the foreground window.
  virtual void ShowNormalInFront(WindowId window) = 0;
  virtual WindowId ForegroundWindow() = 0;
  virtual void SetForegroundWindow(WindowId window) = 0;
  virtual void SetTopmost(WindowId window, bool topmost) = 0;
  // A synthetic press and release of F<n> (n = 2..12) to the focused window.
  virtual void SendFunctionKey(int n) = 0;
  // The window manager's frame around a top-level window of this program
  // (border widths in pixels); zeros when it draws none.
  virtual QMargins FrameMargins(WindowId window) = 0;
  // Leaves a top-level window of this program with an empty title bar: the
  // toolkit would show the program's name in place of an empty title. Call
  // it once the window exists, before it is shown.
  virtual void ClearWindowTitle(WindowId window) = 0;

  // ---- single instance
  // Decides at once, for every copy of this user's program on this display,
  // which one runs: true for exactly one of any number of copies asking at
  // the same moment, and for no copy while that one lives. True as well when
  // there is nothing to decide by (no display).
  virtual bool ClaimInstance() = 0;

  // ---- the activation key: 0 stops watching; 113..123 watch F2..F12
  // system-wide and swallow it. `handler` gets true on press, false on release.
  virtual void WatchFunctionKey(int keyCode) = 0;
  virtual void SetFunctionKeyHandler(std::function<void(bool pressed)> handler) = 0;

  // ---- the tray icon; `handler` receives its left and right clicks
  virtual void ShowTrayIcon(const QString& tip) = 0;
  virtual void RemoveTrayIcon() = 0;
  virtual void SetTrayHandler(std::function<void(TrayClick click)> handler) = 0;

  // ---- dialing, sound, launching
  // COM1..COM16 -> a device path, or "" when that number has no device.
  virtual QString SerialDeviceName(int comNumber) = 0;
  // Opens COM<n> with settings such as "9600,N,8,1"; null when it cannot be opened.
  virtual std::unique_ptr<SerialLine> OpenSerial(int comNumber, const QString& settings) = 0;
  // The desktop's information sound, asynchronous, silent on any failure.
  virtual void PlayAlertSound() = 0;
  // Starts a program without arguments and without waiting; false on failure.
  virtual bool StartDetached(const QString& program) = 0;

  // ---- printing: a job on the desktop's default printer; neither printer
  // nor trouble when none is set up. Waits a few seconds at most.
  virtual PrinterLookup DefaultPrinter() = 0;
};

}  // namespace korrimo
