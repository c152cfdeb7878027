/*
 * Shows a real ChromaticityWidget, finds its children by object name and compares the pictures in
 * its labels pixel by pixel. Shown puts the widget into a known size and draws it once; a test
 * then takes a picture, calls one of the widget's setters, takes the picture again and looks at
 * the box of changed pixels. xyPixel and uvPixel restate the widget's placement of chromaticities,
 * so a change of its placement constants has to be made here too. Two further checks use the
 * resource pictures directly, among them one that sends monochromatic spectra through the engine's
 * colour conversion and looks for the drawn locus line.
 */
#include "widgets/ChromaticityWidget.h"

#include "core/CalibrationStandardNames.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Outside the locus the xy picture has exactly this colour, so comparing a pixel with it for
// equality decides between inside and outside.
const QColor kBackgroundXy(64, 64, 64);

// A shown widget of fixed size. The redraw comes after the resize, so that the labels already hold
// pictures scaled to this size when a test takes its first one.
struct Shown {
  ChromaticityWidget widget;
  Shown() {
    widget.resize(570, 451);
    widget.show();
    widget.redraw();
  }
  // findChild gives null when no child has both this object name and this type, so the names used
  // in the tests have to stay those of the form.
  template <typename T>
  T* child(const char* name) {
    return widget.findChild<T*>(QString::fromLatin1(name));
  }
  // The picture sits in a QLabel that is the container's content widget. Both this and plain()
  // convert to RGB32, so that pixels compare by colour without an alpha difference. A label
  // without a pixmap gives a null image.
  QImage picture(const char* container) {
    auto* label = qobject_cast<QLabel*>(child<ReflectionContainerWidget>(container)->contentWidget());
    return !label->pixmap(Qt::ReturnByValue).isNull() ? label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  QImage xy() { return picture("reflectionContainerWidgetImage"); }
  // The resource picture as the widget scales it, with no marker drawn.
  QImage plain(const char* resource, const char* container) {
    // The aspect ratio is kept, so the result may be smaller than the content area in one
    // direction.
    const QSize content = child<ReflectionContainerWidget>(container)->contentSize();
    return QImage(QString::fromLatin1(resource))
        .scaled(content, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage uv() { return picture("reflectionContainerWidgetImageUV"); }
  void chooseUv() { child<QRadioButton>("btnUPrimeVPrime")->setChecked(true); }
};

// The bounding box of the pixels in which two pictures differ.
QRect differences(const QImage& a, const QImage& b) {
  // Uniting a null QRect with another gives the other one, so the first differing pixel starts the
  // box and equal pictures leave it empty.
  QRect box;
  // The loops run over the size of a, so b must be at least as large. A null a has no pixels and
  // would count as equal to anything.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Where the widget's placement puts a chromaticity on a picture of W × H.
QPoint xyPixel(double x, double y, int W, int H) {
  // Offset and scaled coordinate are truncated separately. For D65 on 500 x 640 that gives 31 +
  // int(145.9) = 176 and 619 - int(203.6) = 416; truncating the whole difference once would give
  // 415 for the row.
  return QPoint(int(float(W) * 0.062f) + int(x * 0.9333333373069763 * W),
                int(float(H) * 0.9671875f) - int(y * 0.9670138955116272 * H));
}
QPoint uvPixel(double u, double v, int W, int H) {
  // Placement in a frame of 365 x 350 units, scaled to the picture and truncated once at the end.
  // For u' 0.1978, v' 0.4683 on 600 x 600 this is int(208.4) = 208 and int(147.8) = 147.
  return QPoint(int((u * 550 + 18) * W / 365.0), int((333 - v * 527) * H / 350.0));
}

// Switches the shared options object to the native white point for one scope. The member
// initialiser saves the old value before the constructor body changes it, and the destructor puts
// it back even when a failed ASSERT leaves the test early, so later tests do not inherit the
// choice.
struct NativeWhitePoint {
  int saved = DisplayProfileOptionsInfo::instance()->whitePointKind;
  NativeWhitePoint() { DisplayProfileOptionsInfo::instance()->whitePointKind = DisplayProfileOptionsInfo::Native; }
  ~NativeWhitePoint() { DisplayProfileOptionsInfo::instance()->whitePointKind = saved; }
};

}  // namespace

TEST(ChromaticityWidget, StartsOnTheXyDiagramWithoutMarkersOrLegend) {
  Shown s;
  EXPECT_TRUE(s.child<QRadioButton>("btnXYZ")->isChecked());
  EXPECT_FALSE(s.child<QRadioButton>("btnUPrimeVPrime")->isChecked());
  EXPECT_EQ(s.child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(), "page_xy");
  // isHidden reports the widget's own hidden state, so the answer does not depend on which page or
  // parent is showing.
  EXPECT_TRUE(s.child<QWidget>("legendWidget")->isHidden());
  // The ordinary edition offers no xy button; the owner decides on the pair.
  EXPECT_TRUE(s.child<QRadioButton>("btnXYZ")->isHidden());

  // (-1, -1) lies outside both pictures: they are the resource pictures.
  const QImage xy = s.xy(), uv = s.uv();
  // Needed before the comparison below, because a null picture would yield an empty difference box
  // and pass.
  ASSERT_FALSE(xy.isNull());
  ASSERT_FALSE(uv.isNull());
  EXPECT_TRUE(differences(xy, s.plain(":/ShoeSole.png", "reflectionContainerWidgetImage")).isEmpty());
  EXPECT_TRUE(differences(uv, s.plain(":/uprimevprime.png", "reflectionContainerWidgetImageUV")).isEmpty());
}

TEST(ChromaticityWidget, DrawnPicturesHaveTheirSizesAndFitThePlacement) {
  const QImage xy(":/ShoeSole.png"), uv(":/uprimevprime.png");
  EXPECT_EQ(xy.size(), QSize(500, 640));
  EXPECT_EQ(uv.size(), QSize(600, 600));
  EXPECT_EQ(QImage(":/blackReticle.png").size(), QSize(10, 10));
  EXPECT_EQ(QImage(":/redReticle.png").size(), QSize(10, 10));

  // One chromaticity in x, y and whether it should land on the coloured area of both pictures.
  struct Case {
    double x, y;
    bool inside;
  };
  // sRGB's primaries and D65 lie inside the locus; the points beyond the
  // green-red edge and left of the blue end do not.
  const Case cases[] = {{0.64, 0.33, true},  {0.30, 0.60, true},   {0.15, 0.06, true},
                        {0.3127, 0.329, true}, {0.75, 0.65, false}, {0.05, 0.05, false}};
  for (const Case& c : cases) {
    const QColor onXy = xy.pixelColor(xyPixel(c.x, c.y, 500, 640));
    EXPECT_EQ(onXy != kBackgroundXy, c.inside) << c.x << ", " << c.y;
    // The common denominator of u' = 4x / d and v' = 9y / d. For D65 d is -0.6254 + 3.948 + 3 =
    // 6.3226, which gives u' 0.1978 and v' 0.4683.
    const double d = -2 * c.x + 12 * c.y + 3;
    const QColor onUv = uv.pixelColor(uvPixel(4 * c.x / d, 9 * c.y / d, 600, 600));
    EXPECT_EQ(onUv != QColor(Qt::black), c.inside) << c.x << ", " << c.y;
  }
  // The locus is bright near D65 on both pictures.
  EXPECT_GT(xy.pixelColor(xyPixel(0.3127, 0.329, 500, 640)).lightness(), 200);
  EXPECT_GT(uv.pixelColor(uvPixel(0.1978, 0.4683, 600, 600)).lightness(), 200);
}

// The custom white point dialog marks the picture unscaled at
// (31 + 466.667 x, 619 - 618.889 y); at the picture's own size the widget's
// proportional placement is the same mapping.
TEST(ChromaticityWidget, XyPictureAtItsOwnSizeFitsTheDialogsPixels) {
  const QImage xy(":/ShoeSole.png");
  ASSERT_EQ(xy.size(), QSize(500, 640));
  // (0, 0) leaves just the offsets 31 and 619. At (0.9, 0.9) the products are the whole numbers
  // 420 and 557 in exact arithmetic, so truncation there reacts to the last digits of the
  // placement constants.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.3127, 0.329}, {0.64, 0.33}, {0.9, 0.9}, {0.15, 0.06}})
    EXPECT_EQ(xyPixel(x, y, xy.width(), xy.height()),
              QPoint(31 + int(x * 466.6666666666667), 619 - int(y * 618.8888888888889)))
        << x << ", " << y;
  // D65 lies inside the locus, on a light part of the fill.
  EXPECT_EQ(xyPixel(0.3127, 0.329, 500, 640), QPoint(176, 416));
  EXPECT_NE(xy.pixelColor(176, 416), kBackgroundXy);
  EXPECT_GT(xy.pixelColor(176, 416).lightness(), 200);
}

// The engine's 2 degree observer puts a monochromatic light on the spectral
// locus; the drawn locus line passes within two pixels of it.
TEST(ChromaticityWidget, EngineSpectralLocusFallsOnTheDrawnLocusLine) {
  const QImage xy = QImage(":/ShoeSole.png").convertToFormat(QImage::Format_RGB32);
  // The line is light grey, blended into the saturated fill and the dark
  // background; neither of those is both light and this grey.
  auto onLine = [&](QPoint p) {
    const QColor c = xy.pixelColor(p);
    return c.lightness() > 150 && c.hslSaturation() < 110;
  };
  // Chebyshev distance to the nearest line pixel, 99 beyond three pixels.
  auto distanceToLine = [&](QPoint at) {
    int nearest = 99;
    // The window of three pixels each way makes the result 0 to 3 or 99, so a distance above 3
    // means that no line pixel lies in the window.
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (onLine(at + QPoint(dx, dy))) nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
    return nearest;
  };
  const QPoint d65 = xyPixel(0.3127, 0.329, xy.width(), xy.height());
  for (const int nm : {460, 480, 500, 520, 540, 560, 580, 600}) {
    std::vector<double> spectrum(36, 0.0);  // 380 to 730 nm every 10 nm
    // All the energy in one 10 nm sample: 460 nm goes to index 8, 600 nm to index 22. Wavelengths
    // in the list must be multiples of 10, or the division would pick the sample below.
    spectrum[size_t((nm - 380) / 10)] = 1.0;
    const KvCT::SpectralColorValue light(spectrum, kCalibrationStandardKvGA);
    KvCT::XYZColorValue xyz;
    ASSERT_TRUE(light.convertTo(xyz, 0)) << nm;
    // The chromaticity is X and Y divided by this sum, hence the check for a positive sum before
    // the division.
    const double sum = xyz.X() + xyz.Y() + xyz.Z();
    ASSERT_GT(sum, 0) << nm;
    const QPoint at = xyPixel(xyz.X() / sum, xyz.Y() / sum, xy.width(), xy.height());
    EXPECT_LE(distanceToLine(at), 2) << nm << " nm at " << at.x() << ", " << at.y();
    // Eight pixels further towards D65 the fill has no line.
    const QPointF inward = QPointF(d65 - at) * (8.0 / std::hypot(d65.x() - at.x(), d65.y() - at.y()));
    // Keeps the check above meaningful: if the fill itself passed onLine, each point would count
    // as near a line.
    EXPECT_GT(distanceToLine(at + inward.toPoint()), 3) << nm << " nm";
  }
}

TEST(ChromaticityWidget, TargetMarkerSitsAtItsChromaticityOnBothPictures) {
  Shown s;
  s.chooseUv();  // so that updateText computes u', v'
  // Both pictures can be taken whichever page is in front, and setWhitePoint redraws both.
  const QImage xyBefore = s.xy(), uvBefore = s.uv();
  s.widget.setWhitePoint(0.3127, 0.329, Qt::black);

  const QImage xy = s.xy();
  const QRect onXy = differences(xyBefore, xy);
  const QPoint c = xyPixel(0.3127, 0.329, xy.width(), xy.height());
  // QRect built from two corners includes both, so 3 pixels to each side of the centre make a 7 x
  // 7 marker. No other pixel may change.
  EXPECT_EQ(onXy, QRect(c - QPoint(3, 3), c + QPoint(3, 3)));

  const QImage uv = s.uv();
  const QPoint cu = uvPixel(0.3127 * 4 / (-2 * 0.3127 + 12 * 0.329 + 3), 9 * 0.329 / (-2 * 0.3127 + 12 * 0.329 + 3),
                            uv.width(), uv.height());
  const QRect onUv = differences(uvBefore, uv);
  // On this picture the marker's centre may be one pixel off in one direction, while its size must
  // be exact.
  EXPECT_LE((onUv.center() - cu).manhattanLength(), 1);
  EXPECT_EQ(onUv.size(), QSize(7, 7));
}

TEST(ChromaticityWidget, AchievedMarkerShowsTheLegendAndASecondMarker) {
  Shown s;
  s.widget.setWhitePoint(0.3127, 0.329, Qt::black);
  // Taken with the target marker already drawn, so that the difference below holds just the second
  // marker.
  const QImage before = s.xy();
  // Despite the method's name the two values act as x and y here: the marker is expected where
  // xyPixel puts them.
  s.widget.setAchievedWhitePointUV(0.45, 0.41, Qt::red);
  EXPECT_FALSE(s.child<QWidget>("legendWidget")->isHidden());
  const QImage xy = s.xy();
  const QPoint c = xyPixel(0.45, 0.41, xy.width(), xy.height());
  EXPECT_EQ(differences(before, xy), QRect(c - QPoint(3, 3), c + QPoint(3, 3)));
  EXPECT_EQ(xy.pixelColor(c), QColor(Qt::red));
  // A plain redraw must keep the legend that the achieved white point brought up.
  s.widget.redraw();
  EXPECT_FALSE(s.child<QWidget>("legendWidget")->isHidden());
}

TEST(ChromaticityWidget, PrimariesTriangleIsWhiteOnThePictureShown) {
  Shown s;
  const QImage before = s.xy();
  s.widget.setCustomPrimaries(0.64, 0.33, 0.30, 0.60, 0.15, 0.06);
  const QImage xy = s.xy();
  const QRect box = differences(before, xy);
  const int W = xy.width(), H = xy.height();
  // The box is spanned by the extreme corners: blue gives the left edge and the bottom, green the
  // top and red the right edge. Rows count downwards, so the largest y is the top.
  EXPECT_EQ(box, QRect(QPoint(xyPixel(0.15, 0.06, W, H).x(), xyPixel(0.30, 0.60, W, H).y()),
                       QPoint(xyPixel(0.64, 0.33, W, H).x(), xyPixel(0.15, 0.06, W, H).y())));
  EXPECT_EQ(xy.pixelColor(xyPixel(0.64, 0.33, W, H)), QColor(Qt::white));
}

TEST(ChromaticityWidget, LuminanceTexts) {
  struct Case {
    double illuminance, luminance;
    QString text;
  };
  const QString two(QChar(0x00B2));
  // A negative illuminance selects the text with the luminance alone, padded to 120.000; zero
  // already counts as a value. In the combined text the luminance is not padded: 120 stays 120,
  // and 143.123456789 becomes 143.123.
  const Case cases[] = {
      {-1, 120, "Luminance: 120.000 cd/m" + two},
      {0, 120, "Illuminance:  0.000 lx  =>  Luminance:  120 cd/m" + two},
      {512.25, 143.123456789, "Illuminance:  512.250 lx  =>  Luminance:  143.123 cd/m" + two},
  };
  Shown s;
  auto* label = s.child<QLabel>("lblLuminance");
  for (const Case& c : cases) {
    s.widget.setIlluminanceAndLuminance(c.illuminance, c.luminance);
    EXPECT_EQ(label->text(), c.text);
  }
  // Follows a case with an illuminance, so this also checks that setLuminance goes back to the
  // short text.
  s.widget.setLuminance(80.5);
  EXPECT_EQ(label->text(), "Luminance: 80.500 cd/m" + two);
  s.widget.setNativeLuminance();
  EXPECT_EQ(label->text(), "Luminance:  Native");
}

TEST(ChromaticityWidget, WhitePointTextFollowsTheDiagramAndTheNativeChoice) {
  Shown s;
  auto* label = s.child<QLabel>("lblWhitePoint");
  s.widget.setWhitePoint(0.3127, 0.329, Qt::black);
  EXPECT_EQ(label->text(), "White Point: x: 0.313  y: 0.329");
  s.chooseUv();
  // The switch does not refresh the text.
  EXPECT_EQ(label->text(), "White Point: x: 0.313  y: 0.329");
  s.widget.updateText();
  EXPECT_EQ(label->text(), "White Point: u': 0.198, v': 0.468");
  {
    // setWhitePoint consults the shared option when it forms the text, so the guard has to exist
    // before the call.
    NativeWhitePoint native;
    s.widget.setWhitePoint(0.45, 0.41, Qt::black);
    EXPECT_EQ(label->text(), "White Point: Native");
  }
  // Native left u', v' where the last conversion put them.
  const QImage uv = s.uv();
  const QPoint old = uvPixel(0.1978, 0.4683, uv.width(), uv.height());
  // The fill near D65 is light, so black at this pixel can come only from the marker.
  EXPECT_EQ(uv.pixelColor(old), QColor(Qt::black)) << "the marker stays at the old u', v'";
}

// u' and v' are computed when the text is updated with the u'v' diagram chosen. Choosing the
// diagram does not do that by itself, so a target set on xy has no marker on the other picture
// yet.
TEST(ChromaticityWidget, SwitchingToUvShowsTheLastComputedTarget) {
  Shown s;
  s.widget.setWhitePoint(0.3127, 0.329, Qt::black);  // on xy: u', v' stay at -1
  s.chooseUv();
  EXPECT_TRUE(differences(s.uv(), s.plain(":/uprimevprime.png", "reflectionContainerWidgetImageUV")).isEmpty());
}

TEST(ChromaticityWidget, EachClickEmitsOneSignalAndTogglesBothButtons) {
  Shown s;
  QSignalSpy spy(&s.widget, &ChromaticityWidget::sgShoeSoleViewChanged);
  auto* xy = s.child<QRadioButton>("btnXYZ");
  auto* uv = s.child<QRadioButton>("btnUPrimeVPrime");
  auto* pages = s.child<QStackedWidget>("stackedWidget");
  uv->click();
  ASSERT_EQ(spy.count(), 1);
  // The argument is true for the u'v' diagram. takeFirst also empties the spy, so the next count
  // starts from zero again.
  EXPECT_TRUE(spy.takeFirst().at(0).toBool());
  EXPECT_FALSE(xy->isChecked());
  EXPECT_EQ(pages->currentWidget()->objectName(), "page_uv");
  // setChecked must take the same path as a click: two buttons toggle, one signal comes out.
  xy->setChecked(true);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_FALSE(spy.takeFirst().at(0).toBool());
  EXPECT_FALSE(uv->isChecked());
  EXPECT_EQ(pages->currentWidget()->objectName(), "page_xy");
}

TEST(ChromaticityWidget, LabelAndSelectorVisibility) {
  struct Case {
    const char* what;
    // A pointer to the member function, so that one loop can run the three calls.
    void (ChromaticityWidget::*call)();
    bool luminanceRow, whitePointRow;
  };
  const Case cases[] = {{"showLuminanceLabel", &ChromaticityWidget::showLuminanceLabel, true, false},
                        {"showWhitePointLabel", &ChromaticityWidget::showWhitePointLabel, false, true},
                        {"hideLabels", &ChromaticityWidget::hideLabels, false, false}};
  for (const Case& c : cases) {
    // A fresh widget for each case, so that rows hidden by one call cannot affect the next.
    Shown s;
    (s.widget.*c.call)();
    EXPECT_EQ(!s.child<QWidget>("lumLabelWidget")->isHidden(), c.luminanceRow) << c.what;
    EXPECT_EQ(!s.child<QWidget>("wpLabelWidget")->isHidden(), c.whitePointRow) << c.what;
  }
  Shown s;
  s.widget.setDiagramSelectorVisible(true);
  EXPECT_FALSE(s.child<QWidget>("btnXYZ")->isHidden());
  EXPECT_FALSE(s.child<QWidget>("btnUPrimeVPrime")->isHidden());
  s.widget.hideDiagramSelectorAndLuminance();
  EXPECT_TRUE(s.child<QWidget>("btnXYZ")->isHidden());
  EXPECT_TRUE(s.child<QWidget>("btnUPrimeVPrime")->isHidden());
  EXPECT_TRUE(s.child<QWidget>("lblLuminance")->isHidden());
  // The label goes but the row that holds it stays, unlike with showWhitePointLabel and
  // hideLabels.
  EXPECT_FALSE(s.child<QWidget>("lumLabelWidget")->isHidden());
}

TEST(ChromaticityWidget, NarrowWidgetKeepsThePicturesAspect) {
  Shown s;
  s.widget.resize(220, 451);
  s.widget.redraw();
  const QImage xy = s.xy();
  const QSize content = s.child<ReflectionContainerWidget>("reflectionContainerWidgetImage")->contentSize();
  EXPECT_LE(xy.width(), content.width());
  // 500 / 640 is 0.781; the tolerance covers rounding the scaled size to whole pixels.
  EXPECT_NEAR(double(xy.width()) / xy.height(), 500.0 / 640.0, 0.02);
}

TEST(ChromaticityWidget, FormNamesTextsAndProfileLoadedStyle) {
  Shown s;
  EXPECT_EQ(s.widget.objectName(), "ChromaticityWidget");
  EXPECT_EQ(s.widget.windowTitle(), "Form");
  EXPECT_EQ(s.widget.maximumSize(), QSize(10000, 10000));
  EXPECT_EQ(s.child<QLabel>("label_2")->text(), "Target");
  EXPECT_EQ(s.child<QLabel>("label")->text(), "Achieved");
  EXPECT_EQ(s.child<QRadioButton>("btnXYZ")->text(), "xy");
  EXPECT_EQ(s.child<QRadioButton>("btnUPrimeVPrime")->text(), "u'v'");
  EXPECT_EQ(s.child<QLabel>("label_4")->pixmap(Qt::ReturnByValue).size(), QSize(10, 10));
  EXPECT_EQ(s.child<QLabel>("lblLuminance")->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(s.child<QLabel>("lblLuminance")->styleSheet(), "gray_text");
  EXPECT_EQ(s.child<QLabel>("lblWhitePoint")->styleSheet(), "gray_text");
  s.widget.setProfileLoadedStyle();
  // Style sheets are compared as text, so even a changed space in the widget's string fails here.
  EXPECT_EQ(s.child<QWidget>("reflectionContainerWidgetImageUV")->styleSheet(),
            "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgba(189, 189, 189, "
            "255), stop:1 rgba(115, 115, 115, 255));");
}
