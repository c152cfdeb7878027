#pragma once
// A chart as the compact spectrophotometer reads it: columns of chevron
// patches that nest into each other, every other column shifted down, each
// column numbered below. Standalone widgets; no page builds them.

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;

// One chevron: width W, body height P, peak depth D.
class PatchWidget : public QWidget {
  Q_OBJECT
 public:
  PatchWidget(int width, int bodyHeight, int peakDepth, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  int state() const { return state_; }
  void setColor(const QColor& color) { color_ = color; }
  void setState(int state) { state_ = state; }
  // The six corners, a chevron pointing up whose notch takes the next peak.
  QPolygon outline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int w_, p_, d_;
  QColor color_;
  int state_ = 0;
};

class PatchColumnWidget : public QWidget {
  Q_OBJECT
 public:
  PatchColumnWidget(int patches, int width, int bodyHeight, int peakDepth, int margin, int shift, bool shifted,
                    const QString& label, QWidget* parent = nullptr);

  // Without a repaint.
  void setPatchColor(int index, const QColor& color);
  void setPatchState(int index, int state);
  // 0, 1 and 2 fade every patch (state 0), 3 shows them full (state 1);
  // other values change no patch. Repaints the column.
  void setColumnState(int state);

  int columnState() const { return columnState_; }
  bool isShifted() const { return shifted_; }
  const QList<PatchWidget*>& patches() const { return patches_; }
  QLabel* label() const { return label_; }

 private:
  bool shifted_;
  QList<PatchWidget*> patches_;
  QLabel* label_ = nullptr;
  int columnState_ = 0;
};

class BrioPatchesWidget : public QWidget {
  Q_OBJECT
 public:
  // patchesPerColumn at least 1; colours in reading order.
  BrioPatchesWidget(int patchesPerColumn, const QList<QColor>& colors, bool unnumbered, QWidget* parent = nullptr);

  const QList<PatchColumnWidget*>& columns() const { return columns_; }
  bool isUnnumbered() const { return unnumbered_; }

 private:
  QList<PatchColumnWidget*> columns_;
  bool unnumbered_;
};
