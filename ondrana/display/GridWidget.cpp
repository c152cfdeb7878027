/*
 * Turns the measured patches of each screen area into a grid of cells with value rows and a pass,
 * fail or neutral colour. The build first takes luminance, colour and white point from the centre
 * area, then counts the areas with and without a reading, and only then makes the cells, because
 * each cell is compared with that base and coloured with the help of those counts. A short-lived
 * GridWidgetItem computes the rows and style of one area, and buildCell() copies them into labels
 * and a frame. At the end of the build, and again on each resize, the font is fitted to the column
 * width.
 */
#include "display/GridWidget.h"

#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/ReadingConversion.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The context has to match the one in the QT_TRANSLATE_NOOP marks below; under another one the
// lookup finds no translation and gives back the source text.
QString translated(const char* text) { return QCoreApplication::translate("GridWidgetItem", text); }

const char* const kLuminanceLabel = QT_TRANSLATE_NOOP("GridWidgetItem", "Luminance:");
const char* const kLuminanceDifferenceLabel = QT_TRANSLATE_NOOP("GridWidgetItem", "Luminance % \u2206:");
const char* const kDeltaELabel = QT_TRANSLATE_NOOP("GridWidgetItem", "\u2206E:");
const char* const kDeltaEabLabel = QT_TRANSLATE_NOOP("GridWidgetItem", "\u2206Eab:");
const char* const kNotAvailable = QT_TRANSLATE_NOOP("GridWidgetItem", "n/a");
const char* const kTransparent = "background-color: transparent;";

// The XYZ of the emissive measured colour: its XYZ value, else its first
// value as light (a handheld's reading holds its spectrum first).
bool readingXyz(const KvCT::MeasuredColorValue& colour, KvCT::XYZColorValue& xyz) {
  KvCT::ColorValue* value = nullptr;
  if (!colour.colorValue(KvCT::KvCS_XYZ, value) && !colour.colorValueByIndex(0, value))
    return false;
  // A value with fewer than three coordinates counts as no reading, so callers can rely on Y being
  // there.
  return KvCT::emissiveXyzOf(value, xyz) && xyz.coordinates().size() >= 3;
}
}  // namespace

const char* const GridWidgetItem::kNeutralStyle = "background-color: rgb(255, 255, 255); color: rgb(128, 128, 128);";
const char* const GridWidgetItem::kPassStyle = "background-color: rgba(0, 255, 0, 50); color: rgb(50, 50, 50);";
const char* const GridWidgetItem::kFailStyle = "background-color: rgba(255, 0, 0, 50); color: rgb(50, 50, 50);";
const char* const GridWidgetItem::kNotMeasuredStyle =
    "background-color: rgba(255, 170, 0, 90); color: rgb(50, 50, 50);";

GridWidgetItem::GridWidgetItem(const QMap<int, KvCT::Patch>& patches, bool isBase, double luminanceThreshold,
                               double deltaEThreshold, double deltaEabThreshold, int baseLuminance,
                               const KvCT::MeasuredColorValue* baseColour)
    : styleSheet_(QLatin1String(kNeutralStyle)),
      patches_(patches),
      isBase_(isBase),
      luminanceThreshold_(luminanceThreshold),
      deltaEThreshold_(deltaEThreshold),
      deltaEabThreshold_(deltaEabThreshold),
      baseLuminance_(baseLuminance) {
  // The item keeps a copy of its own, so the caller's colour may go away once the item is made.
  if (baseColour)
    baseColour_ = std::make_unique<KvCT::MeasuredColorValue>(*baseColour);
}

GridWidgetItem::~GridWidgetItem() = default;

bool GridWidgetItem::measuredColour(int key, KvCT::MeasuredColorValue& colour) const {
  const auto found = patches_.constFind(key);
  KvCT::MeasuredColorValue* held = nullptr;
  // A missing patch, a patch without an emissive colour and a null colour all count as no reading,
  // and the output is left untouched.
  if (found == patches_.constEnd() || !found->measuredColor(eIlluminationEmissive, held) || !held)
    return false;
  colour = *held;
  return true;
}

bool GridWidgetItem::luminance(int key, int& value) const {
  KvCT::MeasuredColorValue colour;
  KvCT::XYZColorValue xyz;
  if (!measuredColour(key, colour) || !readingXyz(colour, xyz) || !std::isfinite(xyz.Y()))
    return false;
  // The value is cut, not rounded: 119.9 becomes 119. The base luminance comes from this same
  // method, so the percent difference is worked out between two whole numbers.
  value = static_cast<int>(xyz.Y());
  return true;
}

