#pragma once
// A picture of the scanning-table wizard: a skin picture of the group
// "QeTarvo" as the backdrop, framed by a one-pixel outline.

#include "kvCanvas.h"

#include <QImage>
#include <QString>

class TarvoPicture : public kvCanvas {
  Q_OBJECT
 public:
  TarvoPicture(const QString& pictureName, QWidget* parent);

  QString pictureName() const { return name_; }
  QImage backdrop() const { return backdrop_; }

 protected:
  void Open() override;
  void Paint(QPainter& g) override;

 private:
  QString name_;
  QImage backdrop_;
};
