#pragma once
// The overlay that tells the user that asset files can be dragged onto the
// workflow buttons. Its "Show this window on startup" box is kept under
// "Show Drag Intro"; it reports its visibility with sgDragIntroWidgetUpdate.

#include "widgets/HelpOverlayPanel.h"

class QCheckBox;
class QLabel;
class QPushButton;

class DragIntroWidget : public HelpOverlayPanel {
  Q_OBJECT
 public:
  explicit DragIntroWidget(QWidget* parent = nullptr);

  // Fades in (the panel becomes visible at the end of the fade).
  void showIntro();
  // Fades out and hides.
  void hideIntro();

  // The settings key of the show-at-start-up box.
  static QString settingsKey();
  // Whether the intro is to be shown at start-up; true until unticked.
  static bool showAtStartup();

  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  QCheckBox* showAtStartupCheckBox() const { return showAtStartup_; }
  QPushButton* closeButton() const { return close_; }

 signals:
  void sgDragIntroWidgetUpdate(bool isShowing);

 protected:
  void fadeFinished(bool shown) override;
  // The message for the workflow in view: averaging printer measurements is
  // told only where there are printer measurements.
  void showEvent(QShowEvent* event) override;

 private slots:
  void on__showAtStartupCheckBox_stateChanged(int state);
  void on__closeButton_clicked();

 private:
  void showMessage();

  QLabel* title_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* message_ = nullptr;
  QCheckBox* showAtStartup_ = nullptr;
};