bool GridWidgetItem::luminanceDifference(int key, double& value) const {
  int own = 0;
  // A base of -1 means the centre had no reading; zero is refused too, since the next step divides
  // by it.
  if (!luminance(key, own) || baseLuminance_ < 0 || baseLuminance_ == 0)
    return false;
  // With a base of 120 and an own value of 111 this gives 9 / 120 * 100 = 7.5 percent. The sign is
  // dropped, so a brighter area is judged like a darker one.
  value = std::abs(static_cast<double>(own) - static_cast<double>(baseLuminance_)) / baseLuminance_ * 100.0;
  return true;
}

bool GridWidgetItem::colourDifference(int key, const KvCT::XYZColorValue& referenceWhite, eDeltaEType type,
                                      double& value) const {
  KvCT::MeasuredColorValue colour;
  if (!baseColour_ || !measuredColour(key, colour))
    return false;
  // Copies go into the conversion, so the held base and the caller's white stay as they are. Both
  // colours are converted against the same white, as their distance in Lab would otherwise mean
  // nothing.
  KvCT::MeasuredColorValue base(*baseColour_);
  KvCT::XYZColorValue white(referenceWhite);
  KvCT::LabColorValue own;
  KvCT::LabColorValue reference;
  if (!colour.convertToDefaultLab(own, white) || !base.convertToDefaultLab(reference, white))
    return false;
  const double difference = own.deltaE(type, reference);
  // A NaN has to be turned away here: it is never greater than a threshold, so the judgement
  // further on would let it pass.
  if (!std::isfinite(difference) || difference < 0)
    return false;
  value = difference;
  return true;
}

bool GridWidgetItem::deltaE2000(int key, const KvCT::XYZColorValue& referenceWhite, double& value) const {
  return colourDifference(key, referenceWhite, eDeltaE2000, value);
}

bool GridWidgetItem::deltaEab(int key, const KvCT::XYZColorValue& referenceWhite, double& value) const {
  return colourDifference(key, referenceWhite, eDeltaEab, value);
}

// Replaces the whole style, so when several kinds judge a cell the last one in the list decides
// its colour.
void GridWidgetItem::judge(bool pass) { styleSheet_ = QLatin1String(pass ? kPassStyle : kFailStyle); }

// Kinds 6 to 9 use the reference white that collectRows() stores, so it has to run first. The rows
// are keyed by their label: a second row with the same label replaces the first, and the cell
// shows them sorted by label, not in the order of the kinds. An unknown kind adds nothing.
void GridWidgetItem::cellRows(int kind, int key, Rows& rows) {
  const QString notAvailable = translated(kNotAvailable);
  switch (kind) {
    case 0: {
      int value = 0;
      rows.insert(translated(kLuminanceLabel), luminance(key, value) ? QString::number(value) : notAvailable);
      break;
    }
    case 2: {
      double difference = 0;
      const bool known = luminanceDifference(key, difference);
      // The base is not compared with itself: its row stays empty, and it passes as soon as its
      // luminance is known and above zero.
      if (isBase_) {
        rows.insert(QString(), QString());
        if (known)
          judge(true);
        break;
      }
      if (!known) {
        rows.insert(translated(kLuminanceDifferenceLabel), notAvailable);
        break;
      }
      rows.insert(translated(kLuminanceDifferenceLabel),
                  QString::number(static_cast<int>(difference)) + QLatin1Char('%'));
      // Judged on the full difference although the row shows whole percent: against a threshold of
      // 7, a difference of 7.5 reads 7% and fails.
      judge(!(difference > luminanceThreshold_));
      break;
    }
    case 6:
    case 8: {
      double difference = 0;
      // These two kinds only show the number and leave the style alone; judging it is up to kinds
      // 7 and 9.
      const bool known = kind == 6 ? deltaE2000(key, referenceWhite_, difference)
                                   : deltaEab(key, referenceWhite_, difference);
      rows.insert(translated(kind == 6 ? kDeltaELabel : kDeltaEabLabel),
                  known ? QString::number(difference, 'g', 6) : notAvailable);
      break;
    }
    case 7:
    case 9: {
      if (isBase_) {
        rows.insert(QString(), QString());
        judge(true);
        break;
      }
      double difference = 0;
      const bool known = kind == 7 ? deltaE2000(key, referenceWhite_, difference)
                                   : deltaEab(key, referenceWhite_, difference);
      if (!known) {
        // The judged kinds have no label of their own, so an unknown difference shows n/a on both
        // sides, and the style stays as it was.
        rows.insert(notAvailable, notAvailable);
        break;
      }
      rows.insert(QString(), QString());
      judge(!(std::abs(difference) > (kind == 7 ? deltaEThreshold_ : deltaEabThreshold_)));
      break;
    }
    default: break;
  }
}

