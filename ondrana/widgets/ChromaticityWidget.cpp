/*
 * Paints stored chromaticities as markers and a triangle over two background pictures and writes
 * the white point and luminance as text. The setters keep x, y values; redraw then renders both
 * diagrams, whichever page is in front. The u', v' coordinates are converted ahead of drawing, the
 * target's in updateText and the achieved point's in its setter. The two radio button slots switch
 * the page and keep the buttons opposite.
 */
#include "widgets/ChromaticityWidget.h"

#include "widgets/ChromaticityWidgetForm.h"
#include "core/Product.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "widgets/ChromaticityImages.h"
#include "core/YxyColorValue.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

// u', v' of a chromaticity; false where the conversion has no answer.
bool toUPrimeVPrime(double x, double y, double& u, double& v) {
  KvCT::UVPrimeColorValue value;
  // On failure u and v stay as they were, so the callers keep their last converted point.
  if (!value.fromxy(x, y)) return false;
  u = value.u();
  v = value.v();
  return true;
}

QString superscriptTwo() { return QString(QChar(0x00B2)); }

// The resource picture scaled to the container's content, aspect kept.
// Decoding and smooth scaling would dominate every redraw: each picture is
// decoded once and kept scaled for the last size asked (widgets live on the
// interface thread only).
QImage scaledPicture(const char* resource, ReflectionContainerWidget* container) {
  struct Scaled {
    QImage source;
    QSize size;
    QImage scaled;
  };
  static QHash<QString, Scaled> pictures;
  Scaled& picture = pictures[QString::fromLatin1(resource)];
  if (picture.source.isNull()) picture.source = QImage(QString::fromLatin1(resource));
  const QSize size = container->contentSize();
  // The size compared is the one asked for, not that of the scaled picture, which keeps its
  // aspect: a square source asked for at 400 by 300 comes out 300 by 300 and would otherwise be
  // scaled again on each call.
  if (picture.scaled.isNull() || picture.size != size) {
    picture.scaled = picture.source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.size = size;
  }
  // The copy shares its pixels until a QPainter writes to it, then detaches, so the markers never
  // reach the kept picture.
  return picture.scaled;
}

}  // namespace

ChromaticityWidget::ChromaticityWidget(QWidget* parent) : QWidget(parent), ui(new Ui::ChromaticityWidget) {
  // Comes before setupUi, which already loads the legend reticles from these resources.
  registerChromaticityImages();
  ui->setupUi(this);
  _xyLabel = new QLabel();
  _xyLabel->setAlignment(Qt::AlignCenter);
  ui->reflectionContainerWidgetImage->setContentWidget(_xyLabel);
  _uvLabel = new QLabel();
  _uvLabel->setAlignment(Qt::AlignCenter);
  ui->reflectionContainerWidgetImageUV->setContentWidget(_uvLabel);
  ui->btnXYZ->setVisible(Product::isSuiteEdition());
}

ChromaticityWidget::~ChromaticityWidget() { delete ui; }

void ChromaticityWidget::setIlluminanceAndLuminance(double illuminance, double luminance) {
  // A negative illuminance stands for none, while 0 is shown as a value: -1 with 120 gives the
  // plain luminance line with 120.000.
  if (illuminance < 0) {
    setLuminance(luminance);
    return;
  }
  ui->lblLuminance->setText(tr("Illuminance:  %1 lx  =>  Luminance:  %2 cd/m")
                                .arg(QString::number(illuminance, 'f', 3), QString::number(luminance, 'g', 6)) +
                            superscriptTwo());
}

void ChromaticityWidget::setLuminance(double luminance) {
  ui->lblLuminance->setText(tr("Luminance: ") + QStringLiteral("%1 cd/m").arg(QString::number(luminance, 'f', 3)) +
                            superscriptTwo());
}

void ChromaticityWidget::setNativeLuminance() { ui->lblLuminance->setText(tr("Luminance:  Native")); }

void ChromaticityWidget::setWhitePoint(double x, double y, const QColor& colour) {
  _targetX = x;
  _targetY = y;
  _targetColor = colour;
  // The text goes first, since updateText may also convert the target to the u', v' that redraw
  // paints.
  updateText();
  redraw();
}

