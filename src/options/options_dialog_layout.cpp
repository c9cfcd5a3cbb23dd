// The Options dialog's controls, placed in twips.

#include "options/options_dialog.h"
#include "ui/colour.h"
#include "ui/window_font.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace korrimo {
namespace {

// The dialog's fixed size in twips.
constexpr int kWidth = 10716;
constexpr int kHeight = 4968;
constexpr std::int32_t kFormColour = 0x00C0FFC0;

// Builds an indexed name, for example ("HelpOnOff", 1) gives "HelpOnOff(1)".
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Bold or not in the window's font, whatever the parent's weight.
void SetBold(QWidget* widget, bool bold) {
  // The font is set on the widget itself, so it does not inherit bold from a bold group box above
  // it.
  QFont font = WindowFont();
  font.setBold(bold);
  widget->setFont(font);
}

}  // namespace

void OptionsDialog::BuildLayout() {
  setObjectName("SettingsForm");
  setWindowTitle(" Options");
  // CustomizeWindowHint drops the default title-bar buttons, leaving only the title and the close
  // button asked for here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(layout_.twips().X(kWidth), layout_.twips().Y(kHeight));
  setFont(WindowFont());
  SetLabelColours(this, kFormColour);
  BuildStrips();
  BuildActivation();
  BuildDataAndModem();
  BuildHelpPanel();
  // The Close button sits at the bottom right, clear of the modem box, which ends at x 7212.
  okBtn_ = layout_.Button(this, "OKBtn", "Close", QRect(7272, 4308, 3324, 588));
  // The focus holder is placed 300 twips past the fixed size, so it is never visible.
  holdfocus_ = layout_.Holdfocus(this, QRect(kWidth + 300, kHeight + 300, 120, 120));
}

// A borderless strip of the window's colour: a bold label, then its options.
QFrame* OptionsDialog::Strip(const QString& name, int top, const QString& caption) {
  // The label sits 60 twips down in the 348-twip strip, which leaves 60 twips below its 228-twip
  // height, so it is centred vertically.
  QFrame* strip = layout_.Frame(this, name, QRect(72, top, 5364, 348));
  QLabel* label = layout_.Label(strip, name + "Label", QRect(0, 60, 3720, 228), caption);
  SetBold(label, true);
  return strip;
}

QGroupBox* OptionsDialog::Box(const QString& name, const QString& caption, QRect twips) {
  // The box is parented to the dialog, so the dialog deletes it.
  auto* box = new QGroupBox(caption, this);
  box->setObjectName(name);
  box->setGeometry(layout_.twips().Rect(twips.x(), twips.y(), twips.width(), twips.height()));
  SetBold(box, true);
  return box;
}

// A toggle-style option: a push button that stays down while chosen.
QPushButton* OptionsDialog::Option(QWidget* parent, const QString& name, const QString& caption,
                                   QRect twips) {
  QPushButton* button = layout_.Button(parent, name, caption, twips);
  // A checkable button stays down while chosen, which makes it act like a radio button inside an
  // exclusive group.
  button->setCheckable(true);
  SetBold(button, false);
  return button;
}

void OptionsDialog::BuildStrips() {
  // The strips are placed at 108 and 540 twips down; the function-key box follows at 996.
  QFrame* quickHelp = Strip("Frame11", 108, "Quick Help......................................");
  QList<QPushButton*> onOff = {
      Option(quickHelp, Indexed("HelpOnOff", 0), "On", QRect(3780, 0, 768, 348)),
      Option(quickHelp, Indexed("HelpOnOff", 1), "Off", QRect(4572, 0, 768, 348))};
  // The ids start at 0, so a QuickHelpMode of 0 means On and 1 means Off.
  AddGroup(&SettingsRecord::QuickHelpMode, onOff, 0);
  // The strip's only label is found by findChild, so hovering the caption also shows the help.
  AddHelp({quickHelp->findChild<QLabel*>(), onOff[0], onOff[1]}, "frame11");

  QFrame* minimize = Strip("Frame5", 540, "Minimize after dialing.....................");
  QList<QPushButton*> noYes = {
      Option(minimize, Indexed("AutoMinimizeOption", 0), "No", QRect(3780, 0, 768, 348)),
      Option(minimize, Indexed("AutoMinimizeOption", 1), "Yes", QRect(4572, 0, 768, 348))};
  AddGroup(&SettingsRecord::AutoMinimize, noYes, 0);
  AddHelp({minimize->findChild<QLabel*>(), noYes[0], noYes[1]}, "frame5");
}

