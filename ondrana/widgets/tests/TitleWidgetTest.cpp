/*
 * Checks the banner's start state, its three instrument states, the setters that change only a
 * part of it, and that input does not reach it. The tests call a public method and read the result
 * back from the labels and the style sheet; pictures are compared as images against the same
 * resource loaded directly. showNotConnected, showReadyToMeasure and showCalibrationNeeded set
 * sheet, picture and text together, while setDevice leaves the sheet alone.
 */
#include "widgets/TitleWidget.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// QPixmap has no comparison of its own, while QImage compares pixels. A label without a picture
// gives a null image.
QImage pictureOf(const TitleWidget& banner) {
  return banner.pictureLabel()->pixmap(Qt::ReturnByValue).toImage();
}

QImage resource(const char* path) { return QPixmap(QString::fromLatin1(path)).toImage(); }

}  // namespace

TEST(TitleWidget, FormAndStartState) {
  TitleWidget banner;
  EXPECT_EQ(banner.objectName(), QStringLiteral("TitleWidgetForm"));
  EXPECT_EQ(banner.windowTitle(), QStringLiteral("Form"));
  EXPECT_EQ(banner.pictureLabel()->objectName(), QStringLiteral("iconLabel"));
  EXPECT_EQ(banner.pictureLabel()->text(), QStringLiteral("icon"));
  EXPECT_EQ(banner.textLabel()->objectName(), QStringLiteral("textLabel"));
  EXPECT_EQ(banner.text(), QStringLiteral("TextLabel"));
  EXPECT_EQ(banner.textLabel()->font().pointSize(), 10);
  EXPECT_TRUE(banner.textLabel()->font().bold());
  EXPECT_FALSE(banner.isEnabled());
  EXPECT_TRUE(banner.styleSheet().isEmpty());
  TitleWidget named;
  named.setObjectName(QStringLiteral("reconnectTitleWidget"));
  EXPECT_EQ(named.objectName(), QStringLiteral("reconnectTitleWidget"));
}

// The three instrument states, each with its look and text.
TEST(TitleWidget, InstrumentStates) {
  struct Case {
    void (TitleWidget::*show)(const QString&);
    const char* text;
    const QString& sheet;
    const char* picture;
  };
  const Case cases[] = {
      {&TitleWidget::showNotConnected, "ZaDav 3 PLUS not connected", TitleWidget::notReadyStyleSheet(),
       ":/Transmissive/InstrumentStatus_NotConnected.png"},
      {&TitleWidget::showReadyToMeasure, "ZaDav 3 PLUS connected. Ready to measure.", TitleWidget::readyStyleSheet(),
       ":/Transmissive/InstrumentStatus_Connected.png"},
      {&TitleWidget::showCalibrationNeeded, "ZaDav 3 PLUS connected. Calibration needed.",
       TitleWidget::notReadyStyleSheet(), ":/Transmissive/InstrumentStatus_NotConnected.png"},
  };
  // One banner goes through all rows, so each call has to replace what the one before left: the
  // yellow look must come back after the blue one.
  TitleWidget banner;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    (banner.*c.show)(QStringLiteral("ZaDav 3 PLUS"));
    EXPECT_EQ(banner.text(), QString::fromLatin1(c.text));
    EXPECT_EQ(banner.styleSheet(), c.sheet);
    // Two null images compare equal, so a missing resource would otherwise let the next check
    // pass.
    EXPECT_FALSE(resource(c.picture).isNull());
    EXPECT_EQ(pictureOf(banner), resource(c.picture));
  }
  // The rows only compare with the widget's own functions; the literal text is pinned here.
  EXPECT_EQ(TitleWidget::notReadyStyleSheet(),
            QStringLiteral("QWidget { background-color : rgb(255,212,0); color : black;border-radius: 5px;}"));
  EXPECT_EQ(TitleWidget::readyStyleSheet(),
            QStringLiteral("QWidget { background-color : rgb(55,132,233); color : white;border-radius: 5px;}"));
}

// setDevice changes picture and text and keeps the strip's colours.
TEST(TitleWidget, SetDeviceKeepsTheLook) {
  TitleWidget banner;
  banner.showCalibrationNeeded(QStringLiteral("ZaDav 3 PLUS"));
  banner.setDevice(QStringLiteral(":/Transmissive/InstrumentStatus_Connected.png"), QStringLiteral("Done"));
  EXPECT_EQ(banner.styleSheet(), TitleWidget::notReadyStyleSheet());
  EXPECT_EQ(banner.text(), QStringLiteral("Done"));
  EXPECT_EQ(pictureOf(banner), resource(":/Transmissive/InstrumentStatus_Connected.png"));
  // A path that does not load empties the label instead of keeping the last picture.
  banner.setDevicePicture(QStringLiteral(":/no/such.png"));
  EXPECT_TRUE(banner.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
  banner.setStatusText(QStringLiteral("Only text"));
  EXPECT_EQ(banner.text(), QStringLiteral("Only text"));
  banner.showReadyToMeasure(QStringLiteral("ZaDav 3 PLUS"));
  EXPECT_EQ(banner.styleSheet(), TitleWidget::readyStyleSheet());
}

// Clicks and keys never reach it, whatever it shows.
TEST(TitleWidget, IgnoresInput) {
  // Counts only what QWidget::event hands on. It drops mouse and key events for a disabled widget,
  // and the banner starts disabled.
  struct Counting : TitleWidget {
    int events = 0;
    void mousePressEvent(QMouseEvent*) override { ++events; }
    void keyPressEvent(QKeyEvent*) override { ++events; }
  };
  Counting banner;
  banner.resize(300, 30);
  banner.show();
  // The second pass runs after a state call, so a call that enabled the banner would show up in
  // the count.
  for (int look = 0; look < 2; ++look) {
    if (look) banner.showReadyToMeasure(QStringLiteral("ZaDav 3 PLUS"));
    QTest::mouseClick(&banner, Qt::LeftButton);
    QTest::keyClick(&banner, Qt::Key_Space);
  }
  EXPECT_EQ(banner.events, 0);
}
