/*
 * Lays out a grid of grey cells in a cleared scene and puts either a veil with a notice or four
 * movable markers over it, as the state number says. Both drawChart versions run the same steps in
 * the same order: beginChart, the cells, then finishChart, so that notice or markers end up on
 * top. The remembered letters outlive a redraw and put new markers back in place, until a notice
 * wipes them. Code moves a marker through selectLetter, a mouse release through the item it hits;
 * both end in moveMarker, but only the mouse emits the signal.
 */
#include "printerprofile/REZTestChartScene.h"
#include "common/Pictures.h"

#include "core/ColorValue.h"
#include "widgets/PatchGraphicsItems.h"
#include "widgets/PixmapItem.h"

#include <QApplication>
#include <QBrush>
#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace rezscene {

// The screen of the active window, for the patches' display colours.
int activeScreen() {
  // With no active window the index is -1, which is passed on to displayRGB as it is.
  QWidget* window = QApplication::activeWindow();
  QScreen* screen = window ? window->screen() : nullptr;
  return screen ? QGuiApplication::screens().indexOf(screen) : -1;
}

// Grey stands in when the chart is being computed (state 0), when the list is too short or when
// the patch has no target colour, so an empty list still draws a full grid.
QColor cellColor(const QList<KvCT::Patch>& patches, int index, int state, int screen) {
  if (state == 0 || index >= patches.size())
    return QColor(Qt::gray);
  KvCT::ColorValue* target = nullptr;
  if (!patches.at(index).targetColor(target) || !target)
    return QColor(Qt::gray);
  return target->displayRGB(screen);
}

QString rowLetter(int row) { return QString(QChar(65 + row)); }

}  // namespace rezscene

REZTestChartScene::REZTestChartScene(QObject* parent) : QGraphicsScene(parent) {
  // Registered by name so that queued connections can carry the enum as a signal argument.
  qRegisterMetaType<REZColumnIndex>("REZColumnIndex");
}

REZTestChartScene::~REZTestChartScene() = default;

PixmapItem* REZTestChartScene::marker(int column) const {
  return column >= 0 && column < kColumns ? markers_[size_t(column)] : nullptr;
}

QString REZTestChartScene::rememberedLetter(int column) const {
  return column >= 0 && column < kColumns ? letters_[size_t(column)] : QString();
}

// The pointers must be reset before anything else, since moveMarker would otherwise use deleted
// items. The letters stay, for createSelectionMarkers. Drawing starts at 0, 0, so the scene
// rectangle has to be set beforehand with that origin.
void REZTestChartScene::beginChart(int& width, int& height) {
  // The caller's clear deleted the markers.
  markers_.fill(nullptr);
  width = int(sceneRect().width());
  height = int(sceneRect().height());
  addRect(0, 0, width, height, QPen(), QBrush(Qt::white));
}

void REZTestChartScene::drawCells(const QList<KvCT::Patch>& patches, int state, int left, int cellWidth,
                                  int rowHeight, bool lettersInside) {
  const int screen = rezscene::activeScreen();
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      // Patches run down the columns: column 2, row 3 takes patch 19 * 2 + 3 = 41.
      auto* cell = new PatchWithLabel(cellWidth, rowHeight, rezscene::cellColor(patches, kRows * c + r, state, screen),
                                      rezscene::rowLetter(r), c);
      cell->showLabel = lettersInside;
      cell->setPos(left + c * (cellWidth + 3), 30 + r * rowHeight);
      addItem(cell);
    }
  }
}

void REZTestChartScene::finishChart(int state, int width, int height, int cellWidth, int rowHeight) {
  // Any other state leaves the bare cells, with neither notice nor markers.
  switch (state) {
    case -1:
      showNotGenerated(width, height);
      break;
    case 0:
      showInProgress(width, height);
      break;
    case 1:
      createSelectionMarkers(cellWidth, rowHeight);
      break;
    default:
      break;
  }
}

void REZTestChartScene::drawChart(const QList<KvCT::Patch>& patches, int state) {
  int width = 0, height = 0;
  beginChart(width, height);
  // The 25 is 8 on the left, three gaps of 3 and 8 on the right. A width of 425 gives cells of 100
  // at 8, 111, 214 and 317, ending at 417. Pixels lost in the division widen the right margin.
  const int cellWidth = (width - 25) / 4;
  const int rowHeight = (height - 60) / kRows;
  drawCells(patches, state, 8, cellWidth, rowHeight, true);
  finishChart(state, width, height, cellWidth, rowHeight);
}

// Runs after the cells are added, because selectLetter searches the scene for them. The markers
// are still hidden here, so they jump to their letters without animation.
void REZTestChartScene::createSelectionMarkers(int width, int height) {
  const QPixmap picture = pictures::pixmap(QStringLiteral(":/Qeg2style/REZ_Selector_2.png"))
                              .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  for (int c = 0; c < kColumns; ++c) markers_[size_t(c)] = createMarker(picture);
  for (int c = 0; c < kColumns; ++c) {
    const QString letter = letters_[size_t(c)];
    if (!letter.isEmpty()) selectLetter(letter, c);
  }
}

