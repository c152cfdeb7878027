#pragma once
// The scene of colour samples that tells its page which sample was clicked.

#include <QGraphicsScene>

namespace KvCT {
class Patch;
}

class ColorChart : public QGraphicsScene {
  Q_OBJECT
 public:
  explicit ColorChart(QObject* parent = nullptr);

 signals:
  // A copy of the clicked sample's patch, alive for the emission only.
  void sgShowPatch(KvCT::Patch& patch);

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
