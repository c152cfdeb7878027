#pragma once
// The pre-calibration indicators: a vertical bar whose thumb stands at a
// level between -1 (bottom) and +1 (top), and two composites built on it.
// A positive level means the measured quantity is too high (turn the control
// down: down arrow), a negative one too low (up arrow); within the
// tolerance the check mark shows instead. QualityIndicatorV is the single
// indicator (tolerance 0.1), QualityIndicatorRGB three bars for red, green
// and blue (tolerance 0.02).

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

class QualityIndicator_IndicatorV : public QWidget {
  Q_OBJECT

 public:
  explicit QualityIndicator_IndicatorV(QWidget* parent = nullptr);

  double level() const { return level_; }
  bool isShown() const { return shown_; }
  // Where the thumb's top edge is drawn for the stored level (clamped to
  // [-1, 1]); -1 while no thumb is drawn.
  int thumbTop() const;

 public slots:
  // Stores a level that differs (or is NaN), shows the thumb, repaints now.
  void setQualityLevel(double xLevel);
  // Hides the thumb at the next paint.
  void clearIndicator();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap background_;
  QPixmap thumb_;
  bool shown_ = false;
  double level_ = 0.0;
};

class QualityIndicatorV : public QWidget {
  Q_OBJECT

 public:
  explicit QualityIndicatorV(QWidget* parent = nullptr);

  QualityIndicator_IndicatorV* bar() const { return bar_; }

 signals:
  void clearIndicator();
  void upVisible(bool visible);
  void downVisible(bool visible);
  void okVisible(bool visible);
  void setUpperPixmap(const QPixmap& pixmap);
  void setLowerPixmap(const QPixmap& pixmap);

 public slots:
  virtual void hide();
  void setQualityLevel(double xLevel);
  void setIndicatorImages(QString xUpper, QString xLower);

 private:
  QualityIndicator_IndicatorV* bar_ = nullptr;
};

class QualityIndicatorRGB : public QWidget {
  Q_OBJECT

 public:
  explicit QualityIndicatorRGB(QWidget* parent = nullptr);

  void setRedLevel(double xLevel);
  void setGreenLevel(double xLevel);
  void setBlueLevel(double xLevel);

  QualityIndicator_IndicatorV* redBar() const { return red_; }
  QualityIndicator_IndicatorV* greenBar() const { return green_; }
  QualityIndicator_IndicatorV* blueBar() const { return blue_; }

 signals:
  void rUpVisible(bool visible);
  void rDownVisible(bool visible);
  void gUpVisible(bool visible);
  void gDownVisible(bool visible);
  void bUpVisible(bool visible);
  void bDownVisible(bool visible);
  void rOkVisible(bool visible);
  void gOkVisible(bool visible);
  void bOkVisible(bool visible);
  void clearIndicator();

 public slots:
  virtual void hide();

 private:
  // One channel: a changed level moves its bar, then its marks follow.
  void setChannelLevel(QualityIndicator_IndicatorV* bar, double xLevel, void (QualityIndicatorRGB::*up)(bool),
                       void (QualityIndicatorRGB::*down)(bool), void (QualityIndicatorRGB::*ok)(bool));

  QualityIndicator_IndicatorV* red_ = nullptr;
  QualityIndicator_IndicatorV* green_ = nullptr;
  QualityIndicator_IndicatorV* blue_ = nullptr;
};

// Which marks a level shows within a tolerance: up when below -tolerance,
// down when above +tolerance, the check mark in between (bounds included).
struct QualityMarks {
  bool up = false;
  bool down = false;
  bool ok = false;
};
QualityMarks qualityMarks(double level, double tolerance);
