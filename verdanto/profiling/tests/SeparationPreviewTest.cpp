// The separation preview of the build-settings page: the sample pictures it
// finds, the five pictures of one computation on the real engine, the
// 1500 ms delay, the picture buttons, and the choice of another sample
// picture; the sample-picture chooser and the picture holder.
#include "PresetPageFixture.h"

#include "GraphicsLibrary.h"
#include "ImageHolder.h"
#include "selectionSampleImage.h"

#include <QFileInfo>
#include <QPainter>

using namespace proftest;

namespace {
// The share of pixels of a picture darker than near-white.
double inkedShare(const QImage& picture) {
  int inked = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 245)
        ++inked;
  return picture.isNull() ? 0 : double(inked) / (picture.width() * picture.height());
}
QString sourceName() { return QFileInfo(ProfileConfiguration::preview()->theSourceImage).fileName(); }
} // namespace

TEST_F(PresetPage, ASampleNumberIsTheFirstFieldOfItsName) {
  const std::pair<const char*, int64_t> cases[] = {{"1_separation.tif", 1}, {"12_a.TIF", 12}, {"2.7_b.tif", 2},
                                                   {"composite.tif", 0},    {"-3_x.tif", -3}, {"7.tif", 7}};
  for (const auto& [name, number] : cases)
    EXPECT_EQ(ProfileConfiguration::sampleNumber(name), number) << name;
}

TEST_F(PresetPage, ThePageListsEachPositiveSampleNumberOnce) {
  ownSampleFolder(QStringList{"2_separation.tif", "1_separation.tif", "composite.tif", "notes.txt", "2_other.TIF",
                              "5_big.tiff"});
  auto page = openPage();
  EXPECT_EQ(page->separationImageNames, (QVector<int64_t>{1, 2}));
  EXPECT_EQ(page->previewImageNumber, 0);
  EXPECT_EQ(sourceName(), "1_separation.tif");
}

TEST_F(PresetPage, WithoutASampleFolderThePreviewIsMadeFromTheFirstSample) {
  ownSampleFolder(std::nullopt);
  auto page = openPage();
  EXPECT_TRUE(page->separationImageNames.isEmpty());
  ASSERT_TRUE(ProfileConfiguration::preview());
  EXPECT_EQ(sourceName(), "1_separation.tif");
  // There is nothing to compute: the buttons stay empty.
  page->DoUpdatePreview();
  EXPECT_TRUE(page->separation[0]->getPicture().isNull());
}

TEST_F(PresetPage, AComputationFillsTheFiveButtonsAndShowsThePressedOne) {
  auto page = openPage();
  EXPECT_EQ(page->previewImage->backdrop(), GraphicsLibrary::NamedImage("composite", "separation"));
  EXPECT_TRUE(page->separation[0]->isChecked());
  // The page does not use its patches for the preview.
  page->DoUpdatePreview();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(page->separation[i]->getPicture().size(), QSize(250, 190)) << i;
    EXPECT_FALSE(page->separation[i]->getPicture().isNull()) << i;
  }
  EXPECT_EQ(page->previewImage->backdrop(), page->separation[0]->getPicture());
  EXPECT_GT(inkedShare(page->separation[4]->getPicture()), 0.05);

  // Black limit 0: no black at all.
  page->blackLimit->setText("0");
  page->DoUpdatePreview();
  EXPECT_EQ(inkedShare(page->separation[4]->getPicture()), 0.0);
  EXPECT_GT(inkedShare(page->separation[1]->getPicture()), 0.05);
}

