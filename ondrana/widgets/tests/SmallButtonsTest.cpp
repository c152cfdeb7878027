#include "widgets/TitleWidget.h"
#include "widgets/WidgetOpacity.h"
#include "widgets/tests/WidgetPixels.h"
#include "widgets/WidgetResources.h"
#include "widgets/WorkflowStartButton.h"
#include "widgets/iPhotoButton.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

const QString kNormal = QStringLiteral(":/Warning-Icon-60x54.png");
const QString kPressed = QStringLiteral(":/Close-icon-13x13.png");

QSize shownPicture(const iPhotoButton& button) {
  const QPixmap* p = button.imageLabel()->pixmap();
  return p ? p->size() : QSize();
}

} // namespace

TEST(iPhotoButton, ReleasesAndTheirLabelStyles) {
  registerWidgetImages();
  struct Step {
    Qt::MouseButton button;
    bool doubleClick;
    int clicks;
    QString image, text;
    bool toggled;
  };
  struct Case {
    bool toggleable;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {false,
       {{Qt::LeftButton, false, 1, "", "font: 10px;", false},
        {Qt::LeftButton, false, 2, "", "font: 10px;", false},
        {Qt::RightButton, false, 2, "", "font: 10px;", false}}},
      {true,
       {{Qt::LeftButton, false, 1, "imgReleased", "txtReleased", true},
        {Qt::RightButton, false, 1, "imgReleased", "txtReleased", true},
        {Qt::LeftButton, false, 2, "", "font: 10px;", false},
        {Qt::LeftButton, true, 3, "imgReleased", "txtReleased", true}}},
  };
  for (const Case& c : cases) {
    iPhotoButton button(nullptr, kNormal, kPressed, QStringLiteral("Help"), c.toggleable);
    button.resize(40, 40);
    EXPECT_EQ(button.textLabel()->text(), QStringLiteral("Help"));
    EXPECT_EQ(button.textLabel()->styleSheet(), QStringLiteral("font: 10px;"));
    EXPECT_EQ(shownPicture(button), QSize(60, 54));
    QSignalSpy clicks(&button, &iPhotoButton::sgClicked);
    int n = 0;
    for (const Step& s : c.steps) {
      if (s.doubleClick) {
        QTest::mouseDClick(&button, s.button);
      } else {
        QTest::mousePress(&button, s.button);
        if (s.button == Qt::LeftButton)
          EXPECT_EQ(shownPicture(button), QSize(13, 13));
        // Released far outside: the release still counts.
        QTest::mouseRelease(&button, s.button, Qt::NoModifier, QPoint(500, 500));
      }
      EXPECT_EQ(clicks.size(), s.clicks) << c.toggleable << " step " << n;
      EXPECT_EQ(button.imageLabel()->styleSheet(), s.image) << c.toggleable << " step " << n;
      EXPECT_EQ(button.textLabel()->styleSheet(), s.text) << c.toggleable << " step " << n;
      EXPECT_EQ(button.isToggled(), s.toggled) << c.toggleable << " step " << n;
      EXPECT_EQ(shownPicture(button), QSize(60, 54));
      ++n;
    }
  }
}

TEST(iPhotoButton, SetToggledFalseIsOnePixelSmallerAndSetPressedIsTheSame) {
  iPhotoButton button(nullptr, kNormal, kPressed, QStringLiteral("Home"), true);
  iPhotoButton::click(&button);
  EXPECT_TRUE(button.isToggled());
  button.setToggled(true);  // no style change
  EXPECT_EQ(button.textLabel()->styleSheet(), QStringLiteral("txtReleased"));
  button.setPressed(false);
  EXPECT_FALSE(button.isToggled());
  EXPECT_EQ(button.textLabel()->styleSheet(), QStringLiteral("font: 9px;"));
  EXPECT_EQ(button.imageLabel()->styleSheet(), QString());
}

