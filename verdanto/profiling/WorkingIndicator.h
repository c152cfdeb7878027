#pragma once
// An animated "working" picture with the progress written over it: thirteen
// skin frames ("progress01" .. "progress13" of the group "progress"), one
// step every 100 ms while the control is enabled, composed off-screen in a
// 128 x 128 picture. ProgressTimer is the repeating timer that drives it.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class WorkingIndicator;

class ProgressTimer : public QTimer {
  Q_OBJECT
 public:
  explicit ProgressTimer(WorkingIndicator* indicator);
  ~ProgressTimer() override;
  void start();
  void Cleanup() { workingCanvas = nullptr; }
  // One tick, as the timer's timeout runs it.
  void Action();

  WorkingIndicator* workingCanvas = nullptr;
};

class WorkingIndicator : public kvCanvas {
  Q_OBJECT
 public:
  explicit WorkingIndicator(QWidget* parent = nullptr);
  ~WorkingIndicator() override;

  static constexpr int kSize = 128;

  void SetTheProgress(int64_t value) { theProgress = value; }
  void ping();
  void DoDraw() { redraw(); }
  // The text written over the frame: "42%", or "..." for a negative value.
  static QString progressText(int64_t progress);

  // Asked once, when the control opens; black when not set.
  std::function<QColor()> getBackgroundColor;

  QColor backgroundColor = QColor(0, 0, 0);
  int64_t currentImage = 0;
  QVector<QImage> images;
  QImage offScreen;
  int64_t theProgress = 0;
  std::unique_ptr<ProgressTimer> theTimer;

  // The composition the next paint shows; a null picture when it would
  // draw nothing.
  QImage compose();

 protected:
  void Open() override;
  void Close() override;
  void Paint(QPainter& g) override;
};
