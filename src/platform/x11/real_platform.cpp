#include "platform/x11/real_platform.h"

#include "platform/executable_folder.h"
#include "platform/program_module.h"
#include "platform/serial/serial_devices.h"
#include "platform/x11/account.h"
#include "platform/x11/function_key.h"
#include "platform/x11/instance_claim.h"
#include "platform/x11/own_windows.h"
#include "platform/x11/screen.h"
#include "platform/x11/show_request.h"
#include "platform/x11/synthetic_key.h"
#include "platform/x11/tick_count.h"
#include "platform/x11/tray_icon.h"
#include "platform/x11/user_folders.h"
#include "platform/x11/window_manager.h"
#include "platform/x11/window_search.h"
#include "platform/x11/window_title.h"
#include "platform/x11/x_connection.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace korrimo {

namespace {

void ReportMissing(const ProgramModule& module, const char* feature) {
  std::fputs(("korrimo: " + QString(feature) + " needs the module " + module.Problem() + '\n')
                 .toLocal8Bit()
                 .constData(),
             stderr);
}

}  // namespace

struct RealPlatform::Parts {
  x11::XConnection x;
  x11::ShowRequests showRequests{x};
  x11::FunctionKeyWatch functionKey{x};
  x11::TrayIcon tray;
  // Before what they make, which goes first.
  ProgramModule printModule{ExecutableFolder(), kPrintModule};
  ProgramModule serialModule{ExecutableFolder(), kSerialModule};
  ProgramModule soundModule{ExecutableFolder(), kSoundModule};
  // Made at the first alert; kept so that later alerts do not reconnect.
  std::unique_ptr<AlertPlayer> alert;
  bool alertTried = false;
};

RealPlatform::RealPlatform() : parts_(std::make_unique<Parts>()) {}
RealPlatform::~RealPlatform() = default;

QString RealPlatform::ProgramFolder() { return ExecutableFolder(); }
bool RealPlatform::IsSuperUser() { return korrimo::IsSuperUser(); }
QStringList RealPlatform::GroupNames() { return HeldGroupNames(); }
QString RealPlatform::UserDataFolder() { return UserDataHome(); }
QString RealPlatform::UserName() { return LoginName(); }

// The program was written for the behaviour of Windows XP, which is what
// this layer provides.
VersionInfo RealPlatform::WindowsVersion() { return {5, 1, 2600, 2, {}}; }

QSize RealPlatform::ScreenSizeTwips() { return korrimo::ScreenSizeTwips(); }
double RealPlatform::TwipsPerPixelX() { return korrimo::TwipsPerPixelX(); }
double RealPlatform::TwipsPerPixelY() { return korrimo::TwipsPerPixelY(); }
QPoint RealPlatform::CursorPosPixels() { return QCursor::pos(); }
void RealPlatform::SetCursorPosPixels(QPoint p) { QCursor::setPos(p); }

void RealPlatform::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
  const QMessageBox::Icon boxIcon = icon == MessageIcon::Critical  ? QMessageBox::Critical
                                    : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
  QMessageBox box(boxIcon, title, text, QMessageBox::Ok);
  // Messages carry file names and the like: never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void RealPlatform::EndProgram() { EndWith(EXIT_SUCCESS); }
void RealPlatform::EndProgramOnError() { EndWith(EXIT_FAILURE); }

// Ends at once: std::exit would run the destructors of Qt's global objects
// while the application and its windows are still alive on main's stack.
// The program keeps no file open between events, and the X server drops
// this program's windows and key grab when the connection closes.
void RealPlatform::EndWith(int status) {
  parts_->tray.Remove();
  if (parts_->x.valid()) parts_->x.Flush();
  std::fflush(nullptr);
  _exit(status);
}

void RealPlatform::ProcessEvents() { QCoreApplication::processEvents(); }
std::uint32_t RealPlatform::TickCount() { return MillisecondsSinceBoot(); }

WindowId RealPlatform::FindTopLevelWindow(const QString& title) {
  return x11::FindWindowByTitle(parts_->x, title, 0);
}

WindowId RealPlatform::FindOtherTopLevelWindow(const QString& title, WindowId except) {
  return x11::FindWindowByTitle(parts_->x, title, xcb_window_t(except));
}

void RealPlatform::ShowNormalInFront(WindowId window) {
  parts_->showRequests.ShowNormalInFront(xcb_window_t(window));
}

WindowId RealPlatform::ForegroundWindow() { return x11::ActiveWindow(parts_->x); }

// Only asks: the window manager's answer comes later, and the caller looks
// for it without blocking.
void RealPlatform::SetForegroundWindow(WindowId window) {
  if (QWidget* own = x11::OwnTopLevelWidget(xcb_window_t(window))) own->activateWindow();
  x11::RequestActivation(parts_->x, xcb_window_t(window));
}

void RealPlatform::SetTopmost(WindowId window, bool topmost) {
  x11::SetAbove(parts_->x, xcb_window_t(window), topmost);
}

void RealPlatform::SendFunctionKey(int n) { x11::SendFunctionKey(parts_->x, n); }

QMargins RealPlatform::FrameMargins(WindowId window) {
  return x11::FrameExtents(parts_->x, xcb_window_t(window));
}

void RealPlatform::ClearWindowTitle(WindowId window) {
  x11::ClearTitle(parts_->x, xcb_window_t(window));
}

// One copy per user on a display: the others find it by its caption.
bool RealPlatform::ClaimInstance() {
  if (!parts_->x.valid()) return true;
  return x11::ClaimSelection(parts_->x.get(), parts_->x.root(), "KORRIMO_" + LoginName().toUtf8());
}

void RealPlatform::WatchFunctionKey(int keyCode) { parts_->functionKey.Watch(keyCode); }

void RealPlatform::SetFunctionKeyHandler(std::function<void(bool)> handler) {
  parts_->functionKey.SetHandler(std::move(handler));
}

void RealPlatform::ShowTrayIcon(const QString& tip) { parts_->tray.Show(tip); }
void RealPlatform::RemoveTrayIcon() { parts_->tray.Remove(); }

void RealPlatform::SetTrayHandler(std::function<void(TrayClick)> handler) {
  parts_->tray.SetHandler(std::move(handler));
}

QString RealPlatform::SerialDeviceName(int comNumber) { return ComDeviceName(comNumber); }

std::unique_ptr<SerialLine> RealPlatform::OpenSerial(int comNumber, const QString& settings) {
  const QString device = ComDeviceName(comNumber);
  if (device.isEmpty()) return nullptr;
  std::unique_ptr<SerialLine> line;
  if (auto* open = parts_->serialModule.Get<OpenSerialDeviceEntry>())
    open(device, settings, line);
  else
    ReportMissing(parts_->serialModule, "dialing");
  return line;
}

// Without its module the alert is still heard: the X bell.
void RealPlatform::PlayAlertSound() {
  if (!std::exchange(parts_->alertTried, true)) {
    if (auto* make = parts_->soundModule.Get<AlertPlayerEntry>())
      make(parts_->alert);
    else
      ReportMissing(parts_->soundModule, "the alert sound");
  }
  if (parts_->alert)
    parts_->alert->Play();
  else
    QApplication::beep();
}

bool RealPlatform::StartDetached(const QString& program) {
  return QProcess::startDetached(program, {});
}

PrinterLookup RealPlatform::DefaultPrinter() {
  PrinterLookup found;
  if (auto* find = parts_->printModule.Get<DefaultPrinterEntry>())
    find(found);
  else
    found.trouble = {PrintTrouble::Kind::Missing, parts_->printModule.Problem(), {}};
  return found;
}

}  // namespace korrimo
