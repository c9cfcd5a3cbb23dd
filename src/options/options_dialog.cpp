/*
 * Runs the Options dialog once BuildLayout has made its named controls and filled the group and
 * edge tables. Load then fills those controls from the settings. Clicks reach Choose through
 * Chosen or the edge handlers, and each one first moves focus to the hidden holder. The event
 * filter turns mouse moves over registered controls into quick-help lookups by key.
 */
#include "options/options_dialog.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace korrimo {
namespace {

constexpr int kComButtons = 7;

}  // namespace

OptionsDialog::OptionsDialog(State& state, OptionsLinks links, QWidget* parent)
    : QDialog(parent),
      state_(state),
      links_(std::move(links)),
      layout_(Twips(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY())),
      helpTable_(state.folders) {
  // BuildLayout must run first: okBtn_ is null until it runs, and Load finds controls by the names
  // it gives them.
  BuildLayout();
  connect(okBtn_, &QPushButton::clicked, this, [this] {
    Holdfocus();
    close();
  });
  Load();
}

OptionsDialog::~OptionsDialog() = default;

// Shows the settings as they are; nothing is stored or applied.
void OptionsDialog::Load() {
  // The dialog is centred in twips. For example, a screen 14400 twips wide gives a left edge of
  // (14400 - 10716) / 2 = 1842 twips, which is then converted to pixels.
  const QSize screen = state_.platform.ScreenSizeTwips();
  const Twips& t = layout_.twips();
  move(t.X((screen.width() - t.ToTwipsX(width())) / 2),
       t.Y((screen.height() - t.ToTwipsY(height())) / 2));
  // This relies on BuildLayout having created "DataOption(0)", "DataOption(1)" and
  // "ModemOption(1)" to "ModemOption(7)".
  auto* privateSet = findChild<QPushButton*>("DataOption(0)");
  privateSet->setText(PrivateDataCaption(state_.folders.UserName));
  findChild<QPushButton*>("DataOption(1)")->setEnabled(!state_.NotAdministrator);
  for (int n = 1; n <= kComButtons; ++n) {
    findChild<QPushButton*>(QStringLiteral("ModemOption(%1)").arg(n))
        ->setToolTip(ComToolTip(state_.platform, n));
  }
  for (auto [group, field] : groups_.asKeyValueRange()) {
    // Each stored value is used as a button id. A value with no matching button gives a null
    // pointer, and then nothing in that group is shown as chosen.
    if (QAbstractButton* chosen = group->button(state_.settings.*field)) chosen->setChecked(true);
  }
  for (auto [box, edge] : edges_.asKeyValueRange()) box->setChecked(IsOn(state_.settings, edge));
}

void OptionsDialog::Chosen(SettingField field, int value) {
  Holdfocus();
  Choose(state_, links_, field, value);
}

void OptionsDialog::Holdfocus() {
  // Focus is moved only while the dialog is shown, so calls made while it is hidden do nothing.
  if (isVisible()) holdfocus_->setFocus(Qt::OtherFocusReason);
}

// The data-location entry is passed over while Shift, Ctrl or Alt is held.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  const auto key = helpKeys_.find(watched);
  if (key == helpKeys_.end()) return false;
  const auto held = static_cast<QMouseEvent*>(event)->modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Returning false in every case lets the control still get its mouse moves.
  if (*key == "do" && held) return false;
  help_->QHelp(*key);
  return false;
}

// Escape closes when released, as every key acts.
void OptionsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void OptionsDialog::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

}  // namespace korrimo