TEST(iPhotoButton, ThePlainForm) {
  iPhotoButton button;
  EXPECT_EQ(button.objectName(), QStringLiteral("iPhotoButton"));
  EXPECT_EQ(button.windowTitle(), QStringLiteral("JaskelWidget"));
  EXPECT_EQ(button.imageLabel()->text(), QStringLiteral("IMAGE"));
  EXPECT_EQ(button.textLabel()->text(), QStringLiteral("Text"));
  EXPECT_EQ(button.textLabel()->styleSheet(), QStringLiteral("font: 12px;"));
  EXPECT_FALSE(button.isToggleable());
  QSignalSpy clicks(&button, &iPhotoButton::sgClicked);
  QTest::mousePress(&button, Qt::LeftButton);  // no pressed picture yet: an empty one
  EXPECT_TRUE(button.imageLabel()->pixmap() == nullptr || button.imageLabel()->pixmap()->isNull());
  button.setImage(kNormal);
  button.setPressedImage(kPressed);
  button.setText(QStringLiteral("Assets"));
  EXPECT_EQ(shownPicture(button), QSize(60, 54));
  iPhotoButton::click(&button);
  EXPECT_EQ(clicks.size(), 1);
  EXPECT_EQ(button.textLabel()->text(), QStringLiteral("Assets"));
}

TEST(WorkflowStartButton, TheVisibleTextIsTheInnerLabel) {
  WorkflowStartButton button(QStringLiteral("Display Profiling"));
  button.setObjectName(QStringLiteral("WorkflowStartButton"));
  EXPECT_EQ(button.labelText(), QStringLiteral("Display Profiling"));
  EXPECT_TRUE(button.text().isEmpty());
  button.setLabelText(QStringLiteral("Display Profiling (M3)"));
  EXPECT_EQ(button.labelText(), QStringLiteral("Display Profiling (M3)"));
  EXPECT_EQ(button.minimumHeight(), 21);
  EXPECT_EQ(button.maximumHeight(), 21);
  button.resize(200, 21);
  QSignalSpy clicked(&button, &QPushButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.label()->geometry().center());
  EXPECT_EQ(clicked.size(), 1);
  widgetpixels::picture(button);
}

TEST(WidgetOpacity, ReadsAndWritesTheOpacityEffect) {
  struct Case {
    bool effect;
    qreal initial, set, readBack;
  };
  const Case cases[] = {{false, 1.0, 0.5, 1.0}, {true, 0.5, 0.7, 0.7}, {true, 1.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    QWidget widget;
    if (c.effect) {
      auto* effect = new QGraphicsOpacityEffect(&widget);
      effect->setOpacity(c.initial);
      widget.setGraphicsEffect(effect);
    }
    EXPECT_DOUBLE_EQ(widgetOpacity(&widget), c.initial);
    setWidgetOpacity(&widget, c.set);
    EXPECT_DOUBLE_EQ(widgetOpacity(&widget), c.readBack);
    EXPECT_EQ(widget.graphicsEffect() != nullptr, c.effect);
  }
  EXPECT_DOUBLE_EQ(widgetOpacity(nullptr), 1.0);
  setWidgetOpacity(nullptr, 0.3);
}

TEST(TitleWidget, PictureAndBoldStatusText) {
  registerWidgetImages();
  TitleWidget banner;
  banner.setStyleSheet(
      QStringLiteral("QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}"));
  banner.setMinimumHeight(45);
  banner.resize(400, 60);
  EXPECT_TRUE(banner.textLabel()->font().bold());
  EXPECT_EQ(banner.textLabel()->font().pointSize(), 10);
  banner.setDevice(kNormal, QStringLiteral("Connect your instrument"));
  EXPECT_EQ(banner.pictureLabel()->pixmap()->size(), QSize(60, 54));
  EXPECT_EQ(banner.textLabel()->text(), QStringLiteral("Connect your instrument"));
  banner.setText(QStringLiteral("Instrument connected"));
  EXPECT_EQ(banner.textLabel()->text(), QStringLiteral("Instrument connected"));
  EXPECT_EQ(banner.text(), QStringLiteral("Instrument connected"));
  EXPECT_EQ(banner.pictureLabel()->pixmap()->size(), QSize(60, 54));
  const QImage picture = widgetpixels::picture(banner);
  // The owner's yellow background is painted.
  EXPECT_GT(widgetpixels::count(picture, QRect(300, 5, 90, 10),
                                [](const QColor& c) { return widgetpixels::near(c, 255, 212, 0); }),
            100);
  // A missing picture leaves the label empty.
  banner.setDevice(QStringLiteral(":/no/such/picture.png"), QStringLiteral("Offline"));
  EXPECT_TRUE(banner.pictureLabel()->pixmap() == nullptr || banner.pictureLabel()->pixmap()->isNull());
}
