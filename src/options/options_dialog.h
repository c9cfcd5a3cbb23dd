#pragma once

#include "options/options_help.h"
#include "options/options_links.h"
#include "options/settings_rules.h"
#include "store/state.h"
#include "ui/quick_help.h"
#include "ui/twips_layout.h"

#include <QDialog>
#include <QHash>

#include <array>
#include <initializer_list>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace korrimo {

// The Options dialog. Every click stores its setting, saves it and applies
// it at once; "Close" and Escape only close. Indexed buttons are named
// "HelpOnOff(1)", "FunctionOption(5)" and so on.
class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(State& state, OptionsLinks links, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // The key of the help entry shown last; empty at every opening.
  const QString& LastHelpKey() const { return help_->LastHelpKey(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // Layout (options_dialog_layout.cpp)
  void BuildLayout();
  QFrame* Strip(const QString& name, int top, const QString& caption);
  QGroupBox* Box(const QString& name, const QString& caption, QRect twips);
  QPushButton* Option(QWidget* parent, const QString& name, const QString& caption, QRect twips);
  void BuildStrips();
  void BuildActivation();
  void BuildDataAndModem();
  void BuildHelpPanel();
  void AddGroup(SettingField field, const QList<QPushButton*>& buttons, int firstValue);
  void AddEdge(Switch edge, QPushButton* box);
  void AddHelp(const QList<QWidget*>& controls, const QString& key);

  // Behaviour
  void Load();
  void Chosen(SettingField field, int value);
  void Holdfocus();

  State& state_;
  OptionsLinks links_;
  TwipsLayout layout_;
  OptionsHelp helpTable_;
  QFrame* helpFrame_ = nullptr;
  std::array<QLabel*, 2> helpLabel_{};
  std::unique_ptr<QuickHelp> help_;
  QPushButton* okBtn_ = nullptr;
  QWidget* holdfocus_ = nullptr;
  // The exclusive groups by their setting, and the edge boxes by theirs.
  QHash<QButtonGroup*, SettingField> groups_;
  QHash<QAbstractButton*, Switch> edges_;
  QHash<const QObject*, QString> helpKeys_;
};

}  // namespace korrimo
