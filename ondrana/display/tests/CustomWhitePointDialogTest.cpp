// The custom white point dialog: what OK reports for each choice, the
// marker drawn for a typed x, y, and the result code that carries nothing.

#include "display/CustomWhitePointDialog.h"
#include "TestPictures.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works the custom white point dialog from outside: the helpers find its widgets by object name
// and type into them, and the tests read the signals it sends, its result code and the picture it
// draws. Since OK and Cancel both close with 0, the choice is checked through the two overloads of
// one signal, a temperature or an x, y pair. The last tests compare the diagram's pixels before
// and after typing and measure the widgets at the smallest size.
template <class T>
T* child(CustomWhitePointDialog& dialog, const char* name) {
  return dialog.findChild<T*>(QLatin1String(name));
}

// setText() does not emit editingFinished, so it is sent by hand as leaving the field would do.
// The field name must match an object name, because findChild gives null for an unknown one.
void type(CustomWhitePointDialog& dialog, const char* field, const QString& text) {
  auto* edit = child<QLineEdit>(dialog, field);
  edit->setText(text);
  emit edit->editingFinished();
}

}  // namespace

TEST(CustomWhitePointDialog, OkReportsTheChosenWhiteAndClosesWithResultZero) {
  struct Case {
    const char* name;
    std::function<void(CustomWhitePointDialog&)> edit;
    int temperature;  // -1: no temperature signal
    double x;         // < 0: no x, y signal
    double y;
  };
  // Text that is no number still counts as a temperature: "warm" is reported as 0, and 0 is not
  // negative, so one signal is expected. Choosing x, y without editing reports the pair 0.332,
  // 0.347.
  const std::vector<Case> cases = {
      {"defaults", [](CustomWhitePointDialog&) {}, 5502, -1, -1},
      {"xy unedited", [](CustomWhitePointDialog& d) { child<QRadioButton>(d, "rbXy")->setChecked(true); }, -1, 0.332,
       0.347},
      {"typed temperature",
       [](CustomWhitePointDialog& d) { type(d, "lEditColorTemp", QStringLiteral("6504")); }, 6504, -1, -1},
      {"not a number", [](CustomWhitePointDialog& d) { type(d, "lEditColorTemp", QStringLiteral("warm")); }, 0, -1,
       -1},
      {"typed xy",
       [](CustomWhitePointDialog& d) {
         child<QRadioButton>(d, "rbXy")->setChecked(true);
         type(d, "lEditX", QStringLiteral("0.3127"));
         type(d, "lEditY", QStringLiteral("0.329"));
       },
       -1, 0.3127, 0.329},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomWhitePointDialog dialog;
    EXPECT_EQ(dialog.objectName(), "_customWhitePointDialog");
    EXPECT_EQ(dialog.windowTitle(), "Custom White Point");
    // Both signals share one name, so the overload is picked by its argument types. Each spy must
    // also prove that the other kind of report stayed away.
    QSignalSpy temperature(&dialog, qOverload<int>(&CustomWhitePointDialog::sgSetCustomWhitePoint));
    QSignalSpy xy(&dialog, qOverload<double, double>(&CustomWhitePointDialog::sgSetCustomWhitePoint));
    c.edit(dialog);
    // A fresh dialog's result is already 0. Setting 5 first shows that closing really writes the
    // 0.
    dialog.setResult(5);
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), 0);
    // The count is asserted before first() is called, which needs a list that is not empty.
    ASSERT_EQ(temperature.count(), c.temperature >= 0 ? 1 : 0);
    if (c.temperature >= 0)
      EXPECT_EQ(temperature.first().first().toInt(), c.temperature);
    ASSERT_EQ(xy.count(), c.x >= 0 ? 1 : 0);
    if (c.x >= 0) {
      EXPECT_DOUBLE_EQ(xy.first().at(0).toDouble(), c.x);
      EXPECT_DOUBLE_EQ(xy.first().at(1).toDouble(), c.y);
    }
  }
  // Cancel gives the same 0 as OK, so a caller cannot tell them apart by the result and has to go
  // by the signals.
  CustomWhitePointDialog cancelled;
  cancelled.setResult(5);
  child<QDialogButtonBox>(cancelled, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(cancelled.result(), 0);
}

