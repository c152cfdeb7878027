#pragma once
// A collapsible panel: it remembers the largest size its layout gave it and
// opens to that size, or closes to height 0, with a 600 ms geometry
// animation. It can paint a background picture under its children.

#include <QPoint>
#include <QString>
#include <QWidget>

class QPropertyAnimation;

class KvShrinkWidget : public QWidget {
  Q_OBJECT

 public:
  explicit KvShrinkWidget(QWidget* parent = nullptr);

  // Shown at the remembered position with the full width and height; the
  // panel opens from height 0.
  void showExpanded();
  // Closes to the full width and height 0, then is hidden.
  void hideCollapsed();

  int fullWidth() const { return fullWidth_; }
  int fullHeight() const { return fullHeight_; }
  QPoint rememberedPosition() const { return position_; }
  QPropertyAnimation* animation() const { return animation_; }

  // Set directly by the forms that use a background picture.
  QString backgroundImagePath;
  bool drawBackground = false;

 public slots:
  void onHide() { hide(); }
  void onShow() { show(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private slots:
  void animationFinished();

 private:
  QRect expandedGeometry() const;
  QRect collapsedGeometry() const;

  QPoint position_;
  int fullWidth_ = 0;
  int fullHeight_ = 0;
  QPropertyAnimation* animation_ = nullptr;
  bool collapsing_ = false;
};
