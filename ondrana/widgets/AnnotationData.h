#pragma once
// The annotation of one cell of the data-analysis page's measurement detail
// model: whether the analysis marks the patch, and in which frame colour.

#include <QColor>
#include <QObject>

class AnnotationData : public QObject {
  Q_OBJECT

 public:
  explicit AnnotationData(QObject* parent = nullptr);

  bool hasColor() const { return hasColor_; }
  QColor color() const { return color_; }
  // Marks the patch in that colour.
  void setColor(const QColor& color);
  void clearColor();

 private:
  bool hasColor_ = false;
  QColor color_;
};