TEST_F(PresetPage, EditsRestartOneDelayAndItsEndComputesOnce) {
  auto page = openPage();
  page->Timer2->stop();
  page->tac->setText("300");
  page->gcrAmount->setText("50");
  page->blackCurveType->setListIndex(4);
  EXPECT_TRUE(page->Timer2->isActive());
  EXPECT_TRUE(page->Timer2->isSingleShot());
  EXPECT_EQ(page->Timer2->interval(), 1500);
  EXPECT_TRUE(page->separation[0]->getPicture().isNull());
  // The timer's end is the computation.
  page->Timer2->stop();
  ASSERT_TRUE(QMetaObject::invokeMethod(page->Timer2, "timeout"));
  EXPECT_FALSE(page->separation[0]->getPicture().isNull());
  EXPECT_FALSE(page->Timer2->isActive());
  // The version is no preview edit.
  page->profileVersion->setListIndex(0);
  EXPECT_FALSE(page->Timer2->isActive());
}

TEST_F(PresetPage, PictureButtonsChooseWhatTheCanvasShows) {
  auto page = openPage();
  const QImage composite = GraphicsLibrary::NamedImage("composite", "separation");
  // Before any computation the C button shows the skin's composite.
  page->separation[1]->click();
  EXPECT_TRUE(page->separation[1]->isChecked());
  EXPECT_FALSE(page->separation[0]->isChecked());
  EXPECT_EQ(page->previewImage->backdrop(), composite);

  page->DoUpdatePreview();
  EXPECT_EQ(page->previewImage->backdrop(), page->separation[1]->getPicture());
  page->separation[4]->click();
  EXPECT_EQ(page->previewImage->backdrop(), page->separation[4]->getPicture());
  EXPECT_FALSE(page->separation[1]->isChecked());

  // Clicking the pressed button releases it; the canvas keeps its picture,
  // also through later computations.
  const QImage shown = page->previewImage->backdrop();
  page->separation[4]->click();
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(page->separation[i]->isChecked()) << i;
  page->tac->setText("200");
  page->DoUpdatePreview();
  EXPECT_EQ(page->previewImage->backdrop(), shown);
  // A click on the canvas does nothing.
  EXPECT_FALSE(page->previewImage->Event_MouseDown(10, 10));
}

TEST_F(PresetPage, ChoosingASampleComputesAtOnceAndAnUnlistedNumberKeepsThePicture) {
  ownSampleFolder(QStringList{"1_separation.tif", "2_separation.tif", "composite.tif", "-4_neg.tif"});
  auto page = openPage();
  QList<int64_t> offered;
  int64_t answer = 2;
  ProfileConfiguration::chooseSampleImage = [&](QWidget*, int64_t current) {
    offered << current;
    return answer;
  };
  page->SelectSampleImage_Action();
  EXPECT_EQ(page->previewImageNumber, 1);
  EXPECT_EQ(sourceName(), "2_separation.tif");
  EXPECT_FALSE(page->separation[0]->getPicture().isNull());
  EXPECT_FALSE(page->Timer2->isActive() && page->separation[0]->getPicture().isNull());

  // 0 (the composite) and the 1 of a negative number when the list has no 1
  // are not sample pictures: the one in use stays.
  for (int64_t unlisted : {int64_t(0), int64_t(7)}) {
    answer = unlisted;
    page->SelectSampleImage_Action();
    EXPECT_EQ(page->previewImageNumber, 1) << unlisted;
    EXPECT_EQ(sourceName(), "2_separation.tif") << unlisted;
  }
  EXPECT_EQ(offered, (QList<int64_t>{1, 2, 2}));
}

// ---- The chooser

