#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidgetList>

#include <memory>

namespace korrimo {

// End-to-end tests click controls by name, not by place. With the variable
// below naming a folder, the program keeps in it a file named after its
// process id that lists each visible top-level window and each visible named
// control in it, with its rectangle on the screen in pixels:
//
//   window <window id> <x> <y> <width> <height> <window's object name>
//   control <window id> <x> <y> <width> <height> <control's object name>
//
// A control's rectangle is the part of it that its window shows. The file is
// replaced whole whenever a widget is shown, hidden, moved, resized or gains
// or loses children. It stays when the program ends (which may be at once,
// without unwinding); readers pass over the files of ended processes.
// Without the variable nothing is watched.
inline constexpr char kControlMapVariable[] = "KORRIMO_CONTROL_MAP";

class ControlMap final : public QObject {
 public:
  // The map of this process in `folder`; it watches every widget at once.
  explicit ControlMap(const QString& folder);

  // A map where the variable asks for one, else none.
  static std::unique_ptr<ControlMap> FromEnvironment();

  QString path() const { return path_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Write();

  QString path_;
  QTimer pending_;
};

// The map's text for these windows, as the file holds it.
QString ControlMapText(const QWidgetList& windows);

}  // namespace korrimo
