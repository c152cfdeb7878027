#pragma once
// The fading part shared by the translucent help overlays: a dark panel
// whose darkness and text alpha follow its "opacity" property, animated
// over 350 ms, repainted every 75 ms while it fades. A fade to 0 hides the
// panel at its end, a fade up shows it.

#include <QWidget>

class QPropertyAnimation;
class QTimer;

class HelpOverlayPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int opacity READ opacity WRITE setOpacity)
 public:
  int opacity() const { return opacity_; }
  void setOpacity(int opacity) { opacity_ = opacity; }
  int fullOpacity() const { return full_; }

  QPropertyAnimation* fadeAnimation() const { return fade_; }
  QTimer* repaintTimer() const { return repaintTimer_; }

 protected:
  HelpOverlayPanel(QWidget* parent, int fullOpacity);

  // From transparent up to the full value.
  void fadeIn();
  // From the full value down to transparent.
  void fadeOut();
  // The panel has just been shown (true) or hidden (false) at the end of a
  // fade.
  virtual void fadeFinished(bool shown) { Q_UNUSED(shown); }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 protected slots:
  void finishAnimation();
  void timesup();

 private:
  void startFade(int from, int to);

  const int full_;
  int opacity_ = 0;
  // The alpha the panel's style sheet was last given: setStyleSheet
  // schedules another paint, so it is called only when the alpha changed.
  int styledAlpha_ = -1;
  QTimer* repaintTimer_ = nullptr;
  QPropertyAnimation* fade_ = nullptr;
};
