#pragma once
// The small panel that floats over the full-screen display pages while the
// screen shows patches: a title, a picture of the device, the caption of the
// current task, the quality indicators, a progress bar, room for the page's
// own widgets, and the Previous and Next buttons of the page chain. Each page
// makes its own window as its child and positions it only through the two
// virtual move operations, which a size change re-applies so the window
// stays where it stands.

#include <QFrame>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QualityIndicatorRGB;
class QualityIndicatorV;

class MonitorCalibrationIndicatorWindow : public QFrame {
  Q_OBJECT

 public:
  explicit MonitorCalibrationIndicatorWindow(QWidget* parent);

  virtual void move(const QPoint& position);
  virtual void move(int x, int y);

  void setTitle(const QString& title);
  void setImage(const QPixmap& image);
  void setTask(const QPixmap& task);
  // Appends below the rest and lets the new size take effect at once.
  void addIndicatorWidget(QWidget* widget);
  // The panel as large as its texts now ask, where it stands.
  void fitToContents();
  void setIndicatorVisible(bool visible);
  void setQualityLevel(double level);
  void setRGBIndicatorVisible(bool visible);
  void updateRGBIndicators(double red, double green, double blue);
  void setProgressVisible(bool visible);
  void setNextEnabled(bool enabled);
  void setPreviousEnabled(bool enabled);
  // Inside the area, in the corner away from the rectangle, keeping the size.
  void placeAwayFrom(const QRect& area, const QRect& avoid);

  QualityIndicatorV* qualityIndicator() const { return indicatorV_; }
  QualityIndicatorRGB* rgbIndicator() const { return indicatorRGB_; }
  QProgressBar* progressBar() const { return progress_; }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }

 signals:
  void setTitleSignal(const QString& title);
  void setImageSignal(const QPixmap& image);
  void setTaskSignal(const QPixmap& task);
  void sgPreviousPageClicked();
  void sgNextPageClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  // A content change (a new text, picture or widget) re-fits the window
  // once its layout has taken the change in, so nothing in it is cut.
  bool event(QEvent* event) override;
  // Presses and moves on the panel stop here, short of the page below.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;

 private:
  void buildNavigationBar();
  void reapplyPosition();

  QVBoxLayout* inner_ = nullptr;
  QVBoxLayout* navigation_ = nullptr;
  QWidget* navigationBar_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QualityIndicatorV* indicatorV_ = nullptr;
  QualityIndicatorRGB* indicatorRGB_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  bool indicatorWidthFixed_ = false;
};
