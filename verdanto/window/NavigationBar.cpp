/*
 * Shows the workflow captions in a row and tracks the selected one. Open collects the captions
 * through Setup, Paint lays them out and records the click areas, and the mouse handlers look
 * clicks up in those areas, so nothing can be hit before the first paint. The lock is static: it
 * outlives a bar and applies to the next one. Close stores the selection, which
 * ReloadLastUsedWorkflow restores.
 */
#include "NavigationBar.h"

#include "Extensions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "NavigationNotifier.h"
#include "Preferences.h"
#include "WorkFlowTracker.h"

#include <QFontMetrics>
#include <QPainter>

bool NavigationBar::locked = false;
NavigationBar* NavigationBar::sharedBar = nullptr;

NavigationBar::NavigationBar(QWidget* parent) : kvCanvas(parent) {}

NavigationBar::~NavigationBar() {
  if (sharedBar == this)
    sharedBar = nullptr;
}

void NavigationBar::Open() {
  sharedBar = this;
  WorkflowList workflows;
  if (Setup)
    Setup(this, workflows);
  lockIcon_ = GraphicsLibrary::NamedImage(QStringLiteral("lock"), QStringLiteral("navigation"));
  activeColour_ = QColor(255, 255, 255);
  inactiveColour_ = QColor(127, 127, 127);
  lockedColour_ = QColor(50, 50, 50);
  labelFont_ = QStringLiteral("Arial");
  labelFontSize_ = 14;
  for (const auto& w : workflows)
    if (w)  // an empty entry gets no button
      captions_.append(w->getNavigationTitle());
}

void NavigationBar::Close() {
  Preferences::user().IntegerValue(QStringLiteral("LastUsedWorkflow"), selected_);
  sharedBar = nullptr;
}

qint64 NavigationBar::getCurrentWorkflow() const {
  if (selected_ == -1 || selected_ > captions_.size() - 1)
    return -1;
  return selected_;
}

void NavigationBar::ReloadLastUsedWorkflow() {
  setCurrentWorkflow(Preferences::user().IntegerValue(QStringLiteral("LastUsedWorkflow")));
}

// An index out of range is ignored: with three captions a stored 5 leaves the selection as it was.
// Unlike a click, this works while locked and emits Action even for the index already selected.
void NavigationBar::setCurrentWorkflow(qint64 index) {
  if (index < 0 || index > captions_.size() - 1)
    return;
  selected_ = index;
  emit Action(this, index);
  redraw();
}

qint64 NavigationBar::clickedIndex(qint64 x) const {
  for (const auto& p : positions_)
    if (p.isWithin(x))
      return p.getIndex();
  return -1;
}

void NavigationBar::SetLocked(bool flag) {
  if (flag == locked)
    return;
  locked = flag;
  if (!sharedBar)
    return;
  if (GlobalAccess::notifier)
    GlobalAccess::notifier->notify(nullptr);
  // Tested again because a listener of the notification may have closed the bar, which clears
  // sharedBar.
  if (sharedBar)
    sharedBar->ping();
}

void NavigationBar::Paint(QPainter& g) {
  const int gw = g.device() ? g.device()->width() : width();
  const int gh = g.device() ? g.device()->height() : height();
  if (offscreen_.isNull() || offscreen_.width() != gw || offscreen_.height() != gh)
    offscreen_ = QImage(gw, gh, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&offscreen_);
  const int W = offscreen_.width(), H = offscreen_.height();
  // Covers the whole image, since a newly made QImage starts with undefined pixels.
  p.fillRect(0, 0, W, H, QColor(0, 0, 0));
  QFont font(labelFont_);
  font.setPixelSize(int(labelFontSize_));
  p.setFont(font);
  if (captions_.isEmpty())
    return;
  // Click areas depend on the width alone once the captions are set. They are recorded once per
  // width; without hasCalculated_ each paint would append them again.
  if (width() != lastWidth_) {
    hasCalculated_ = false;
    positions_.clear();
  }
  const QFontMetrics fm(font, &offscreen_);
  const int baseline = Extensions::VerticalCenterPosition(&p, -1, -1);
  // Laid out from right to left, each area being its text plus 10 pixels on both sides. With W =
  // 400 and a last caption 60 wide, the text starts at 330, its area spans 320 to 400, and the
  // next text ends at 310, so neighbouring areas meet without a gap.
  qint64 r = W - 10;
  for (int i = captions_.size() - 1; i >= 0; --i) {
    const int tw = fm.horizontalAdvance(captions_[i]);
    const qint64 left = r - tw;
    p.setPen(i == selected_ ? activeColour_ : (locked ? lockedColour_ : inactiveColour_));
    p.drawText(QPointF(left, baseline), captions_[i]);
    const qint64 edge = left - 10;
    if (!hasCalculated_)
      positions_.append(toolbarButtonPosition(edge, tw + 20, i));
    if (i != 0) {
      p.setPen(inactiveColour_);
      p.drawLine(QPointF(edge, 5), QPointF(edge, H - 10));
    }
    r = edge - 10;
  }
  // Without its picture the lock shows only in the dimmed captions.
  if (locked && !lockIcon_.isNull())
    p.drawImage(QPointF(r - lockIcon_.width(), H / 2.0 - lockIcon_.height() / 2.0), lockIcon_);
  lastWidth_ = width();
  hasCalculated_ = true;
  p.end();
  g.drawImage(0, 0, offscreen_);
}

bool NavigationBar::MouseDown(int x, int y) {
  if (locked || y < 0 || y > height())
    return false;
  return clickedIndex(x) != -1;
}

// The place of release picks the workflow, not that of the press: sliding to another caption
// selects that one, and releasing on the current one or outside the areas does nothing.
void NavigationBar::MouseUp(int x, int) {
  const qint64 i = clickedIndex(x);
  if (i == -1 || i == selected_)
    return;
  selected_ = i;
  redraw();
  emit Action(this, i);
}
