#pragma once

#include "store/state.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace korrimo {

// The dialog that replaces one number or one e-mail address everywhere in
// the active data set. It stays open for more changes and is closed by its
// close box only. After each change `loadColumns` reloads the main window.
class GlobalChangeDialog : public QDialog {
 public:
  GlobalChangeDialog(State& state, std::function<void()> loadColumns, QWidget* parent = nullptr);

  // The two changes, as their buttons run them.
  void ChangeNumber();
  void ChangeAddress();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void Place();
  void Changed(std::optional<int> count);
  QLineEdit* BoxAfterKey(const QObject* box, int key) const;

  State& state_;
  std::function<void()> loadColumns_;
  QLineEdit* oldNumber_ = nullptr;
  QLineEdit* newNumber_ = nullptr;
  QLineEdit* oldAddress_ = nullptr;
  QLineEdit* newAddress_ = nullptr;
  QPushButton* changeNumberBtn_ = nullptr;
  QPushButton* changeAddressBtn_ = nullptr;
  QWidget* holdfocus_ = nullptr;
};

}  // namespace korrimo