TEST(CustomWhitePointDialog, TypedCoordinatesAreMarkedOnTheDiagram) {
  CustomWhitePointDialog dialog;
  // Taken before any typing, as the reference for each later comparison.
  const QImage plain = dialog.picture();
  ASSERT_FALSE(plain.isNull());
  // The temperature field draws nothing.
  type(dialog, "lEditColorTemp", QStringLiteral("9300"));
  EXPECT_TRUE(dialog.point().isEmpty());
  EXPECT_EQ(dialog.picture(), plain);

  type(dialog, "lEditX", QStringLiteral("0.3127"));
  type(dialog, "lEditY", QStringLiteral("0.329"));
  // The point holds 1.0 first and then x and y. It is checked after both fields are typed.
  EXPECT_EQ(dialog.point(), (QList<double>{1.0, 0.3127, 0.329}));
  const QImage marked = dialog.picture();
  // The cross centred at (176, 416), its arms 3 pixels long, the ring around.
  for (const QPoint p : {QPoint(176, 416), QPoint(173, 416), QPoint(179, 416), QPoint(176, 413), QPoint(176, 419)})
    EXPECT_EQ(marked.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
  const QImage plainArgb = plain.convertToFormat(QImage::Format_ARGB32);
  int changed = 0;
  // The window runs from 165 to 187 and from 405 to 427, 11 pixels to each side of the centre
  // (176, 416).
  for (int y = 405; y < 428; ++y)
    for (int x = 165; x < 188; ++x)
      changed += marked.pixelColor(x, y) != plainArgb.pixelColor(x, y);
  int outside = 0;
  // Outside that window every seventh pixel in both directions is sampled, and none may differ.
  for (int y = 0; y < plain.height(); y += 7)
    for (int x = 0; x < plain.width(); x += 7)
      if ((x < 165 || x >= 188 || y < 405 || y >= 428) &&
          marked.pixelColor(x, y) != plainArgb.pixelColor(x, y))
        ++outside;
  // A cross with arms of 3 pixels covers 1 + 4 * 3 = 13 pixels, so at least that many must have
  // changed.
  EXPECT_GT(changed, 12);
  EXPECT_EQ(outside, 0);
  // D65 sits in the light middle of the drawn locus, not on the background.
  const QColor underMarker = plain.pixelColor(176, 416);
  EXPECT_NE(underMarker, plain.pixelColor(0, 0));
  EXPECT_GT(underMarker.lightness(), 200);
  marked.save(vdt::test::picturePath(QStringLiteral("custom-white-point-marker.png")));
}

TEST(CustomWhitePointDialog, AtItsSmallestSizeEveryTextShowsWhole) {
  CustomWhitePointDialog dialog;
  dialog.resize(dialog.minimumSize());
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.size(), QSize(640, 480));
  dialog.grab().save(vdt::test::picturePath(QStringLiteral("drest-custom-white-point.png")));
  // Hidden widgets have no useful size. Pictures are judged by their proportions, wrapped labels
  // by the height their width needs, and the rest by their preferred width.
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)))
      continue;
    SCOPED_TRACE(w->objectName().toStdString());
    const auto* label = qobject_cast<QLabel*>(w);
    if (label && label->hasScaledContents())
      EXPECT_NEAR(double(w->width()) / w->height(), double(w->sizeHint().width()) / w->sizeHint().height(), 0.02)
          << "the diagram keeps its proportions";
    else if (label && label->wordWrap())
      EXPECT_GE(w->height(), w->heightForWidth(w->width()));
    else
      EXPECT_GE(w->width(), w->sizeHint().width());
    // The widget may sit inside nested containers, so its corner is mapped to the dialog before
    // testing that it lies wholly inside.
    EXPECT_TRUE(dialog.rect().contains(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size())));
  }
  for (auto* edit : dialog.findChildren<QLineEdit*>())
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8) << edit->objectName().toStdString();
}
