/*
 * Draws a level from -1 to 1 as a thumb on a vertical bar with an arrow or a check mark beside it,
 * for one value or for three channels. A new level goes two ways: to the bar, which stores and
 * repaints it, and through qualityMarks, whose result is emitted as visibility signals. The
 * constructors connect those signals to the labels, so the level setters need no label pointers.
 * Each constructor registers the images first, since the pictures are loaded right after.
 */
#include "display/QualityIndicator.h"
#include "common/Pictures.h"

#include "display/DisplayFoundationResources.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {
// Half-widths of the band that earns the check mark. A level of 0.05 passes on the single bar
// (within 0.1) but gets an arrow on a channel's bar (beyond 0.02).
constexpr double kSingleTolerance = 0.1;
constexpr double kChannelTolerance = 0.02;

QLabel* markLabel(QWidget* parent, const char* picture, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setPixmap(pictures::pixmap(QLatin1String(picture)));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QFrame* horizontalLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

// A light grey: the indicator window behind the title is dark grey.
constexpr const char* kTitleColour = "rgb(200, 200, 200)";

// The channels' letters in light tints of their colours: plain green and
// blue are too dark to read on that grey.
constexpr const char* kRedLetter = "rgb(255, 140, 140)";
constexpr const char* kGreenLetter = "rgb(96, 224, 96)";
constexpr const char* kBlueLetter = "rgb(145, 180, 255)";

QLabel* titleLabel(QWidget* parent, const QString& text, const char* colour) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return label;
}

bool differs(double stored, double x) { return std::isnan(x) || x != stored; }
}  // namespace

// The limits themselves belong to the ok band. With a tolerance of 0.1, -0.15 gives up, -0.1 and
// 0.1 give ok, and 0.15 gives down. NaN fails every comparison, so it sets none of the three to
// true.
QualityMarks qualityMarks(double level, double tolerance) {
  QualityMarks marks;
  if (level < -tolerance) {
    marks.up = true;
    return marks;
  }
  marks.down = level > tolerance;
  marks.ok = level <= tolerance;
  return marks;
}

QualityIndicator_IndicatorV::QualityIndicator_IndicatorV(QWidget* parent) : QWidget(parent) {
  registerDisplayFoundationImages();
  background_ = pictures::pixmap(QStringLiteral(":/QualityIndicatorBckgrndV.png"));
  thumb_ = pictures::pixmap(QStringLiteral(":/QualityIndicatorThumbV.png"));
  // A fixed size also sets the minimum size, which QualityIndicatorV reads back through
  // minimumHeight().
  setFixedSize(background_.size());
}

void QualityIndicator_IndicatorV::setQualityLevel(double xLevel) {
  if (differs(level_, xLevel))
    level_ = xLevel;
  shown_ = true;
  repaint();
}

// Only drops the flag, without a repaint: the thumb goes at the next painting. Both hide() methods
// emit the signal for this just before the widget disappears.
void QualityIndicator_IndicatorV::clearIndicator() { shown_ = false; }

int QualityIndicator_IndicatorV::thumbTop() const {
  // A level that is no number has no place on the bar.
  if (!shown_ || std::isnan(level_))
    return -1;
  const double level = qBound(-1.0, level_, 1.0);
  // Half of the thumb's travel, so level 0 sits in the middle. With a 200 pixel background and a
  // 20 pixel thumb, half is 90: level 1 gives 0 (top), 0.5 gives 45 and -1 gives 180 (bottom).
  const int half = (background_.height() - thumb_.height()) / 2;
  return static_cast<int>(half * (1.0 - level));
}

void QualityIndicator_IndicatorV::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), background_);
  // Clamps the stored level itself, so 3.0 becomes 1.0 once painted. NaN is left as it is for
  // thumbTop() to answer with -1, which leaves the background bare.
  if (!std::isnan(level_))
    level_ = qBound(-1.0, level_, 1.0);
  const int top = thumbTop();
  if (top >= 0)
    painter.drawPixmap(0, top, thumb_);
}

