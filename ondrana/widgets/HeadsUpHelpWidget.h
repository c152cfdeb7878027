#pragma once
// A help overlay explaining the patch generation of profile optimisation.
// Its owner gives it the settings key of its "Show this window on startup"
// box and decides when to open it; owners may replace the label texts.

#include "widgets/HelpOverlayPanel.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class HeadsUpHelpWidget : public HelpOverlayPanel {
  Q_OBJECT
 public:
  explicit HeadsUpHelpWidget(QWidget* parent = nullptr);

  void showHelp();
  void hideHelp();
  // True without a key; else the stored value, true when absent.
  bool isHelpEnabled() const;

  // Set by the owner right after construction; empty stores nothing.
  QString settingsKey;

  QLabel* titleLabel() const { return title_; }
  QCheckBox* showAtStartupCheckBox() const { return showAtStartup_; }
  QPushButton* closeButton() const { return close_; }

 private slots:
  void on__showAtStartupCheckBox_stateChanged(int state);
  void on__closeButton_clicked();

 private:
  QLabel* title_ = nullptr;
  QPushButton* close_ = nullptr;
  QCheckBox* showAtStartup_ = nullptr;
};