// Takes x, y in spite of its name and converts them itself. Nothing in the class clears the
// achieved marker again, so from the first call on it and the legend stay.
void ChromaticityWidget::setAchievedWhitePointUV(double x, double y, const QColor& colour) {
  double u = 0, v = 0;
  if (toUPrimeVPrime(x, y, u, v)) {
    _achievedU = u;
    _achievedV = v;
  }
  _achievedX = x;
  _achievedY = y;
  _achievedColor = colour;
  _showAchieved = true;
  redraw();
}

void ChromaticityWidget::setCustomPrimaries(double firstX, double firstY, double secondX, double secondY,
                                            double thirdX, double thirdY) {
  _primaries = {firstX, firstY, secondX, secondY, thirdX, thirdY};
  _showPrimaries = true;
  updateText();
  redraw();
}

void ChromaticityWidget::updateText() {
  // A native white point is shown without coordinates, so the function ends here and leaves the
  // target's u', v' as they are.
  if (DisplayProfileOptionsInfo::instance()->isNativeWhitePoint()) {
    ui->lblWhitePoint->setText(tr("White Point: Native"));
    return;
  }
  if (ui->btnUPrimeVPrime->isChecked()) {
    double u = 0, v = 0;
    if (toUPrimeVPrime(_targetX, _targetY, u, v)) {
      _targetU = u;
      _targetV = v;
    }
    ui->lblWhitePoint->setText(tr("White Point: ") + QStringLiteral("u': %1, v': %2")
                                                         .arg(QString::number(_targetU, 'f', 3),
                                                              QString::number(_targetV, 'f', 3)));
    return;
  }
  ui->lblWhitePoint->setText(tr("White Point: ") + QStringLiteral("x: %1  y: %2")
                                                       .arg(QString::number(_targetX, 'f', 3),
                                                            QString::number(_targetY, 'f', 3)));
}

QImage ChromaticityWidget::drawXyDiagram() const {
  QImage picture = scaledPicture(":/ShoeSole.png", ui->reflectionContainerWidgetImage);
  const int W = picture.width(), H = picture.height();
  // The picture's axes start here; the constants fit the drawn grid.
  const int ox = int(float(W) * 0.062f);
  const int oy = int(float(H) * 0.9671875f);
  // Diagram y runs upward, so its offset is subtracted. For a picture of 650 by 650 the origin is
  // (40, 628), and x 0.31, y 0.33 give offsets 188 and 207, hence pixel (228, 421).
  auto toPixel = [&](double x, double y) {
    return QPoint(ox + int(std::trunc(x * 0.9333333373069763 * W)), oy - int(std::trunc(y * 0.9670138955116272 * H)));
  };
  QPainter painter(&picture);
  auto marker = [&](double x, double y, const QColor& colour) {
    const QPoint c = toPixel(x, y);
    painter.setPen(colour);
    // A 6-wide outline covers 7 pixels: the corners (c - 3) to (c + 3).
    painter.drawEllipse(c.x() - 3, c.y() - 3, 6, 6);
    painter.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
    painter.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
  };
  marker(_targetX, _targetY, _targetColor);
  if (_showAchieved) marker(_achievedX, _achievedY, _achievedColor);
  if (_showPrimaries) {
    painter.setPen(Qt::white);
    const QPoint corners[3] = {toPixel(_primaries[0], _primaries[1]), toPixel(_primaries[2], _primaries[3]),
                               toPixel(_primaries[4], _primaries[5])};
    for (int i = 0; i < 3; ++i) painter.drawLine(corners[i], corners[(i + 1) % 3]);
  }
  return picture;
}