PixmapItem* REZTestChartScene::createMarker(const QPixmap& picture) {
  auto* item = new PixmapItem(picture);
  // The whole marker takes the clicks, its see-through middle too.
  item->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
  addItem(item);
  item->hide();
  auto* shadow = new QGraphicsDropShadowEffect();
  shadow->setBlurRadius(5);
  shadow->setOffset(3, 3);
  item->setGraphicsEffect(shadow);
  return item;
}

void REZTestChartScene::showNotGeneratedText(int width, int height, const QString& text) {
  showMessage(width / 2 - 80, height / 2, width, height, text);
  // Added after the veil, so the picture isn't dimmed by it.
  addPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/REZ_No.png")))->setPos(width / 2 - 30, height / 2 - 60);
}

void REZTestChartScene::showNotGenerated(int width, int height) {
  showNotGeneratedText(width, height, tr("Test chart was not generated."));
}

void REZTestChartScene::showInProgress(int width, int height) {
  showMessage(width / 2 - 110, height / 2, width, height, tr("Test chart generation in progress..."));
}

// At alpha 190 of 255 the cells shimmer through. The veil also lies over them for the mouse, so
// clicks reach no patch while a notice is up.
void REZTestChartScene::showMessage(int x, int y, int width, int height, const QString& text) {
  addRect(0, 0, width, height, QPen(), QBrush(QColor(255, 255, 255, 190)));
  QGraphicsSimpleTextItem* item = addSimpleText(text);
  QFont font = item->font();
  font.setBold(true);
  font.setWeight(75);
  font.setPixelSize(12);
  item->setFont(font);
  item->setPos(x, y);
  for (QString& letter : letters_) letter.clear();
}

void REZTestChartScene::moveMarker(PatchWithLabel* item, int column) {
  if (column < 0 || column >= kColumns)
    return;
  // Stored even when no marker exists yet; the next createSelectionMarkers then places it.
  letters_[size_t(column)] = item ? item->getLabel() : QString();
  PixmapItem* selection = markers_[size_t(column)];
  if (!selection)
    return;
  if (!item) {
    selection->hide();
    return;
  }
  if (selection->isVisible()) {
    // The marker is the animation's parent, so clearing the scene in mid-move deletes both.
    auto* animation = new QPropertyAnimation(selection, "pos", selection);
    animation->setDuration(500);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(selection->scenePos());
    animation->setEndValue(item->scenePos());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  } else {
    selection->setPos(item->scenePos());
    selection->show();
  }
}

bool REZTestChartScene::selectLetter(const QString& letter, int column) {
  for (QGraphicsItem* item : items(Qt::DescendingOrder)) {
    auto* cell = dynamic_cast<PatchWithLabel*>(item);
    if (cell && cell->getLabel() == letter && cell->getColumnIndex() == column) {
      moveMarker(cell, column);
      return true;
    }
  }
  moveMarker(nullptr, column);
  return false;
}

// The base class isn't called, so no item receives the press or grabs the mouse.
void REZTestChartScene::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

void REZTestChartScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  // The place of release decides, not that of the press. Only the topmost item counts: on an
  // already marked patch that is the marker, so nothing is emitted.
  const QList<QGraphicsItem*> hit = items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder);
  auto* cell = hit.isEmpty() ? nullptr : dynamic_cast<PatchWithLabel*>(hit.first());
  if (!cell)
    return;
  // Column and letter are copied first, so nothing reads the cell after the signal, whose
  // receivers may redraw the scene.
  const int column = cell->getColumnIndex();
  const QString letter = cell->getLabel();
  moveMarker(cell, column);
  emit sgGrayPatchLetterClicked(letter, REZColumnIndex(column));
}

REZZaDavGen2TestChartScene::REZZaDavGen2TestChartScene(QObject* parent) : REZTestChartScene(parent) {}

void REZZaDavGen2TestChartScene::drawChart(const QList<KvCT::Patch>& patches, int state) {
  int width = 0, height = 0;
  beginChart(width, height);
  // The 129 is 60 on each side plus three gaps of 3. At width 529 the cells are 100 wide, from 60
  // to 469.
  const int cellWidth = (width - 129) / 4;
  const int rowHeight = (height - 60) / kRows;
  const int sideWidth = 2 * cellWidth;
  for (int r = 0; r < kRows; ++r) {
    const int y = 30 + r * rowHeight;
    // The labels are wider than the strip left for them and reach under the cells, so they must be
    // added first. At width 529 the left one spans 8 to 208, of which 8 to 60 stays uncovered.
    auto* left = new LabelWithoutPatch(sideWidth, rowHeight, rezscene::rowLetter(r), 0);
    left->setPos(8, y);
    addItem(left);
    auto* right = new LabelWithoutPatch(sideWidth, rowHeight, rezscene::rowLetter(r), 3);
    right->setPos(width - sideWidth - 8, y);
    addItem(right);
  }
  drawCells(patches, state, 60, cellWidth, rowHeight, false);
  finishChart(state, width, height, cellWidth, rowHeight);
}

void REZZaDavGen2TestChartScene::showNotGenerated(int width, int height) {
  showNotGeneratedText(width, height, tr("Test chart was not generated."));
}

void REZZaDavGen2TestChartScene::showInProgress(int width, int height) {
  showMessage(width / 2 - 110, height / 2, width, height, tr("Test chart generation in progress..."));
}
