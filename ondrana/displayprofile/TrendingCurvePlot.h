#pragma once
// A display's QA history on a Qwt plot: one point per day with that day's
// latest average colour difference, over a background red above the
// threshold and green below it. Hovering near a point shows its day and
// value; the context menu or Delete removes the marked day (sgRemoveDate).

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

#include <QDate>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QwtPlotCurve;
class QwtPlotMarker;

// Labels the bottom axis: the base date plus the axis value in whole days,
// in the system locale's short date format.
class DateScaleDraw : public QwtScaleDraw {
 public:
  explicit DateScaleDraw(const QDate& base) : base_(base) {}
  ~DateScaleDraw() override;
  QwtText label(double value) const override;

 private:
  QDate base_;
};

class TrendingCurvePlot : public QwtPlot {
  Q_OBJECT
 public:
  // Picks within this many pixels of a point.
  static constexpr double kPickDistance = 25.0;
  // From this many points on, the symbols are small.
  static constexpr int kDensePoints = 21;

  explicit TrendingCurvePlot(QWidget* parent = nullptr);

  // Grid, marker, curve and remove action; once after construction.
  void setupPlot();
  // Redraws background and axes for the threshold (average colour
  // difference).
  void setThreshold(double deltaE);
  // Time text ("2024 03 07 - 09:05:01") → average colour difference.
  void setTrendData(const QMap<QString, double>& trend);
  // The day of a time text; invalid for texts of ten characters or fewer or
  // with fewer than three blank-separated parts.
  static QDate dateFromKey(const QString& key);
  // Marks the point within the pick distance of the canvas position; false,
  // the mark kept, when there is none.
  bool selectPoint(const QPoint& canvasPosition);

  double threshold() const { return threshold_; }
  double yMaximum() const { return yMax_; }
  int pointCount() const { return pointCount_; }
  int markedPoint() const { return markedPoint_; }
  QStringList dateKeys() const { return dateKeys_; }
  QString toolTipText() const { return toolTipText_; }
  QwtPlotCurve* curve() const { return curve_; }
  QwtPlotMarker* marker() const { return marker_; }
  QAction* removeAction() const { return removeAction_; }

 signals:
  // The day ("2024 03 07") whose checks are to go.
  void sgRemoveDate(const QString& dayKey);

 public slots:
  void showEvent(QShowEvent* event) override;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private slots:
  void onRemoveDate();
  void onRedrawMarker();

 private:
  QAction* removeAction_ = nullptr;
  QwtPlotCurve* curve_ = nullptr;
  QwtPlotMarker* marker_ = nullptr;
  QPoint toolTipPosition_;
  QPoint lastMousePosition_;
  QString toolTipText_;
  QString removalKey_;
  QStringList dateKeys_;
  double threshold_ = 1.0;
  double yMax_ = 1.0;
  std::vector<double> xValues_;
  std::vector<double> yValues_;
  int pointCount_ = 0;
  int markedPoint_ = -1;
};