QImage ChromaticityWidget::drawUvDiagram() const {
  QImage picture = scaledPicture(":/uprimevprime.png", ui->reflectionContainerWidgetImageUV);
  const double sx = picture.width() / 365.0;
  const double sy = picture.height() / 350.0;
  // The constants are pixels of a 365 by 350 picture with the origin at (18, 333); sx and sy fit
  // them to the real size. Unscaled, u' 0.2 and v' 0.47 fall at 128 and 85.31.
  auto toX = [&](double u) { return (u * 550 + 18) * sx; };
  auto toY = [&](double v) { return (333 - v * 527) * sy; };
  QPainter painter(&picture);
  auto marker = [&](double u, double v, const QColor& colour) {
    const double X = toX(u), Y = toY(v);
    const int x0 = int(std::trunc(X - 3)), y0 = int(std::trunc(Y - 3));
    painter.setPen(colour);
    painter.drawEllipse(x0, y0, 6, 6);
    painter.drawLine(x0, int(std::trunc(Y)), int(std::trunc(X + 3)), int(std::trunc(Y)));
    painter.drawLine(int(std::trunc(X)), y0, int(std::trunc(X)), int(std::trunc(Y + 3)));
  };
  // A target not yet converted is still (-1, -1), which maps to (-532, 860) unscaled, outside the
  // picture, so no marker shows.
  marker(_targetU, _targetV, _targetColor);
  if (_showAchieved) marker(_achievedU, _achievedV, _achievedColor);
  if (_showPrimaries) {
    painter.setPen(Qt::white);
    QPoint corners[3];
    for (int i = 0; i < 3; ++i)
      corners[i] = QPoint(int(std::trunc(toX(_primaries[2 * i]))), int(std::trunc(toY(_primaries[2 * i + 1]))));
    for (int i = 0; i < 3; ++i) painter.drawLine(corners[i], corners[(i + 1) % 3]);
  }
  return picture;
}

void ChromaticityWidget::redraw() {
  ui->legendWidget->setVisible(_showAchieved);
  _xyLabel->setPixmap(QPixmap::fromImage(drawXyDiagram()));
  _uvLabel->setPixmap(QPixmap::fromImage(drawUvDiagram()));
}

bool ChromaticityWidget::isUPrimeVPrimeShown() const { return ui->btnUPrimeVPrime->isChecked(); }

void ChromaticityWidget::setDiagramSelectorVisible(bool visible) {
  ui->btnXYZ->setVisible(visible);
  ui->btnUPrimeVPrime->setVisible(visible);
}

void ChromaticityWidget::showLuminanceLabel() {
  ui->lumLabelWidget->show();
  ui->wpLabelWidget->hide();
}

void ChromaticityWidget::showWhitePointLabel() {
  ui->lumLabelWidget->hide();
  ui->wpLabelWidget->show();
}

void ChromaticityWidget::hideLabels() {
  ui->lumLabelWidget->hide();
  ui->wpLabelWidget->hide();
}

// Hides the text label itself, not its row, so a later showLuminanceLabel doesn't bring the text
// back.
void ChromaticityWidget::hideDiagramSelectorAndLuminance() {
  ui->btnXYZ->hide();
  ui->btnUPrimeVPrime->hide();
  ui->lblLuminance->hide();
}

void ChromaticityWidget::setProfileLoadedStyle() {
  ui->reflectionContainerWidgetImageUV->setStyleSheet(
      "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgba(189, 189, 189, 255), "
      "stop:1 rgba(115, 115, 115, 255));");
}

void ChromaticityWidget::on_btnXYZ_toggled(bool isXYZ) {
  if (isXYZ) {
    // Sent only by the button turned on, so one switch gives one signal though both slots run.
    emit sgShoeSoleViewChanged(false);
    ui->stackedWidget->setCurrentWidget(ui->page_xy);
  } else {
    ui->stackedWidget->setCurrentWidget(ui->page_uv);
  }
  // Setting a button to the state it already has emits nothing, so the two slots don't call each
  // other without end.
  ui->btnXYZ->setChecked(isXYZ);
  ui->btnUPrimeVPrime->setChecked(!isXYZ);
  redraw();
}

void ChromaticityWidget::on_btnUPrimeVPrime_toggled(bool isUprimeVprime) {
  if (isUprimeVprime) {
    // Sent before the redraw below: the slots leave the text line alone, and a receiver that calls
    // updateText directly from the signal gets the converted target painted at once.
    emit sgShoeSoleViewChanged(true);
    ui->stackedWidget->setCurrentWidget(ui->page_uv);
  } else {
    ui->stackedWidget->setCurrentWidget(ui->page_xy);
  }
  ui->btnUPrimeVPrime->setChecked(isUprimeVprime);
  ui->btnXYZ->setChecked(!isUprimeVprime);
  redraw();
}

void ChromaticityWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The pictures are fitted to the containers, so a new size needs new pixmaps.
  redraw();
}
