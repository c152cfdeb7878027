#pragma once
// The framed panel behind the workflow area: nine skin pieces around it and,
// in its top band, the workflow's name over its step names, the current step
// larger and brighter.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <memory>

class WorkFlowTracker;

class TopControlGroup : public kvCanvas {
  Q_OBJECT
 public:
  explicit TopControlGroup(QWidget* parent = nullptr);

  void setSteps(const std::shared_ptr<WorkFlowTracker>& workflow);
  void setCurrentStepNumber(qint64 step);

  QString workflowName() const { return workflowName_; }
  const QStringList& steps() const { return steps_; }
  qint64 currentStepNumber() const { return current_; }
  QString theFont() const { return theFont_; }
  qint64 theFontSize() const { return theFontSize_; }
  // Where the last paint began each step's text, and the title's left edge.
  const QVector<int>& stepPositions() const { return stepX_; }

  QImage LeftEdge, Center, RightEdge, bottomFill, bottomLeftEdge, bottomRightEdge, bottomedge, bottomleftcorner,
      bottomrightcorner;

 signals:
  // Declared for the window's buttons over the strip; the strip's children are
  // drawn over it by the toolkit, so it is not raised.
  void Drew();

 protected:
  void Open() override;
  void Paint(QPainter& g) override;

 private:
  QString workflowName_;
  QStringList steps_;
  qint64 current_ = -1;
  QString theFont_;
  qint64 theFontSize_ = 0;
  QColor activeColour_, inactiveColour_;
  QImage offScreen_;
  QVector<int> stepX_;
};
