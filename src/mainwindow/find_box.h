#pragma once

#include "store/state.h"
#include "ui/twips.h"

#include <QFrame>

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace korrimo {

// The main window's find box over the trash area: the text to find and its
// Cancel button. It opens and closes the search in state.find (find_rules.h)
// and asks its window for each search step; the window shows the hits.
class FindBox : public QFrame {
  Q_OBJECT
 public:
  // `holdfocus` takes the focus from the box's buttons, as the window's do.
  FindBox(State& state, QWidget* parent, const Twips& twips, QWidget* holdfocus);

  // Opens the box with an empty text, or selects the text of an open one.
  void Open();
  // Closes the box and gives column 3 its group back.
  void Cancel();
  // Closes the box, leaving column 3 as it is (a drag begins).
  void HideFinds();
  // After "Search complete !": the text selected, the next search from column 1.
  void Restart();
  // A key released in the window or the text box: the space bar opens a
  // closed box, Escape cancels an open one, Enter searches on. True when
  // the key was the box's.
  bool TakeKey(const QKeyEvent& event);

 signals:
  // Enter: one search step for `text`.
  void NextRequested(const QString& text);
  // The box was cancelled and the search given up.
  void Cancelled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();

  State& state_;
  QWidget* holdfocus_;
  const Twips twips_;
  QLineEdit* text_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace korrimo