QualityIndicatorV::QualityIndicatorV(QWidget* parent) : QWidget(parent) {
  registerDisplayFoundationImages();
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  auto* title = titleLabel(this, tr("Quality Indicator"), kTitleColour);
  grid->addWidget(title, 0, 1, 1, 3, Qt::AlignHCenter);
  auto* upper = new QLabel(this);
  upper->setObjectName(QStringLiteral("upperPicture"));
  auto* lower = new QLabel(this);
  lower->setObjectName(QStringLiteral("lowerPicture"));
  grid->addWidget(upper, 1, 0);
  grid->addWidget(lower, 3, 0);
  // The down arrow stands beside the top of the bar and the up arrow beside the bottom: a high
  // level moves the thumb up and shows the arrow that points back to the middle.
  QLabel* down = markLabel(this, ":/Arrow1_Down.png", "downArrow");
  QLabel* ok = markLabel(this, ":/OK2.png", "okMark");
  ok->setMargin(3);
  QLabel* up = markLabel(this, ":/Arrow1_UP.png", "upArrow");
  grid->addWidget(down, 1, 1);
  // The line first, so the check mark stands over it.
  grid->addWidget(horizontalLine(this), 2, 0, 1, 2);
  grid->addWidget(ok, 2, 1);
  grid->addWidget(up, 3, 1);
  bar_ = new QualityIndicator_IndicatorV(this);
  grid->addWidget(bar_, 1, 2, 3, 1);
  // Siblings stack in the order they are made, and the line was made after the mark; without this
  // call the line would be drawn over it.
  ok->raise();

  connect(this, &QualityIndicatorV::clearIndicator, bar_, &QualityIndicator_IndicatorV::clearIndicator);
  connect(this, &QualityIndicatorV::upVisible, up, &QLabel::setVisible);
  connect(this, &QualityIndicatorV::downVisible, down, &QLabel::setVisible);
  connect(this, &QualityIndicatorV::okVisible, ok, &QLabel::setVisible);
  connect(this, &QualityIndicatorV::setUpperPixmap, upper, &QLabel::setPixmap);
  connect(this, &QualityIndicatorV::setLowerPixmap, lower, &QLabel::setPixmap);

  setFixedWidth(280);
  setMinimumHeight(bar_->minimumHeight());
  // Emitted only once the connections exist, or no label would receive them. A label hidden
  // explicitly stays hidden when its parent is shown, so no mark appears before the first level.
  emit upVisible(false);
  emit downVisible(false);
  emit okVisible(false);
}

// QWidget::hide is not virtual, so a call through a QWidget pointer skips the clearing.
void QualityIndicatorV::hide() {
  emit clearIndicator();
  QWidget::hide();
}

void QualityIndicatorV::setQualityLevel(double xLevel) {
  bar_->setQualityLevel(xLevel);
  // The marks use the level as given while the bar clamps it: 3.0 puts the thumb at the top and
  // shows the down arrow.
  const QualityMarks marks = qualityMarks(xLevel, kSingleTolerance);
  emit upVisible(marks.up);
  emit downVisible(marks.down);
  emit okVisible(marks.ok);
}

void QualityIndicatorV::setIndicatorImages(QString xUpper, QString xLower) {
  emit setUpperPixmap(QPixmap(xUpper));
  emit setLowerPixmap(QPixmap(xLower));
}

