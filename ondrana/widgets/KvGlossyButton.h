#pragma once
// The program's animated push button and the base of the workflow step
// buttons: a filled rounded rectangle with its text (or its icon), then at
// most one overlay (spinning progress wheel, update wheel or check mark), a
// thin progress bar and a number badge. The layers sit at fixed pixels
// whatever the button's size.

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

class QPropertyAnimation;
class QTimer;

class KvGlossyButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(qreal backColorLimit READ backColorLimit WRITE setBackColorLimit)
  Q_PROPERTY(bool useCheck READ useCheck WRITE setUseCheck)
  Q_PROPERTY(bool isGreen READ isGreen WRITE setIsGreen)
  Q_PROPERTY(bool doMouseHover READ doMouseHover WRITE setDoMouseHover)
  Q_PROPERTY(qreal iconCheckSize READ iconCheckSize WRITE setIconCheckSize)

 public:
  explicit KvGlossyButton(QWidget* parent = nullptr);
  ~KvGlossyButton() override;

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  qreal backColorLimit() const { return backColorLimit_; }
  void setBackColorLimit(qreal limit);
  bool useCheck() const { return useCheck_; }
  void setUseCheck(bool use);
  bool isGreen() const { return isGreen_; }
  void setIsGreen(bool green);
  bool doMouseHover() const { return doMouseHover_; }
  void setDoMouseHover(bool hover) { doMouseHover_ = hover; }
  qreal iconCheckSize() const { return iconCheckSize_; }
  void setIconCheckSize(qreal size);

  // Turns the update wheel for ⌊duration / 100⌋ + 2 ticks of 100 ms.
  void startUpdateTimer(int durationMs);
  void setShowMetaInfo(bool show);
  bool showMetaInfo() const { return showMetaInfo_; }
  QString metaInfo() const { return metaInfo_; }
  int progressValue() const { return progressValue_; }
  bool isProgressWheelRunning() const { return progressWheelRunning_; }
  int progressFrame() const { return progressFrame_; }
  bool isUpdateWheelRunning() const { return updateWheelRunning_; }
  int updateTicks() const { return updateTicks_; }
  int updateDuration() const { return updateDuration_; }

  // The opacity of the button's QGraphicsOpacityEffect; 1 without an effect.
  qreal opacity() const;
  // Changes the effect's opacity; without an effect nothing happens.
  void setOpacity(qreal opacity);

  QSize sizeHint() const override;

 signals:
  void sgOpacityChanged(KvGlossyButton* button, qreal opacity);

 public slots:
  void onRunProgressTimer(bool run);
  void onUpdateMetaInfo(const QString& text);
  void onUpdateProgressValue(int value);
  void timesupForProgressTimer();
  void timesupForUpdateTimer();

 protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void hover(bool entering);
  void restartCheckAnimation();

  QColor color_{0, 0, 0, 255};
  qreal backColorLimit_ = 0;
  bool useCheck_ = false;
  bool isGreen_ = false;
  bool doMouseHover_ = true;
  qreal iconCheckSize_ = 0;
  QString metaInfo_;
  bool showMetaInfo_ = false;
  int progressValue_ = -1;
  bool progressWheelRunning_ = false;
  int progressFrame_ = 0;
  QTimer* progressTimer_ = nullptr;
  bool updateWheelRunning_ = false;
  int updateTicks_ = 0;
  int updateDuration_ = 0;
  QTimer* updateTimer_ = nullptr;
  QPropertyAnimation* checkAnimation_ = nullptr;
  QPropertyAnimation* hoverAnimation_ = nullptr;
  QSize preferredSize_{-1, -1};
};
