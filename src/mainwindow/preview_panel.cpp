/*
 * A fixed panel in the controls frame shows one contact's name, number, address and notes in four
 * boxed labels. The Dial and Email buttons are parented to the main window, so they can lie over a
 * column's name. They stay hidden until PlaceButtons shows them, and Clear hides them again. Dial
 * and Mail only emit signals with the shown number or address; the window does the dialing and
 * mailing.
 */
#include "mainwindow/preview_panel.h"

#include "dialing/number_filter.h"
#include "store/records.h"
#include "ui/colour.h"
#include "ui/small_fonts.h"
#include "ui/twips_layout.h"

#include <QLabel>
#include <QPushButton>

namespace korrimo {

PreviewPanel::PreviewPanel(QWidget* parent, QWidget* window, const Twips& twips) : QFrame(parent) {
  setObjectName("Cframe");
  // The panel's place is fixed in twips inside its parent, converted to pixels once here.
  setGeometry(twips.Rect(72, 2916, 3504, 2460));
  const TwipsLayout layout(twips);
  name_ = layout.BoxLabel(this, "CName", QRect(72, 36, 3288, 240));
  phone_ = layout.BoxLabel(this, "CPhone", QRect(72, 288, 3288, 240));
  email_ = layout.BoxLabel(this, "CEmail", QRect(72, 540, 3288, 240));
  note_ = layout.BoxLabel(this, "CNote", QRect(72, 864, 3288, 1524));
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QLabel* label : {name_, phone_, email_, note_}) SetLabelColours(label, kWhite);
  // Both buttons start at the window's origin and hidden; PlaceButtons moves them beside a name.
  dialButton_ = layout.Button(window, "DialButton", "Dial", QRect(0, 0, 612, 240));
  emailButton_ = layout.Button(window, "EmailButton", "Email", QRect(0, 0, 612, 240));
  dialButton_->hide();
  emailButton_->hide();
}

// Only text changes here: the buttons keep their places and visibility until PlaceButtons or
// Clear.
void PreviewPanel::Show(const QString& name, const TagParts& parts, const QString& notes) {
  name_->setText(name);
  phone_->setText(parts.number);
  email_->setText(parts.email);
  note_->setText(notes);
}

void PreviewPanel::Clear() {
  name_->clear();
  phone_->clear();
  email_->clear();
  emailButton_->hide();
  dialButton_->hide();
}

// `left` starts one button width inside the name's right edge. With x = 100, width 300 and
// 40-pixel buttons, Email goes to 360 and Dial to 320. With no address, Dial takes 360.
void PreviewPanel::PlaceButtons(QRect name) {
  const int top = name.top();
  int left = name.x() + name.width() - emailButton_->width();
  if (!email_->text().isEmpty()) {
    emailButton_->move(left, top);
    emailButton_->show();
    emailButton_->raise();
    left -= emailButton_->width();
  }
  // With no number, Dial stays as it was, hidden if Clear ran before.
  if (phone_->text().isEmpty()) return;
  dialButton_->move(left, top);
  dialButton_->show();
  dialButton_->raise();
}

QString PreviewPanel::Name() const { return name_->text(); }
QString PreviewPanel::Number() const { return phone_->text(); }
QString PreviewPanel::Email() const { return email_->text(); }

bool PreviewPanel::IsButton(const QObject* control) const {
  return control == dialButton_ || control == emailButton_;
}

QList<QWidget*> PreviewPanel::Fields() { return {this, name_, phone_, email_, note_}; }

void PreviewPanel::Dial() {
  // With a direct connection, receivers run inside the emit, so the busy pointer shows during
  // their work and is removed afterwards.
  dialButton_->setCursor(Qt::WaitCursor);
  emit DialRequested(CleanNumber(phone_->text()));
  dialButton_->unsetCursor();
}

void PreviewPanel::Mail() { emit MailRequested(email_->text()); }

void PreviewPanel::RestoreDefaultCursor() { dialButton_->unsetCursor(); }

// The name, number and address labels grow by 15 twips and the notes shrink by 20. Only the
// buttons take the small font.
void PreviewPanel::ApplySmallFontLayout(const Twips& twips) {
  auto grow = [](QWidget* w, int dy) { w->resize(w->width(), w->height() + dy); };
  for (QWidget* label : {name_, phone_, email_}) grow(label, twips.Y(15));
  grow(note_, -twips.Y(20));
  const QFont small = SmallFont();
  dialButton_->setFont(small);
  emailButton_->setFont(small);
}

}  // namespace korrimo
