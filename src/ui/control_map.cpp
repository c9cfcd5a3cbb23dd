#include "ui/control_map.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSaveFile>
#include <QWidget>

namespace korrimo {
namespace {

// What moves a control on the screen, or shows or hides one.
bool ChangesPlaces(QEvent::Type type) {
  switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ParentChange:
      return true;
    default:
      return false;
  }
}

QRect GlobalRect(const QWidget* widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The part of the widget that its parents in its window leave on the screen.
QRect ShownRect(const QWidget* widget) {
  QRect shown = GlobalRect(widget);
  for (const QWidget* inner = widget; !inner->isWindow() && !shown.isEmpty();) {
    inner = inner->parentWidget();
    shown &= GlobalRect(inner);
  }
  return shown;
}

QString Line(const char* kind, const QWidget* window, QRect rect, const QString& name) {
  return QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
      .arg(QLatin1String(kind))
      .arg(window->internalWinId())
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height())
      .arg(name);
}

}  // namespace

QString ControlMapText(const QWidgetList& windows) {
  QString text;
  for (const QWidget* window : windows) {
    if (!window->isWindow() || !window->isVisible()) continue;
    text += Line("window", window, GlobalRect(window), window->objectName());
    for (const QWidget* control : window->findChildren<QWidget*>()) {
      const QRect shown = ShownRect(control);
      if (control->window() == window && control->isVisible() && !shown.isEmpty() &&
          !control->objectName().isEmpty()) {
        text += Line("control", window, shown, control->objectName());
      }
    }
  }
  return text;
}

ControlMap::ControlMap(const QString& folder)
    : path_(QDir(folder).filePath(QString::number(QCoreApplication::applicationPid()))) {
  // One write for all the changes of a turn of the event loop.
  pending_.setSingleShot(true);
  pending_.setInterval(0);
  connect(&pending_, &QTimer::timeout, this, &ControlMap::Write);
  QCoreApplication::instance()->installEventFilter(this);
}

std::unique_ptr<ControlMap> ControlMap::FromEnvironment() {
  if (!qEnvironmentVariableIsSet(kControlMapVariable)) return nullptr;
  return std::make_unique<ControlMap>(qEnvironmentVariable(kControlMapVariable));
}

bool ControlMap::eventFilter(QObject* watched, QEvent* event) {
  if (ChangesPlaces(event->type()) && watched->isWidgetType() && !pending_.isActive())
    pending_.start();
  return false;
}

void ControlMap::Write() {
  // Written aside and renamed into place, so a reader never sees half a map.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(ControlMapText(QApplication::topLevelWidgets()).toUtf8()) < 0 || !file.commit()) {
    qWarning("korrimo: cannot write the control map %s", qPrintable(path_));
  }
}

}  // namespace korrimo
