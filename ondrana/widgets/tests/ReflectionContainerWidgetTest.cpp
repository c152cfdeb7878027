/*
 * Checks a container that places a content area above a reflection strip, and the strip on its
 * own. The container tests follow a content widget into the layout, through replacement and
 * deletion, and under a size smaller than it asks for. The strip tests paint it into an image and
 * inspect colour and alpha, first without a source and then with a two-coloured one.
 */
#include "widgets/ReflectionContainerWidget.h"

#include "widgets/tests/WidgetPixels.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>

#include <gtest/gtest.h>

using namespace widgetpixels;

TEST(ReflectionContainerWidget, TheFormHoldsTheContentAreaOverTheStrip) {
  ReflectionContainerWidget container;
  EXPECT_EQ(container.objectName(), QStringLiteral("ReflectionContainerWidget"));
  EXPECT_EQ(container.mainWidget()->objectName(), QStringLiteral("mainWidget"));
  EXPECT_EQ(container.reflectionWidget()->objectName(), QStringLiteral("reflectionWidget"));
  // Ignored lets the area become narrower than its content would like, which the small container
  // further down depends on.
  EXPECT_EQ(container.mainWidget()->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  EXPECT_EQ(container.contentWidget(), nullptr);
}

// Replacing content only takes the old widget out of the layout. It stays a child of the content
// area, so whoever replaces it must delete it if it should go.
TEST(ReflectionContainerWidget, ANewContentTakesTheFirstPlaceAndTheOldStaysAChild) {
  ReflectionContainerWidget container;
  auto* first = new QWidget;
  container.setContentWidget(first);
  EXPECT_EQ(first->parentWidget(), container.mainWidget());
  EXPECT_EQ(container.mainWidget()->layout()->count(), 1);
  auto* second = new QWidget;
  container.setContentWidget(second);
  EXPECT_EQ(container.contentWidget(), second);
  EXPECT_EQ(container.mainWidget()->layout()->count(), 1);
  EXPECT_EQ(container.mainWidget()->layout()->itemAt(0)->widget(), second);
  // Outside the layout, not deleted, not hidden.
  EXPECT_EQ(first->parentWidget(), container.mainWidget());
  // isHidden() reports the widget's own state, so it can be false although the container is never
  // shown here.
  EXPECT_FALSE(first->isHidden());
  // The usual replacement deletes the old content first: it leaves the layout by itself.
  delete second;
  EXPECT_EQ(container.mainWidget()->layout()->count(), 0);
  auto* third = new QWidget;
  container.setContentWidget(third);
  EXPECT_EQ(container.mainWidget()->layout()->itemAt(0)->widget(), third);
}

TEST(ReflectionContainerWidget, TheContentSizeIsTheContentAreasEvenWhenSmall) {
  ReflectionContainerWidget container;
  auto* content = new QWidget;
  content->setMinimumSize(300, 300);
  container.setContentWidget(content);
  container.resize(60, 50);
  // Showing the container applies the pending resize and layout; sizes read earlier could be
  // stale.
  container.show();
  const QSize area = container.mainWidget()->size();
  EXPECT_EQ(container.contentSize(), area);
  EXPECT_EQ(container.contentAreaSize(), area);
  EXPECT_LE(area.width(), 60);
}

TEST(ReflectionWidget, WithoutASourceTheStripPaintsNothing) {
  ReflectionWidget strip;
  strip.resize(50, 40);
  strip.setObjectName(QStringLiteral("reflection-empty"));
  const QImage image = picture(strip);
  const QColor background = strip.palette().color(QPalette::Window);
  EXPECT_EQ(count(image, strip.rect(), [&](const QColor& c) { return c != background; }), 0);
}

TEST(ReflectionWidget, TheSourceIsMirroredAndFadesOutDownwards) {
  // A source whose top half is red and bottom half blue.
  QWidget source;
  source.resize(40, 100);
  auto* top = new QWidget(&source);
  top->setGeometry(0, 0, 40, 50);
  top->setAutoFillBackground(true);
  top->setPalette(QPalette(Qt::red));
  auto* bottom = new QWidget(&source);
  bottom->setGeometry(0, 50, 40, 50);
  bottom->setAutoFillBackground(true);
  bottom->setPalette(QPalette(Qt::blue));
  ReflectionWidget strip;
  strip.resize(40, 100);
  strip.setObjectName(QStringLiteral("reflection"));
  // The source is never shown; the strip has to render it all the same.
  strip.setSourceWidget(&source);
  EXPECT_EQ(strip.sourceWidget(), &source);
  QImage image(strip.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Empty render flags leave out the window background, so the alpha in the image comes from the
  // reflection alone.
  strip.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  // Mirrored: the source's bottom edge (blue) touches the top of the strip at half opacity...
  const QColor nearTop = image.pixelColor(20, 1);
  EXPECT_GT(nearTop.blue(), 100);
  EXPECT_EQ(nearTop.red(), 0);
  EXPECT_NEAR(nearTop.alpha(), 128, 8);
  // ...fading out, and the source's top 60 % (all the red) is gone.
  EXPECT_LT(image.pixelColor(20, 30).alpha(), nearTop.alpha());
  EXPECT_EQ(count(image, image.rect(), [](const QColor& c) { return c.alpha() > 0 && c.red() > 0; }), 0);
  // Only the source's lower 40 % is reflected: strip rows 0 to 39 mirror source rows 99 to 60, all
  // blue since blue starts at row 50. Row 60 is past the end.
  EXPECT_EQ(image.pixelColor(20, 60).alpha(), 0);
}
