#pragma once
// The small borderless window with a message and a spinning busy indicator
// shown while start-up builds the main window and while a gamut is computed.

#include <QWidget>

class QLabel;
class QTimer;

// A spinning busy indicator.
class ProgressWheel : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWheel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTimer* timer_ = nullptr;
  int step_ = 0;
};

class LoadingConfiguration : public QWidget {
  Q_OBJECT
 public:
  // Builds the window, visible at once, and asks for a complete redraw.
  LoadingConfiguration();

  QLabel* Label1() const { return label1_; }
  ProgressWheel* ProgressWheel1() const { return progressWheel1_; }

  // Closes the first loading window of the window list; false when none is open.
  static bool closeFirstOpen();

 private:
  QLabel* label1_ = nullptr;
  ProgressWheel* progressWheel1_ = nullptr;
};
