/*
 * Stacks labels, quality indicators and a progress bar in a panel 300 pixels wide, above a row
 * with the Previous and Next buttons. Title, image and task travel as signals of the window
 * itself, which the constructor connects to the labels; button clicks leave as signals for the
 * page to act on. When contents change the size, adjustSize comes first and reapplyPosition
 * second, through the virtual move, so an override can place the panel anew. Layout requests
 * reaching event() catch changes that a setter has not fitted.
 */
#include "display/MonitorCalibrationIndicatorWindow.h"

#include "display/DisplayFoundationResources.h"
#include "display/QualityIndicator.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QFrame* separatorLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

// Normal and disabled pictures; the icon takes the disabled picture's size.
void setButtonIcon(QPushButton* button, const QString& enabled, const QString& disabled) {
  QIcon icon;
  icon.addPixmap(QPixmap(enabled), QIcon::Normal, QIcon::Off);
  const QPixmap off(disabled);
  icon.addPixmap(off, QIcon::Disabled, QIcon::Off);
  button->setIcon(icon);
  button->setIconSize(off.size());
}
}  // namespace

MonitorCalibrationIndicatorWindow::MonitorCalibrationIndicatorWindow(QWidget* parent)
    : QFrame(parent, Qt::WindowStaysOnTopHint) {
  registerDisplayFoundationImages();
  setAutoFillBackground(true);
  setFixedWidth(300);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
  setFrameShape(QFrame::Box);

  auto* outer = new QVBoxLayout(this);
  outer->setMargin(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(this);
  auto* centring = new QHBoxLayout(content);
  inner_ = new QVBoxLayout;
  inner_->setMargin(0);
  inner_->setSpacing(0);
  centring->addStretch(100);
  centring->addLayout(inner_);
  centring->addStretch(100);
  outer->addWidget(content);
  auto* bottom = new QWidget(this);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setMargin(0);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  navigation_ = new QVBoxLayout;
  navigation_->setMargin(0);
  bottomLayout->addLayout(navigation_);
  outer->addWidget(bottom);

  auto* title = new QLabel(tr("Title"), this);
  title->setObjectName(QStringLiteral("titleLabel"));
  title->setStyleSheet(QStringLiteral("headline"));
  // A run's title longer than the panel is wide goes on a second line.
  title->setWordWrap(true);
  auto* image = new QLabel(tr("Image"), this);
  image->setObjectName(QStringLiteral("imageLabel"));
  auto* task = new QLabel(tr("Task"), this);
  task->setObjectName(QStringLiteral("taskLabel"));
  task->setStyleSheet(QStringLiteral("headline"));
  // The texts above are placeholders: setPixmap replaces a label's text, so "Image" and "Task" go
  // with the first picture.
  connect(this, &MonitorCalibrationIndicatorWindow::setTitleSignal, title, &QLabel::setText);
  connect(this, &MonitorCalibrationIndicatorWindow::setImageSignal, image, &QLabel::setPixmap);
  connect(this, &MonitorCalibrationIndicatorWindow::setTaskSignal, task, &QLabel::setPixmap);

  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setMinimumWidth(280);
  progress_->setMaximumWidth(280);
  progress_->hide();
  indicatorV_ = new QualityIndicatorV(this);
  indicatorRGB_ = new QualityIndicatorRGB(this);

  inner_->addWidget(title);
  inner_->addSpacing(8);
  inner_->addWidget(image);
  inner_->addSpacing(8);
  inner_->addWidget(separatorLine(this));
  inner_->addWidget(task);
  inner_->addWidget(separatorLine(this));
  inner_->addSpacing(8);
  inner_->addWidget(indicatorV_);
  inner_->addWidget(indicatorRGB_);
  inner_->addSpacing(8);
  inner_->addWidget(progress_);
  inner_->addStretch();

  // A hidden widget takes no room in its layout, so the panel shrinks to what is left.
  indicatorV_->hide();
  adjustSize();
  // During construction a virtual call stays in this class, so an override of move is not reached
  // from here.
  reapplyPosition();
  indicatorRGB_->hide();
  adjustSize();
  reapplyPosition();

  buildNavigationBar();
  setStyleSheet(QStringLiteral("setuppage"));
}

void MonitorCalibrationIndicatorWindow::buildNavigationBar() {
  // A second call would otherwise add another row of buttons and lose the pointers to the first.
  if (navigationBar_)
    return;
  navigationBar_ = new QWidget(this);
  auto* row = new QHBoxLayout(navigationBar_);
  previous_ = new QPushButton(tr("Previous"), navigationBar_);
  previous_->setObjectName(QStringLiteral("previousButton"));
  next_ = new QPushButton(tr("Next  "), navigationBar_);
  next_->setObjectName(QStringLiteral("nextButton"));
  // Right to left, so the arrow stands right of the text.
  next_->setLayoutDirection(Qt::RightToLeft);
  next_->setDefault(true);
  setButtonIcon(next_, QStringLiteral(":/IconNextEnabled.png"), QStringLiteral(":/IconNextDisabled.png"));
  setButtonIcon(previous_, QStringLiteral(":/IconBackEnabled.png"), QStringLiteral(":/IconBackDisabled.png"));
  for (QPushButton* button : {previous_, next_}) {
    button->setFixedHeight(20);
    button->setStyleSheet(QStringLiteral("btn_workflow"));
    row->addWidget(button);
  }
  connect(previous_, &QPushButton::clicked, this, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked);
  connect(next_, &QPushButton::clicked, this, &MonitorCalibrationIndicatorWindow::sgNextPageClicked);
  navigation_->addWidget(navigationBar_);
}

// The qualified call is needed: a plain move would come back to this virtual method and never end.
void MonitorCalibrationIndicatorWindow::move(const QPoint& position) { QFrame::move(position); }

// Goes through the point version, so overriding that one also catches moves given as two numbers.
void MonitorCalibrationIndicatorWindow::move(int x, int y) { move(QPoint(x, y)); }

// In this class the call sets the position the panel already has; its use is to let an override of
// move run after a size change.
void MonitorCalibrationIndicatorWindow::reapplyPosition() { move(pos()); }

void MonitorCalibrationIndicatorWindow::setTitle(const QString& title) {
  // The connection is direct within one thread, so the label has its new text before the panel is
  // fitted.
  emit setTitleSignal(title);
  // A title on two lines makes the panel taller.
  fitToContents();
}

void MonitorCalibrationIndicatorWindow::fitToContents() {
  // The layouts' size requests are posted: deliver them so the size below
  // counts what changed.
  QCoreApplication::sendPostedEvents();
  adjustSize();
  reapplyPosition();
}

// No fitting here: the label's new size hint arrives later as a layout request, which event()
// answers.
void MonitorCalibrationIndicatorWindow::setImage(const QPixmap& image) { emit setImageSignal(image); }

void MonitorCalibrationIndicatorWindow::setTask(const QPixmap& task) { emit setTaskSignal(task); }

void MonitorCalibrationIndicatorWindow::addIndicatorWidget(QWidget* widget) {
  // The layout makes the widget a child of the panel, which then owns it; it stands below the
  // stretch that closed the column in the constructor.
  inner_->addWidget(widget);
  fitToContents();
  update();
  // The new size takes effect before the page goes on.
  QCoreApplication::sendPostedEvents();
}

void MonitorCalibrationIndicatorWindow::setIndicatorVisible(bool visible) {
  if (!visible) {
    indicatorV_->hide();
    adjustSize();
    reapplyPosition();
    return;
  }
  adjustSize();
  indicatorV_->show();
  indicatorV_->repaint();
  adjustSize();
  // Runs on the first showing only; the indicator keeps the width of 200 from then on.
  if (!indicatorWidthFixed_) {
    adjustSize();
    reapplyPosition();
    indicatorV_->setFixedWidth(200);
    indicatorWidthFixed_ = true;
  }
}

void MonitorCalibrationIndicatorWindow::setQualityLevel(double level) {
  // The level goes in first because setIndicatorVisible repaints the indicator immediately.
  indicatorV_->setQualityLevel(level);
  setIndicatorVisible(true);
}

void MonitorCalibrationIndicatorWindow::setRGBIndicatorVisible(bool visible) {
  if (visible)
    indicatorRGB_->show();
  else
    indicatorRGB_->hide();
  adjustSize();
  reapplyPosition();
}

void MonitorCalibrationIndicatorWindow::updateRGBIndicators(double red, double green, double blue) {
  indicatorRGB_->setRedLevel(red);
  indicatorRGB_->setGreenLevel(green);
  indicatorRGB_->setBlueLevel(blue);
  indicatorRGB_->show();
  adjustSize();
  reapplyPosition();
}

void MonitorCalibrationIndicatorWindow::setProgressVisible(bool visible) { progress_->setVisible(visible); }

void MonitorCalibrationIndicatorWindow::setNextEnabled(bool enabled) { next_->setEnabled(enabled); }

void MonitorCalibrationIndicatorWindow::setPreviousEnabled(bool enabled) { previous_->setEnabled(enabled); }

// The panel goes to the side opposite the centre of `avoid`. With an area of 1920 by 1080 at 0,0
// and `avoid` 200 by 200 at 1200,100, that centre is 1300,200: 960 is not above 1300, so x is 10;
// 540 is above 200, so a panel 400 high gets y = 1080 - 400 - 20 = 660. Equal centres give the
// left and the top.
void MonitorCalibrationIndicatorWindow::placeAwayFrom(const QRect& area, const QRect& avoid) {
  adjustSize();
  const int w = frameGeometry().width();
  const int h = frameGeometry().height();
  // Half the area measured from 0, as the pages have always placed it.
  const int x = area.width() * 0.5 > avoid.left() + avoid.width() * 0.5 ? area.left() + area.width() - w - 10
                                                                          : area.left() + 10;
  const int y = area.height() * 0.5 > avoid.top() + avoid.height() * 0.5 ? area.top() + area.height() - h - 20
                                                                           : area.top() + 35;
  setGeometry(x, y, width(), height());
}

void MonitorCalibrationIndicatorWindow::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  adjustSize();
}

bool MonitorCalibrationIndicatorWindow::event(QEvent* event) {
  const bool handled = QFrame::event(event);
  // The size asked for here is computed from hints the layout may not have
  // had yet (a label's new height arrives as a posted request).
  if (event->type() == QEvent::LayoutRequest && layout()) {
    // Only the height is compared because the width is fixed. Without the comparison a request
    // that changes nothing would still re-apply the position.
    const QSize fitted = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
    if (fitted.height() != height()) {
      adjustSize();
      reapplyPosition();
    }
  }
  return handled;
}

// QWidget ignores mouse events by default, which would hand them on to the parent page.
void MonitorCalibrationIndicatorWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MonitorCalibrationIndicatorWindow::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void MonitorCalibrationIndicatorWindow::enterEvent(QEvent* event) {
  // A widget without a cursor of its own shows its parent's, and a measuring page may have hidden
  // that one.
  setCursor(Qt::ArrowCursor);
  QFrame::enterEvent(event);
}