void GridWidgetItem::collectRows(const QList<int>& kinds, int key, const KvCT::XYZColorValue& referenceWhite,
                                 Rows& rows) {
  referenceWhite_ = referenceWhite;
  rows.clear();
  for (int kind : kinds)
    cellRows(kind, key, rows);
}

// The grid stays empty until setBasePatch() runs. The key, the thresholds and the value kinds have
// to be set before that, because finished cells do not follow later changes.
GridWidget::GridWidget(QWidget* parent, const QList<Area>* areas) : QWidget(parent), areas_(areas) {
  grid_ = new QGridLayout(this);
  grid_->setSpacing(1);
  setStyleSheet(QLatin1String(kTransparent));
}

GridWidget::~GridWidget() = default;

void GridWidget::setBasePatch() {
  if (!areas_ || areas_->isEmpty())
    return;
  // For 9 areas this is index 4 and for 25 it is 12. An even count takes the lower of the two
  // middle ones, so 4 areas give index 1.
  const int centre = centreIndex(areas_->size());
  const Area& base = areas_->at(centre);
  // This item is only asked for its readings, so it needs no base and gets -1 and null.
  GridWidgetItem centreItem(base, true, luminanceThreshold, deltaEThreshold, deltaEabThreshold, -1, nullptr);
  int luminance = 0;
  KvCT::MeasuredColorValue colour;
  baseColour_.reset();
  baseLuminance_ = -1;
  const bool hasColour = centreItem.measuredColour(greyLevel, colour);
  // Luminance and colour become the base together or not at all, so that no cell is compared with
  // half a base.
  if (centreItem.luminance(greyLevel, luminance) && hasColour) {
    baseLuminance_ = luminance;
    baseColour_ = std::make_unique<KvCT::MeasuredColorValue>(colour);
  }
  KvCT::XYZColorValue white;
  if (hasColour && readingXyz(colour, white))
    referenceWhite_ = white;
  else
    logDisplayInfo("Unable to determine white point, no XYZ data available");

  unmeasured_ = measured_ = 0;
  for (const Area& area : *areas_) {
    KvCT::MeasuredColorValue* reading = nullptr;
    const auto found = area.constFind(greyLevel);
    // The conditional picks which counter goes up. Both must be complete before the first cell is
    // built, because buildCell() reads measured_ to tell a gap from a display nobody has measured
    // yet.
    ++(found != area.constEnd() && found->measuredColor(eIlluminationEmissive, reading) && reading ? measured_
                                                                                                  : unmeasured_);
  }
  for (int i = 0; i < areas_->size(); ++i) {
    const bool isBase = i == centre;
    GridWidgetItem item(areas_->at(i), isBase, luminanceThreshold, deltaEThreshold, deltaEabThreshold,
                        baseColour_ ? baseLuminance_ : -1, baseColour_.get());
    buildCell(item, i);
  }
  fitCellText();
}