QualityIndicatorRGB::QualityIndicatorRGB(QWidget* parent) : QWidget(parent) {
  registerDisplayFoundationImages();
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->addWidget(titleLabel(this, tr("Quality Indicator"), kTitleColour), 0, 2, 1, 5);
  auto* picture = new QLabel(this);
  picture->setPixmap(pictures::pixmap(QStringLiteral(":/RGB.png")));
  grid->addWidget(picture, 1, 0);
  // The lines first, so the check marks stand over them.
  grid->addWidget(horizontalLine(this), 2, 0, 1, 2);
  grid->addWidget(horizontalLine(this), 2, 3);
  grid->addWidget(horizontalLine(this), 2, 5);

  struct Channel {
    // A reference to the member pointer, so setting bar in the loop below fills red_, green_ or
    // blue_ itself.
    QualityIndicator_IndicatorV*& bar;
    const char* prefix;
    const char* colour;
    QString label;
    void (QualityIndicatorRGB::*up)(bool);
    void (QualityIndicatorRGB::*down)(bool);
    void (QualityIndicatorRGB::*ok)(bool);
  };
  Channel channels[] = {
      {red_, "red", kRedLetter, tr("R"), &QualityIndicatorRGB::rUpVisible, &QualityIndicatorRGB::rDownVisible,
       &QualityIndicatorRGB::rOkVisible},
      {green_, "green", kGreenLetter, tr("G"), &QualityIndicatorRGB::gUpVisible, &QualityIndicatorRGB::gDownVisible,
       &QualityIndicatorRGB::gOkVisible},
      {blue_, "blue", kBlueLetter, tr("B"), &QualityIndicatorRGB::bUpVisible, &QualityIndicatorRGB::bDownVisible,
       &QualityIndicatorRGB::bOkVisible},
  };
  // Each channel takes two columns: marks in 1, 3 and 5, where the lines run, and bars in 2, 4 and
  // 6. Column 0 holds the picture.
  int column = 1;
  for (Channel& c : channels) {
    const QByteArray prefix(c.prefix);
    QLabel* down = markLabel(this, ":/Arrow1_Down.png", (prefix + "DownArrow").constData());
    QLabel* ok = markLabel(this, ":/OK2.png", (prefix + "OkMark").constData());
    ok->setMargin(3);
    QLabel* up = markLabel(this, ":/Arrow1_UP.png", (prefix + "UpArrow").constData());
    grid->addWidget(down, 1, column);
    grid->addWidget(ok, 2, column);
    grid->addWidget(up, 3, column);
    ok->raise();
    c.bar = new QualityIndicator_IndicatorV(this);
    grid->addWidget(c.bar, 1, column + 1, 3, 1);
    grid->addWidget(titleLabel(this, c.label, c.colour), 5, column + 1);
    connect(this, &QualityIndicatorRGB::clearIndicator, c.bar, &QualityIndicator_IndicatorV::clearIndicator);
    connect(this, c.up, up, &QLabel::setVisible);
    connect(this, c.down, down, &QLabel::setVisible);
    connect(this, c.ok, ok, &QLabel::setVisible);
    column += 2;
  }
  for (const Channel& c : channels) {
    emit(this->*c.up)(false);
    emit(this->*c.down)(false);
  }
  for (const Channel& c : channels)
    emit(this->*c.ok)(false);
}

void QualityIndicatorRGB::hide() {
  emit clearIndicator();
  QWidget::hide();
}

void QualityIndicatorRGB::setChannelLevel(QualityIndicator_IndicatorV* bar, double xLevel,
                                          void (QualityIndicatorRGB::*up)(bool),
                                          void (QualityIndicatorRGB::*down)(bool),
                                          void (QualityIndicatorRGB::*ok)(bool)) {
  // An unchanged level skips the bar and the repaint; the marks are emitted on every call.
  if (differs(bar->level(), xLevel)) {
    bar->setQualityLevel(xLevel);
    repaint();
  }
  const QualityMarks marks = qualityMarks(xLevel, kChannelTolerance);
  emit(this->*up)(marks.up);
  emit(this->*down)(marks.down);
  emit(this->*ok)(marks.ok);
}

void QualityIndicatorRGB::setRedLevel(double xLevel) {
  // The bar and the three signals must belong to one channel. Their types are the same for all
  // channels, so a mix-up would still compile.
  setChannelLevel(red_, xLevel, &QualityIndicatorRGB::rUpVisible, &QualityIndicatorRGB::rDownVisible,
                  &QualityIndicatorRGB::rOkVisible);
}

void QualityIndicatorRGB::setGreenLevel(double xLevel) {
  setChannelLevel(green_, xLevel, &QualityIndicatorRGB::gUpVisible, &QualityIndicatorRGB::gDownVisible,
                  &QualityIndicatorRGB::gOkVisible);
}

void QualityIndicatorRGB::setBlueLevel(double xLevel) {
  setChannelLevel(blue_, xLevel, &QualityIndicatorRGB::bUpVisible, &QualityIndicatorRGB::bDownVisible,
                  &QualityIndicatorRGB::bOkVisible);
}
