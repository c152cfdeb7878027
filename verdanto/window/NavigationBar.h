#pragma once
// The strip of workflow buttons along the top of the main window, right
// aligned, with the program-wide navigation lock.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class WorkFlowTracker;

// The hit-test range of one button: x to x + w, both ends included.
class toolbarButtonPosition {
 public:
  toolbarButtonPosition(qint64 x, qint64 w, qint64 index) : index_(index), w_(w), x_(x) {}
  qint64 getIndex() const { return index_; }
  bool isWithin(qint64 px) const { return x_ <= px && px <= x_ + w_; }
  qint64 x() const { return x_; }
  qint64 w() const { return w_; }

 private:
  qint64 index_, w_, x_;
};

class NavigationBar : public kvCanvas {
  Q_OBJECT
 public:
  explicit NavigationBar(QWidget* parent = nullptr);
  ~NavigationBar() override;

  using WorkflowList = QVector<std::shared_ptr<WorkFlowTracker>>;
  // Raised once while the bar opens: the owner fills the list in button order.
  std::function<void(NavigationBar* bar, WorkflowList& workflows)> Setup;

  qint64 getCurrentWorkflow() const;
  void ping() { redraw(); }
  void ReloadLastUsedWorkflow();
  void setCurrentWorkflow(qint64 index);
  qint64 clickedIndex(qint64 x) const;
  void doDraw() { redraw(); }

  static bool getLocked() { return locked; }
  static void SetLocked(bool flag);
  static bool locked;
  static NavigationBar* sharedBar;

  const QStringList& Captions() const { return captions_; }
  const QVector<toolbarButtonPosition>& positions() const { return positions_; }
  qint64 selected() const { return selected_; }

 signals:
  void Action(NavigationBar* bar, qint64 index);

 protected:
  void Open() override;
  void Close() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  QColor activeColour_, inactiveColour_, lockedColour_;
  QStringList captions_;
  bool hasCalculated_ = false;
  QString labelFont_;
  qint64 labelFontSize_ = 0;
  qint64 lastWidth_ = 0;
  QImage lockIcon_;
  QImage offscreen_;
  QVector<toolbarButtonPosition> positions_;
  qint64 selected_ = 0;
};
