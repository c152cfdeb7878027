#pragma once
// The main frame's splitter. Its ratio is the size in pixels of the first
// pane and can be animated; while it moves, device callbacks keep arriving.

#include <QList>
#include <QSplitter>

class QPropertyAnimation;

class KvSplitter : public QSplitter {
  Q_OBJECT
  Q_PROPERTY(qreal ratio READ ratio WRITE setRatio)

 public:
  explicit KvSplitter(QWidget* parent = nullptr);
  explicit KvSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
  ~KvSplitter() override;

  qreal ratio() const { return ratio_; }
  // The first pane gets int(ratio) pixels, the second the rest less one.
  void setRatio(qreal ratio);
  // Animates the first pane from its size now to sizes.first().
  virtual void animateTo(const QList<int>& sizes);
  QPropertyAnimation* animation() const { return animation_; }

 private:
  void initialize();

  qreal ratio_ = 0;
  QPropertyAnimation* animation_ = nullptr;
};
