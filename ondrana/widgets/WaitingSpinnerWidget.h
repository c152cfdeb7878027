#pragma once
// The busy indicator: a ring of short rounded bars, one bright and the ones
// behind it fading out, turned by a timer.

#include <QColor>
#include <QWidget>

class QTimer;

class WaitingSpinnerWidget : public QWidget {
  Q_OBJECT

 public:
  // A plain child widget.
  explicit WaitingSpinnerWidget(QWidget* parent = nullptr, bool centerOnParent = true, bool disableParent = true);
  // A frameless, translucent dialog window of the given modality.
  WaitingSpinnerWidget(Qt::WindowModality modality, QWidget* parent = nullptr, bool centerOnParent = true,
                       bool disableParent = true);

  QColor color() const { return color_; }
  void setColor(const QColor& color) { color_ = color; }
  qreal roundness() const { return roundness_; }
  // Percent, clamped to 0 … 100.
  void setRoundness(qreal roundness);
  qreal minimumTrailOpacity() const { return minimumTrailOpacity_; }
  void setMinimumTrailOpacity(qreal percent) { minimumTrailOpacity_ = percent; }
  qreal trailFadePercentage() const { return trailFadePercentage_; }
  void setTrailFadePercentage(qreal percent) { trailFadePercentage_ = percent; }
  qreal revolutionsPerSecond() const { return revolutionsPerSecond_; }
  void setRevolutionsPerSecond(qreal revolutions);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  int lineLength() const { return lineLength_; }
  void setLineLength(int length);
  int lineWidth() const { return lineWidth_; }
  void setLineWidth(int width);
  int innerRadius() const { return innerRadius_; }
  void setInnerRadius(int radius);
  int currentCounter() const { return currentCounter_; }
  bool isSpinning() const { return spinning_; }
  QTimer* timer() const { return timer_; }

  // The colour of bar `line` when `current` is the leading bar.
  static QColor lineColor(int line, int current, int lineCount, qreal trailFadePercentage, qreal minOpacityPercent,
                          const QColor& color);

 public slots:
  void start();
  void stop();

 private slots:
  void rotate();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void initialize();
  void updateSize();
  void updateTimer();
  void updatePosition();

  QColor color_{255, 255, 255, 255};
  qreal roundness_ = 70;
  qreal minimumTrailOpacity_ = 15;
  qreal trailFadePercentage_ = 70;
  qreal revolutionsPerSecond_ = 1;
  int numberOfLines_ = 12;
  int lineLength_ = 7;
  int lineWidth_ = 3;
  int innerRadius_ = 10;
  QTimer* timer_ = nullptr;
  int currentCounter_ = 0;
  bool spinning_ = false;
  bool centerOnParent_;
  bool disableParent_;
};