void OptionsDialog::BuildActivation() {
  QGroupBox* keys =
      Box("FunctionFrame", "Activation - By Function Key ", QRect(132, 996, 5124, 720));
  // With a first value of 1, None takes id 1, and each F n button at list index n - 1 takes id n.
  // For example, F5 stores 5.
  QList<QPushButton*> functions = {
      Option(keys, Indexed("FunctionOption", 1), "None", QRect(72, 288, 600, 336))};
  for (int n = 2; n <= 12; ++n) {
    // The keys are 396 twips apart: F2 starts at x 696 and F12 at 4656, ending at 5040, inside the
    // box's 5124 twips.
    functions << Option(keys, Indexed("FunctionOption", n), QStringLiteral("F%1").arg(n),
                        QRect(696 + (n - 2) * 396, 288, 384, 336));
  }
  AddGroup(&SettingsRecord::HotKeyChoice, functions, 1);
  // The box itself is registered as well, so gaps between the keys show the same help.
  AddHelp(QList<QWidget*>(functions.begin(), functions.end()) << keys, "functionframe");

  QGroupBox* edges =
      Box("EdgeFrame", "Actvation - By Screen Edge Button", QRect(132, 1776, 5124, 720));
  const struct {
    const char* name;
    const char* caption;
    Switch edge;
  } kEdges[] = {{"TopOption", "Top", Switch::EdgeTop},
                {"LeftOption", "Left", Switch::EdgeLeft},
                {"RightOption", "Right", Switch::EdgeRight},
                {"BottomOption", "Bottom", Switch::EdgeBottom}};
  for (int i = 0; i < 4; ++i) {
    QPushButton* box =
        Option(edges, kEdges[i].name, kEdges[i].caption, QRect(72 + i * 1260, 288, 1200, 336));
    AddEdge(kEdges[i].edge, box);
    // All four edges share one help key.
    AddHelp({box}, "topoption");
  }
}

void OptionsDialog::BuildDataAndModem() {
  QGroupBox* data = Box("DataFrame", "Contact Data Location", QRect(144, 2592, 5124, 1516));
  // The private entry has no caption until Load sets one from the user's name.
  QList<QPushButton*> sets = {
      Option(data, Indexed("DataOption", 0), {}, QRect(144, 300, 4836, 492)),
      Option(data, Indexed("DataOption", 1), "Administrator User's Common Data",
             QRect(144, 876, 4836, 492))};
  AddGroup(&SettingsRecord::DataLocation, sets, 0);
  // This "do" key is the one the event filter passes over while a modifier key is held.
  AddHelp({data, sets[0], sets[1]}, "do");

  QGroupBox* modem = Box("ModemFrame", "Modem Port ", QRect(144, 4212, 7068, 696));
  QList<QPushButton*> ports = {
      Option(modem, Indexed("ModemOption", 0), "Auto-Find", QRect(72, 264, 1116, 348))};
  // Auto-Find takes id 0 and "Com n" takes id n. For example, Com 7 starts at 1236 + 6 × 816 =
  // 6132 and ends at 6924, inside the box's 7068 twips.
  for (int n = 1; n <= 7; ++n) {
    ports << Option(modem, Indexed("ModemOption", n), QStringLiteral("Com %1").arg(n),
                    QRect(1236 + (n - 1) * 816, 264, 792, 348));
  }
  AddGroup(&SettingsRecord::ModemPort, ports, 0);
  AddHelp(QList<QWidget*>(ports.begin(), ports.end()) << modem, "modem");
}

void OptionsDialog::BuildHelpPanel() {
  helpFrame_ = layout_.Frame(this, "HelpFrame", QRect(5436, 108, 5124, 3996));
  SetLabelColours(helpFrame_, kHelpPanelColour);
  helpLabel_[0] = layout_.Label(helpFrame_, Indexed("HelpLabel", 0), QRect(108, 72, 4944, 252));
  SetBold(helpLabel_[0], true);
  helpLabel_[1] = layout_.Label(helpFrame_, Indexed("HelpLabel", 1), QRect(108, 444, 4944, 3444));
  helpLabel_[1]->setWordWrap(true);
  helpLabel_[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The help panel's labels must exist before QuickHelp is built, because it writes into both of
  // them.
  help_ = std::make_unique<QuickHelp>(helpTable_.Table(), helpLabel_[0], helpLabel_[1]);
  AddHelp({helpFrame_, helpLabel_[0], helpLabel_[1]}, "helpframe");
}

void OptionsDialog::AddGroup(SettingField field, const QList<QPushButton*>& buttons,
                             int firstValue) {
  auto* group = new QButtonGroup(this);
  // Only one button in the group can be down at a time, so clicking a new one releases the old
  // one.
  group->setExclusive(true);
  for (int i = 0; i < buttons.size(); ++i) group->addButton(buttons[i], firstValue + i);
  // The clicked id is firstValue plus the button's index, and it is stored unchanged as the
  // setting's value.
  connect(group, &QButtonGroup::idClicked, this, [this, field](int id) { Chosen(field, id); });
  // Load reads this table to press the button that matches each stored value.
  groups_.insert(group, field);
}

void OptionsDialog::AddEdge(Switch edge, QPushButton* box) {
  // The edge buttons are not grouped: each one toggles on its own, and its new checked state is
  // stored.
  connect(box, &QPushButton::clicked, this, [this, edge](bool checked) {
    Holdfocus();
    Choose(state_, edge, checked);
  });
  edges_.insert(box, edge);
}

void OptionsDialog::AddHelp(const QList<QWidget*>& controls, const QString& key) {
  for (QWidget* control : controls) {
    // Mouse tracking makes the widget get MouseMove events even when no button is held, which the
    // quick help needs.
    control->setMouseTracking(true);
    control->installEventFilter(this);
    helpKeys_.insert(control, key);
  }
}

}  // namespace korrimo