TEST_F(PresetPage, TheChooserListsEveryTifWithItsNumberAndSelectsTheLastOfTheGivenOne) {
  ownSampleFolder(QStringList{"12_a.TIF", "2.7_b.tif", "2_dup.tif", "composite.tif", "-3_neg.tif", "x.tiff",
                              "readme.txt"});
  selectionSampleImage chooser(2);
  ASSERT_FALSE(chooser.closedItself());
  QList<int64_t> numbers;
  for (int row = 0; row < chooser.theSelection->count(); ++row)
    numbers << chooser.theSelection->item(row)->data(Qt::UserRole).toLongLong();
  // The folder's order, by name.
  EXPECT_EQ(numbers, (QList<int64_t>{-3, 12, 2, 2, 0}));
  EXPECT_EQ(chooser.theSelection->currentRow(), 3);
  EXPECT_TRUE(chooser.theOKbutton->isEnabled());
  EXPECT_EQ(chooser.getSelection(), 2);

  chooser.theSelection->setCurrentRow(1);
  chooser.theOKbutton_Action();
  EXPECT_EQ(chooser.getSelection(), 12);
  chooser.theSelection->setCurrentRow(0);
  chooser.theOKbutton_Action();
  EXPECT_EQ(chooser.getSelection(), 1);  // negative
  chooser.theSelection->setCurrentRow(4);
  EXPECT_EQ(chooser.getSelection(), 0);  // the composite
  chooser.kvPushButton1_Action();
  EXPECT_EQ(chooser.getSelection(), 2);  // Cancel: the number given

  chooser.theSelection->clearSelection();
  EXPECT_FALSE(chooser.theOKbutton->isEnabled());
  EXPECT_EQ(chooser.getSelection(), 2);
}

TEST_F(PresetPage, TheChooserWithoutPicturesOffersNothing) {
  ownSampleFolder(QStringList{"readme.txt"});
  selectionSampleImage empty(3);
  EXPECT_EQ(empty.theSelection->count(), 0);
  EXPECT_FALSE(empty.theOKbutton->isEnabled());
  empty.kvPushButton1_Action();
  EXPECT_EQ(empty.getSelection(), 3);
  selectionSampleImage negative(-2);
  negative.kvPushButton1_Action();
  EXPECT_EQ(negative.getSelection(), 1);

  ownSampleFolder(std::nullopt);
  selectionSampleImage none(3);
  EXPECT_TRUE(none.closedItself());
  EXPECT_EQ(none.getSelection(), 0);
}

TEST_F(PresetPage, OnlyTheSelectedRowIsDrawnWithoutTheVeil) {
  ownSampleFolder(QStringList{"1_separation.tif", "2_separation.tif"});
  selectionSampleImage chooser(1);
  const QImage picture = chooser.theSelection->item(0)->data(Qt::UserRole + 1).value<QImage>();
  ASSERT_FALSE(picture.isNull());
  const auto drawRow = [&](int row) {
    QImage cell(250, 190, QImage::Format_ARGB32);
    cell.fill(Qt::black);
    QPainter g(&cell);
    EXPECT_TRUE(chooser.theSelection_CellBackgroundPaint(&g, row, 0, QRect(0, 0, 250, 190)));
    return cell;
  };
  // A pixel of the cyan bar: full colour selected, washed out otherwise.
  const QPoint at(230, 20);
  const QColor original = picture.pixelColor(at);
  const QColor selected = drawRow(0).pixelColor(at);
  const QColor veiled = drawRow(1).pixelColor(at);
  EXPECT_EQ(selected.rgb(), original.rgb());
  EXPECT_GT(veiled.red(), original.red() + 60);
  chooser.theSelection->setCurrentRow(1);
  EXPECT_GT(drawRow(0).pixelColor(at).red(), original.red() + 60);
  EXPECT_EQ(drawRow(1).pixelColor(at).rgb(), original.rgb());
  // Below the last row and without a painter the list paints by itself.
  QImage cell(10, 10, QImage::Format_ARGB32);
  QPainter g(&cell);
  EXPECT_FALSE(chooser.theSelection_CellBackgroundPaint(&g, 2, 0, QRect(0, 0, 10, 10)));
  EXPECT_FALSE(chooser.theSelection_CellBackgroundPaint(nullptr, 0, 0, QRect(0, 0, 10, 10)));
}

TEST_F(PresetPage, AnImageHolderHoldsWhatItWasGiven) {
  ImageHolder holder;
  EXPECT_TRUE(holder.getPicture().isNull());
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  holder.SetImage(picture);
  EXPECT_EQ(holder.getPicture(), picture);
  holder.SetImage(QImage());
  EXPECT_TRUE(holder.getPicture().isNull());
}
