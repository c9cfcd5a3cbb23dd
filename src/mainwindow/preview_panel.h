#pragma once

#include "store/slot_tag.h"
#include "ui/twips.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;

namespace korrimo {

// The preview of the contact under the pointer: its name, number, e-mail
// address and the start of its notes, and the small Dial and Email buttons
// laid over the right end of its name.
class PreviewPanel : public QFrame {
  Q_OBJECT
 public:
  // The fields stand in `parent`, the buttons in `window` over the columns.
  PreviewPanel(QWidget* parent, QWidget* window, const Twips& twips);

  void Show(const QString& name, const TagParts& parts, const QString& notes);
  // Empties the name, number and address and hides the buttons; the notes stay.
  void Clear();
  // Lays the buttons at the top of `name` (pixels, in the window), over its
  // right end: Email rightmost when there is an address, Dial left of it
  // when there is a number.
  void PlaceButtons(QRect name);
  QString Name() const;
  QString Number() const;
  QString Email() const;

  bool IsButton(const QObject* control) const;
  QPushButton* DialButton() const { return dialButton_; }
  QPushButton* EmailButton() const { return emailButton_; }
  // The controls that quick help describes as the preview.
  QList<QWidget*> Fields();

  // Dials the shown number, reduced to what a modem dials, with the busy
  // pointer on the Dial button meanwhile; mails the shown address.
  void Dial();
  void Mail();
  void RestoreDefaultCursor();
  // The denser layout for 96-dpi screens.
  void ApplySmallFontLayout(const Twips& twips);

 signals:
  void DialRequested(const QString& number);
  void MailRequested(const QString& address);

 private:
  QLabel* name_ = nullptr;
  QLabel* phone_ = nullptr;
  QLabel* email_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* dialButton_ = nullptr;
  QPushButton* emailButton_ = nullptr;
};

}  // namespace korrimo
