// The crop page: the image's crop points drawn as marks when it is shown,
// the automatic crop of a fresh image, marks placed by hand, erasing.

#include "scanner/tests/ScannerPagesSupport.h"
#include "TestPictures.h"

#include <QLabel>
#include <QSignalSpy>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using namespace scannerpagestest;
using namespace scantargettest;

class ScannerCropPage : public ScannerPages {};

TEST_F(ScannerCropPage, WithoutAnImageTheHintIsShown) {
  crop->show();
  EXPECT_EQ(crop->ui.stackedWidget->currentWidget(), crop->ui.loadImagePage);
  EXPECT_EQ(crop->ui.imgDropHintLbl->text(), QStringLiteral("Target not loaded"));
  EXPECT_EQ(crop->ui.titleLabel->text(), QStringLiteral("Crop scanned target"));
  EXPECT_TRUE(crop->ui.imgFilename->text().isEmpty());
  EXPECT_EQ(crop->ui.moveButton->toolTip(), QStringLiteral("Move Crop Mark"));
  // The zoom and move buttons do nothing of their own.
  crop->ui.zoomButton->click();
  crop->ui.moveButton->click();
  EXPECT_TRUE(marks.isEmpty());
  EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ScannerCropPage, ShownForACroppedImageDrawsItsMarksWithoutANewCrop) {
  loadFile(scanFile(2, "16bit"));
  ASSERT_EQ(image()->cropPoints.size(), 4);
  // A crop the user moved by a pixel stays as it is.
  QList<QPoint> moved = image()->cropPoints;
  moved[0] += QPoint(1, 1);
  image()->cropPoints = moved;
  QSignalSpy autoCrops(image(), &TargetImage::sgAutoCropComplete);
  marks.clear();
  crop->show();
  EXPECT_EQ(crop->ui.stackedWidget->currentWidget(), crop->ui.imagePage);
  EXPECT_EQ(scene()->viewMode(), 2);
  EXPECT_EQ(autoCrops.count(), 0);
  EXPECT_EQ(image()->cropPoints, moved);
  EXPECT_EQ(cropMarksIn(scene()), 4);
  EXPECT_EQ(lastMark(marks, 55), 1);
  crop->grab().save(vdt::test::picturePath(QStringLiteral("scanpages-crop-korvel.png")));
}

TEST_F(ScannerCropPage, FreshImageCroppedOnceWhenShown) {
  loadFile(scanFile(2, "8bit"));
  const QList<QPoint> found = image()->cropPoints;
  image()->clearCropPoints();
  QSignalSpy autoCrops(image(), &TargetImage::sgAutoCropComplete);
  crop->show();
  EXPECT_EQ(autoCrops.count(), 1);
  EXPECT_EQ(image()->cropPoints, found);
  EXPECT_EQ(lastMark(marks, 55), 1);
  EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ScannerCropPage, FailedAutoCropWarnsAndLeavesTheStep) {
  loadFile(scanFile(2, "turned90"));
  ASSERT_NE(image(), nullptr);
  marks.clear();
  crop->show();
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral(
                             "Failed to automatically detect and mark the crop marks, Please mark each crop mark "
                             "manually by moving the mouse cross-hair over it and clicking the mouse button.")});
  EXPECT_EQ(lastMark(marks, 55), -1);
}

TEST_F(ScannerCropPage, ManualCropByFourMousePressesSamplesThePatches) {
  loadFile(scanFile(2, "16bit"));
  const QList<QPoint> found = image()->cropPoints;
  crop->show();
  crop->ui.eraseButton->click();
  EXPECT_EQ(cropMarksIn(scene()), 0);
  EXPECT_TRUE(image()->cropPoints.isEmpty());
  EXPECT_EQ(crop->cursor().shape(), Qt::CrossCursor);
  marks.clear();

  crop->ui.manualCropButton->click();
  EXPECT_EQ(crop->cursor().shape(), Qt::CrossCursor);
  for (int i = 0; i < 3; ++i)
    clickScene(scene(), QPointF(found[i]));
  // Three marks: the step is not done and the points wait.
  crop->onCropPointAdded();
  EXPECT_EQ(lastMark(marks, 55), 0);
  EXPECT_TRUE(image()->cropPoints.isEmpty());

  clickScene(scene(), QPointF(found[3]));
  EXPECT_EQ(cropMarksIn(scene()), 4);
  EXPECT_EQ(image()->cropPoints, found);
  EXPECT_EQ(lastMark(marks, 55), 1);
  EXPECT_EQ(crop->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(workflow()->patches().size(), 288);
  // The load page is not shown: it judged nothing.
  EXPECT_EQ(lastMark(marks, 53), -1);
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
}

TEST_F(ScannerCropPage, AutoCropButtonFindsTheMarksAgain) {
  loadFile(scanFile(2, "8bit"));
  const QList<QPoint> found = image()->cropPoints;
  crop->show();
  crop->ui.eraseButton->click();
  marks.clear();
  crop->ui.autoCropButton->click();
  EXPECT_EQ(image()->cropPoints, found);
  EXPECT_EQ(cropMarksIn(scene()), 4);
  EXPECT_EQ(lastMark(marks, 55), 1);
  marks.clear();
  crop->onAutoCropComplete();
  EXPECT_EQ(lastMark(marks, 55), 1);
}

}  // namespace
