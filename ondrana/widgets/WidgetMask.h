#pragma once
// The overlays of the workflow pane: the translucent layer that fades in
// over the pane while an asset is dragged (its holes are the pane's
// business), the easy-mode guide label, and a plain area that reports a
// click. Drops on the first two are passed on as signals, never handled.

#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class QDropEvent;

class WidgetMask : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int opacity READ opacity WRITE setOpacity)
  Q_PROPERTY(bool showWaitCursor READ showWaitCursor WRITE setShowWaitCursor)

 public:
  explicit WidgetMask(QWidget* parent = nullptr);

  int opacity() const { return opacity_; }
  void setOpacity(int opacity);
  bool showWaitCursor() const { return showWaitCursor_; }
  void setShowWaitCursor(bool show) { showWaitCursor_ = show; }
  int step() const { return step_; }
  int barCount() const { return barCount_; }
  QTimer* timer() { return &timer_; }
  QPropertyAnimation* fadeAnimation() { return &fade_; }

  // Covers the rectangle, raised above its siblings, and fades in to 150.
  void fadeIn(const QRect& rect);
  // Fades out to 0; the finished fade collapses the geometry.
  void fadeOut();

  // The grey of bar `bar` of the wait indicator at `step`.
  static int barGrey(int bar, int step, int barCount);

 signals:
  void sgDropFile(QDropEvent* event);

 public slots:
  void finishAnimation();
  void timesup();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int opacity_ = 0;
  bool showWaitCursor_ = false;
  int step_ = 0;
  int barCount_ = 16;
  QTimer timer_;
  QPropertyAnimation fade_;
};

class WidgetTopLabel : public QLabel {
  Q_OBJECT

 public:
  explicit WidgetTopLabel(QWidget* parent = nullptr);

 signals:
  void sgDropFile(QDropEvent* event);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

class ClickableWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ClickableWidget(QWidget* parent = nullptr);

 signals:
  void sgClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