void GridWidget::buildCell(GridWidgetItem& item, int index) {
  GridWidgetItem::Rows rows;
  // Collecting the rows also judges the item, so this has to come before its style is read for the
  // frame.
  item.collectRows(valueKinds_, greyLevel, referenceWhite_, rows);

  auto* frame = new QFrame(this);
  auto* outer = new QHBoxLayout(frame);
  outer->setObjectName(QStringLiteral("horizontalLayout_14"));
  int left = 0, top = 0, right = 0, bottom = 0;
  outer->getContentsMargins(&left, &top, &right, &bottom);
  // Top and bottom margins keep what the layout came with; only left and right are replaced.
  outer->setContentsMargins(0, top, 5, bottom);
  outer->addStretch();
  auto* stack = new QVBoxLayout;
  for (auto row = rows.constBegin(); row != rows.constEnd(); ++row) {
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(row.key(), frame);
    label->setObjectName(QStringLiteral("rowLabel"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QLatin1String(kTransparent));
    auto* value = new QLabel(row.value(), frame);
    value->setObjectName(QStringLiteral("rowValue"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setStyleSheet(QLatin1String(kTransparent));
    // The cell's text shrinks to the cell's width (fitCellText); its
    // height asks nothing of the grid, or the grid's least height would
    // follow the text's size, which follows the grid's size, and a page
    // area lower than the page would resize it back and forth for ever.
    for (QLabel* text : {label, value})
      text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    line->addStretch();
    line->addWidget(label);
    line->addWidget(value);
    line->addStretch();
    stack->addLayout(line);
  }
  outer->addLayout(stack);
  outer->addStretch();
  // Before any reading every area is plain; once some are measured, one
  // without a reading stands out rather than looking like a neutral result.
  KvCT::MeasuredColorValue reading;
  const bool gap = measured_ > 0 && !item.measuredColour(greyLevel, reading);
  frame->setStyleSheet(gap ? QLatin1String(GridWidgetItem::kNotMeasuredStyle) : item.styleSheet());

  // The cell stands where its patch was measured; an area without a located
  // patch under the key takes the place of its position in the list.
  const Area& area = areas_->at(index);
  const auto found = area.constFind(greyLevel);
  int row = found != area.constEnd() ? found->location().row() : -1;
  int column = found != area.constEnd() ? found->location().column() : -1;
  if (row < 0 || column < 0) {
    // The side of the smallest square that holds all areas: 10 areas give ceil(3.16) = 4, so index
    // 6 lands in row 1, column 2.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(areas_->size())))));
    row = index / side;
    column = index % side;
  }
  grid_->addWidget(frame, row, column);
  cells_.append(frame);
}

QLabel* GridWidget::makeUnmeasuredLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("gridWarningLabel"));
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: rgb(176, 80, 0); }"));
  label->hide();
  return label;
}

// Works on the counts of the last setBasePatch(); before the first one both are 0 and the label is
// emptied and hidden.
void GridWidget::reportUnmeasured(QLabel* label) const {
  if (!label)
    return;
  const int total = measured_ + unmeasured_;
  if (measured_ == 0 || unmeasured_ == 0) {
    label->clear();
    label->hide();
    return;
  }
  label->setText(unmeasured_ == 1
                     ? tr("1 of %1 areas has no reading and is not judged. Measure the display again.").arg(total)
                     : tr("%1 of %2 areas have no reading and are not judged. Measure the display again.")
                           .arg(unmeasured_)
                           .arg(total));
  label->show();
}

void GridWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitCellText();
}

void GridWidget::fitCellText() {
  // New label fonts can change the layout and bring a resize back here, which fitting_ stops. A
  // font sized in pixels reports a point size of -1 and cannot be scaled in points, so it is left
  // alone.
  if (fitting_ || cells_.isEmpty() || grid_->columnCount() < 1 || font().pointSizeF() <= 0)
    return;
  fitting_ = true;
  const int columns = grid_->columnCount();
  const QMargins margins = grid_->contentsMargins();
  // The width left after margins and gaps is shared evenly: 604 pixels with side margins of 10, a
  // spacing of 1 and 5 columns give (604 - 20 - 4) / 5 = 116.
  const int available =
      (width() - margins.left() - margins.right() - grid_->horizontalSpacing() * (columns - 1)) / columns;
  auto widest = [this] {
    int needed = 0;
    for (QFrame* cell : cells_)
      needed = std::max(needed, cell->minimumSizeHint().width());
    return needed;
  };
  // Set on the labels themselves: under a style sheet a font set on the
  // cell does not reach its children.
  auto apply = [this](const QFont& cellFont) {
    for (QFrame* cell : cells_)
      for (QLabel* label : cell->findChildren<QLabel*>())
        label->setFont(cellFont);
  };
  // Starting from the full size on each call lets the text grow again when the grid gets wider;
  // going on from the last size could only shrink it.
  QFont cellFont = font();
  apply(cellFont);
  // Six points stay readable; below that the cell is cut as before.
  constexpr double kSmallestPoints = 6.0;
  // Each round takes a tenth off, and a round that would end below six points is not started: 9
  // points go to 8.1, 7.29 and 6.56 and stop there, as the next would be 5.9.
  while (widest() > available && cellFont.pointSizeF() * 0.9 >= kSmallestPoints) {
    cellFont.setPointSizeF(cellFont.pointSizeF() * 0.9);
    apply(cellFont);
  }
  fitting_ = false;
}
