// The load-target page: the kinds, loading by dialog or drop, compression
// and resolution checks, auto crop, rotation, hand-placed marks with the
// grey-ramp messages, and the help panel.

#include "widgets/HeadsUpHelpWidget.h"
#include "settings/HiddenMessages.h"
#include "scanner/tests/ScannerPagesSupport.h"
#include "app/Customization.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/ScannerUtilities.h"
#include "BadInput.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

#include <tiffio.h>

namespace {

using namespace scannerpagestest;
using namespace scantargettest;

// A plain grey RGB TIFF with its own horizontal and vertical resolution: no
// crop marks on it.
QString blankScan(double xppi, double yppi) {
  // The name carries both resolutions, so blankScan(300, 301) writes blank_300x301.tif and scans
  // of different resolutions can be told apart by file name.
  const QString path = vdt::test::makeTempFolder(QStringLiteral("blank")) +
                       QStringLiteral("/blank_%1x%2.tif").arg(xppi).arg(yppi);
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  const int w = 240, h = 160;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The load page refuses compressed TIFFs outright, so the scan has to be uncompressed to get as
  // far as the crop and the resolution check.
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  // With inches as the unit, the two resolution tags below read as plain ppi. They are set apart
  // from each other so that a scan can be given pixels that are not square.
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(xppi));
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(yppi));
  // One row of 240 x 3 = 720 bytes, all 128, is written for each of the 160 lines. A picture this
  // even gives the auto crop nothing to find.
  std::vector<uint8_t> row(size_t(w) * 3, 128);
  for (int y = 0; y < h; ++y)
    TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
  // Closing writes out the TIFF directory, so the file is complete only after this and must not be
  // loaded before.
  TIFFClose(tif);
  return path;
}

// Adds the choice of a target kind to the common page fixture. Tests here work on the fixture's
// load page and read what it did from the recorded step marks and message boxes.
class ScannerLoadTargetPage : public ScannerPages {
 protected:
  // Kinds are looked up by their item data, because the list is not in number order: kind 13 sits
  // at index 7. A kind that is not in the list gives -1.
  int comboIndexOf(int kind) const { return load->ui.cbTargetType->findData(kind); }
  void choose(int kind) {
    const int index = comboIndexOf(kind);
    load->ui.cbTargetType->setCurrentIndex(index);
    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
    // handler is called by hand with the same index.
    load->on_cbTargetType_activated(index);
  }
};

TEST_F(ScannerLoadTargetPage, BuiltWithTheKindsTheirPicturesAndTheLoadHint) {
  const ScannerLoadTargetForm& ui = load->ui;
  // The two spaces before "image" and the one after it belong to the expected text.
  EXPECT_EQ(ui.scannerReferenceTitleLabel->text(), QStringLiteral("Select target type and  image "));
  EXPECT_EQ(ui.imgDropHintLbl->text(), QStringLiteral("Drop an image file with the scanned target here\n\nor\n\n load "
                                                      "an image file by clicking the button below."));
  EXPECT_EQ(ui.btnLoadImage1->text(), QStringLiteral("Load Image..."));
  EXPECT_EQ(ui.lblFilename->text(), QStringLiteral("Filename"));
  EXPECT_EQ(ui.stackedWidget->currentWidget(), ui.loadImagePage);
  EXPECT_TRUE(ui.messageWidget->isHidden());
  EXPECT_TRUE(ui.lblAutoCropMessage->text().isEmpty());
  EXPECT_TRUE(load->acceptDrops());
  // The view inside the page takes no drops itself, so Qt hands a drop over it to the nearest
  // parent that does, which is the page.
  EXPECT_FALSE(ui.imgGraphicsView->acceptDrops());
  EXPECT_EQ(ui.zoomSlider->minimum(), -24);
  EXPECT_EQ(ui.zoomSlider->maximum(), 24);
  EXPECT_EQ(ui.cbTargetType->maxVisibleItems(), 12);
  EXPECT_EQ(ui.btnAutoCrop->toolTip(), QStringLiteral("Auto Crop"));
  EXPECT_EQ(ui.btnRotateAntiClockwise->toolTip(), QStringLiteral("Rotate Counter Clockwise"));
  EXPECT_TRUE(ui.btnEraseCrop->isFlat());
  EXPECT_FALSE(ui.btnAutoCrop->icon().isNull());
  EXPECT_FALSE(ui.lblImg->pixmap(Qt::ReturnByValue).isNull());

  // The kinds in the prototypes' order, kind 2 chosen with none stored.
  const int order[] = {0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 7, 9, 8, 10, 12, 11};
  // Fatal on a mismatch, because the loop below indexes the expected order and the prototypes by
  // the same row.
  ASSERT_EQ(ui.cbTargetType->count(), 16);
  for (int i = 0; i < 16; ++i) {
    // Row and kind differ from row 7 on: row 7 holds kind 13, row 10 holds kind 7 and row 15 holds
    // kind 11. The item data must carry the kind and not the row.
    EXPECT_EQ(ui.cbTargetType->itemData(i).toInt(), order[i]) << i;
    EXPECT_EQ(ui.cbTargetType->itemText(i), TargetImage::allTargetImages()[i]->targetName()) << i;
    EXPECT_FALSE(QPixmap(ScannerLoadTargetView::previewPicture(order[i])).isNull()) << order[i];
  }
  EXPECT_EQ(ui.cbTargetType->currentData().toInt(), 2);
  EXPECT_EQ(load->targetKind(), 2);
  EXPECT_EQ(ScannerLoadTargetView::previewPicture(13), QStringLiteral(":/Scanner/HCT.png"));
  EXPECT_EQ(ScannerLoadTargetView::previewPicture(8), QStringLiteral(":/Scanner/VarnholtT.png"));
  // The kinds run from 0 to 15, so 16 and -1 are the nearest numbers outside them and must give an
  // empty path.
  EXPECT_TRUE(ScannerLoadTargetView::previewPicture(16).isEmpty());
  EXPECT_TRUE(ScannerLoadTargetView::previewPicture(-1).isEmpty());

  // A stored kind is the next page's.
  OndranaSettings::instance()->setScannerTargetType(13);
  // The stored kind is read when a page is made, so a second page is needed to see it.
  std::unique_ptr<ScannerLoadTargetView> again(framepages::makeScannerLoadTargetView(nullptr));
  auto* other = again.get();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->targetKind(), 13);
  EXPECT_EQ(other->ui.cbTargetType->currentData().toInt(), 13);
}

TEST_F(ScannerLoadTargetPage, KorvelScanLoadedAutoCroppedAtItsMarks) {
  // The scan comes with its target description and the transform that placed it in the picture, so
  // the right corner positions can be worked out below and need not be written down as numbers.
  const FreshScan scan = freshScan(TargetImage::KorvelReflective, 300, 16);
  load->show();
  loadFile(scan.path);
  ASSERT_NE(image(), nullptr);
  EXPECT_EQ(image()->targetType(), 2);
  EXPECT_EQ(WorkFlow::currentType(), 16);
  EXPECT_EQ(load->ui.stackedWidget->currentWidget(), load->ui.imagePage);
  EXPECT_EQ(load->ui.lblFilename->text(), QFileInfo(scan.path).fileName());
  EXPECT_TRUE(load->ui.messageWidget->isHidden());
  // Fatal, since the loop reads all four points by index.
  ASSERT_EQ(image()->cropPoints.size(), 4);
  for (int i = 0; i < 4; ++i) {
    // The corner is known in the target's own coordinates and toPicture takes it to picture
    // pixels. The crop may miss it by up to 2 pixels on each axis. The points also have to come in
    // the order of the target's corners, as they are compared index by index.
    const scantargets::Point want = scantargets::mapped(scan.scan.toPicture, scan.target.corners[size_t(i)]);
    EXPECT_NEAR(image()->cropPoints[i].x(), want.x, 2.0) << i;
    EXPECT_NEAR(image()->cropPoints[i].y(), want.y, 2.0) << i;
  }
  EXPECT_EQ(cropMarksIn(scene()), 4);
  EXPECT_EQ(workflow()->patches().size(), 288);
  // A loaded and cropped scan completes step 53 only. Step 56 stays open because a profile needs
  // more than the scan.
  EXPECT_EQ(lastMark(marks, 53), 1);
  EXPECT_EQ(lastMark(marks, 56), 0);
  // The folder of the scan is remembered, not the path of the file.
  EXPECT_EQ(OndranaSettings::instance()->scannerTargetPath(QString()), QFileInfo(scan.path).absolutePath());
  EXPECT_EQ(ScannerUtilities::instance()->lastTargetFolder(), QFileInfo(scan.path).absolutePath());
  EXPECT_EQ(workflow()->viewTransform(), QTransform());
  // Kind 2 is warned about above 220 ppi when no marks are found, so this 300 ppi scan would have
  // raised the question had its crop failed.
  EXPECT_EQ(boxes.confirmations, 0) << "no resolution warning when the crop succeeds";
  load->grab().save(vdt::test::picturePath(QStringLiteral("scanpages-load-korvel.png")));
}

TEST_F(ScannerLoadTargetPage, DropsLoadTheFirstTiffOnly) {
  const FreshScan scan = freshScan(TargetImage::KorvelReflective, 200, 8);
  // The copy has the same content and differs only in its upper-case suffix, so a refusal can come
  // from the name alone.
  const QString upper = QFileInfo(scan.path).absolutePath() + QStringLiteral("/SCAN.TIF");
  ASSERT_TRUE(QFile::copy(scan.path, upper));

  dropFile(load.get(), upper);
  EXPECT_EQ(image(), nullptr);
  // Fatal, since the next check reads the first text.
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0], QStringLiteral("Format of \"SCAN.TIF\" is not supported. Please save your scan as "
                                           "uncompressed TIFF and try again."));
  // A drop without any file loads nothing and raises no box either: the count stays at the one
  // from the drop before.
  dropUrls(load.get(), {}, false);
  EXPECT_EQ(image(), nullptr);
  EXPECT_EQ(boxes.texts.size(), 1);

  // The second file is the one refused above. The box count staying at 1 shows that it was passed
  // over and not tried after the first.
  dropUrls(load.get(), {QUrl::fromLocalFile(scan.path), QUrl::fromLocalFile(upper)});
  ASSERT_NE(image(), nullptr);
  EXPECT_EQ(image()->originalPath(), scan.path);
  EXPECT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(lastMark(marks, 53), 1);
}

TEST_F(ScannerLoadTargetPage, LzwScanRefusedWithABlankWorkflowLeft) {
  // Kept for comparing addresses only. The refused load replaces the workflow, so this pointer
  // must not be followed afterwards.
  ScannerProfileWorkflow* before = workflow();
  const QString lzw = scanFile(2, "lzw");
  loadFile(lzw);
  ASSERT_EQ(boxes.texts.size(), 1);
  // Both halves use the marker %1 and are therefore filled before they are joined. A single arg on
  // the joined text would put the path in the place of the application name as well.
  EXPECT_EQ(boxes.texts[0], QStringLiteral("%1 is a compressed TIFF image.\n\n").arg(lzw) +
                                QStringLiteral("%1 does not support compressed TIFF images as they do not have "
                                               "sufficient data to be able to make good scanner profiles. Please "
                                               "re-scan your target, save as uncompressed TIFF and try again. ")
                                    .arg(Customization::instance()->applicationName()));
  // The refusal comes after the old workflow has been given up, so the user is left with a new one
  // that holds no image.
  EXPECT_NE(workflow(), before);
  EXPECT_EQ(image(), nullptr);
  EXPECT_EQ(load->ui.stackedWidget->currentWidget(), load->ui.loadImagePage);
  EXPECT_EQ(lastMark(marks, 53), 0);

  // A file that cannot be read makes no target image.
  loadFile(QStringLiteral("/nonexistent/scan.tif"));
  // The texts are not cleared in between, so this failure is the second entry.
  ASSERT_EQ(boxes.texts.size(), 2);
  EXPECT_EQ(boxes.texts[1], QStringLiteral("Failed to create target image\n\n/nonexistent/scan.tif."));
  EXPECT_EQ(image(), nullptr);
  EXPECT_EQ(load->ui.stackedWidget->currentWidget(), load->ui.loadImagePage);
}

TEST_F(ScannerLoadTargetPage, TurnedScanFailsUntilRotatedBack) {
  loadFile(scanFile(2, "turned90"));
  // A failed crop does not undo the load. The image stays so that it can be rotated or marked by
  // hand.
  ASSERT_NE(image(), nullptr);
  EXPECT_FALSE(load->ui.messageWidget->isHidden());
  EXPECT_EQ(load->ui.lblAutoCropMessage->text(),
            QStringLiteral("Could not set the crop marks automatically.\n\nPlease make sure that the loaded image "
                           "looks like the one below, and then use the manual crop mark tools to identify the four "
                           "corner crop marks."));
  EXPECT_EQ(cropMarksIn(scene()), 0);
  EXPECT_EQ(lastMark(marks, 53), 0);

  load->ui.btnRotateAntiClockwise->click();
  // The click is followed by no other call, so the rotation itself has to run the auto crop again,
  // hide the message and turn the step green.
  EXPECT_TRUE(load->ui.messageWidget->isHidden());
  EXPECT_EQ(image()->cropPoints.size(), 4);
  EXPECT_EQ(cropMarksIn(scene()), 4);
  EXPECT_EQ(lastMark(marks, 53), 1);
  // A quarter turn swaps width and height, and the scene has to take over the new size or the
  // marks would lie in the wrong frame.
  EXPECT_EQ(scene()->imageRect().size(), image()->pixmap()->size());
}

// The corners of the upright scan where a mirrored or upside-down copy of it
// has them.
QList<QPoint> cornersIn(const char* variant, const QList<QPoint>& upright, const QSize& size) {
  // Pixel columns run from 0 to width - 1, so a point at x = 10 in a picture 1000 wide moves to
  // 989. Mirroring changes x alone, and turning upside down changes x and y. The points keep the
  // order they had in the upright scan, and neither change swaps width and height.
  QList<QPoint> moved;
  for (const QPoint& p : upright)
    moved << (QByteArray(variant) == "mirrored" ? QPoint(size.width() - 1 - p.x(), p.y())
                                                 : QPoint(size.width() - 1 - p.x(), size.height() - 1 - p.y()));
  return moved;
}

TEST_F(ScannerLoadTargetPage, HandPlacedMarksOnAReversedOrUpsideDownScanGiveTheirMessage) {
  // This scan is cropped directly, without the page, to learn where the marks are. The same
  // picture content lies behind the two variants below, so their marks can be computed from these
  // points.
  std::unique_ptr<TargetImage> upright(TargetImage::create(scanFile(2, "8bit"), TargetImage::KorvelReflective));
  ASSERT_TRUE(upright->autoCrop());
  const struct {
    const char* variant;
    const char* message;
  } cases[] = {{"mirrored", "The loaded scan may be reversed or incorrectly cropped. If the image appears reversed, "
                            "flip the target in the scanner, rescan the image and make sure the crop marks are placed "
                            "properly."},
               {"upsidedown", "The loaded scan may be upside down or incorrectly cropped. Use the image rotation "
                              "control to flip the image to the proper orientation and make sure the crop marks are "
                              "placed properly."}};
  load->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // Each case looks for its own message, which must not be found among the boxes of the case
    // before.
    boxes.texts.clear();
    loadFile(scanFile(2, c.variant));
    ASSERT_NE(image(), nullptr);
    // The auto crop is refused.
    EXPECT_FALSE(load->ui.messageWidget->isHidden());
    EXPECT_EQ(lastMark(marks, 53), 0);
    // Here the marks are placed in manual mode. The mode begins with this button and ends by
    // itself with the fourth press, as the check after the clicks shows.
    load->ui.btnManualCrop->click();
    EXPECT_TRUE(load->manualCrop());
    const QList<QPoint> points = cornersIn(c.variant, upright->cropPoints, image()->pixmap()->size());
    for (const QPoint& p : points)
      clickScene(scene(), QPointF(p));
    EXPECT_FALSE(load->manualCrop());
    // Looked up among all the texts, since loading may have raised boxes of its own before the
    // marks were placed.
    EXPECT_TRUE(boxes.texts.contains(QLatin1String(c.message))) << boxes.texts.join('|').toStdString();
    // Marks that fail the check are taken away again, which leaves the page as it was after the
    // refused auto crop: no marks, the message shown and the step open.
    EXPECT_EQ(cropMarksIn(scene()), 0);
    EXPECT_FALSE(load->ui.messageWidget->isHidden());
    EXPECT_EQ(lastMark(marks, 53), 0);
  }
}

TEST_F(ScannerLoadTargetPage, ResolutionWarnedOnlyOffTheKindsRecommendationOrNotSquare) {
  // For kind 2 both 180 and 220 ppi still pass, while 179 and 221 are warned about. The 300 x 301
  // case differs between its axes. Kind 0 takes 72 ppi without a word, and 700 ppi is too much for
  // kind 6.
  const struct {
    int kind;
    double x, y;
    bool warned;
  } cases[] = {{2, 180, 180, false}, {2, 220, 220, false}, {2, 179, 179, true}, {2, 221, 221, true},
               {2, 300, 301, true},  {3, 300, 300, false}, {6, 700, 700, true}, {0, 72, 72, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1 at %2 x %3").arg(c.kind).arg(c.x).arg(c.y).toStdString());
    if (load->targetKind() != c.kind)
      choose(c.kind);
    ASSERT_EQ(load->targetKind(), c.kind);
    // Counted after the kind was chosen, because changing the kind with a scan loaded asks a
    // question too, and that one must not be taken for the resolution warning.
    const int before = boxes.confirmations;
    loadFile(blankScan(c.x, c.y));
    ASSERT_NE(image(), nullptr);
    // The blank scan has no marks, so the crop message appears in every case and only the
    // resolution question tells them apart.
    EXPECT_FALSE(load->ui.messageWidget->isHidden());
    EXPECT_EQ(boxes.confirmations - before, c.warned ? 1 : 0);
  }
}

// The 192-byte 2 x 2 scan whose tags say 40000 ppi loads and is warned
// about with the resolution the file gives, not with a number cut to 16 bits.
TEST_F(ScannerLoadTargetPage, AScanClaimingMoreThanAnyResolutionIsLoadedAndWarnedAboutAsItIs) {
  ASSERT_EQ(load->targetKind(), 2);
  const QString path = vdt::test::makeTempFolder(QStringLiteral("ppi")) + QStringLiteral("/scan-40000ppi.tif");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VDT_TEST_DATA_DIR "/tests/fixtures/scan-40000ppi.tif"), path));
  loadFile(path);
  ASSERT_NE(image(), nullptr);
  EXPECT_EQ(image()->pixmap()->size(), QSize(2, 2));
  EXPECT_FALSE(load->ui.messageWidget->isHidden());
  // Fatal, because the text of the question is read next.
  ASSERT_EQ(boxes.confirmations, 1);
  // Cut to a signed 16-bit number, 40000 would come out as 40000 - 65536 = -25536. The text has to
  // show the number from the file.
  EXPECT_EQ(boxes.texts.last(), QStringLiteral("Resolution of 40000 x 40000 ppi is beyond the 32767 ppi a scan may "
                                               "have; it is not used.\n\n"));
}

// A scan larger than the engine takes is refused from its header, and the
// box says why: a PNG of 10,000 x 10,000 16-bit pixels saved under a TIFF
// name would take over a gigabyte and a half to decode.
TEST_F(ScannerLoadTargetPage, AScanLargerThanTheEngineTakesIsRefusedWithItsReason) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("large")) + QStringLiteral("/large.tif");
  // The claimed size is 100,000,000 pixels, against a limit of 67,108,864, which is 8192 x 8192.
  vdt::test::writeFile(path, vdt::test::pngClaimingSize(10000, 10000, 16));
  loadFile(path);
  EXPECT_EQ(image(), nullptr);
  // The last text is read below, so there has to be one.
  ASSERT_FALSE(boxes.texts.isEmpty());
  EXPECT_EQ(boxes.texts.last(), QStringLiteral("Failed to create target image\n\n%1.\n\nImage of 10000 x 10000 pixels "
                                               "has more than the 67108864 pixels a scan may have.")
                                    .arg(path));
}

TEST_F(ScannerLoadTargetPage, ChoosingAKindResetsTheWorkflowAfterAskingWhenSomethingIsLoaded) {
  ScannerProfileWorkflow* first = workflow();
  choose(2);
  EXPECT_EQ(workflow(), first) << "the current kind changes nothing";

  choose(13);
  EXPECT_EQ(boxes.confirmations, 0) << "nothing loaded: no question";
  EXPECT_NE(workflow(), first);
  EXPECT_EQ(WorkFlow::currentType(), 16);
  EXPECT_EQ(load->targetKind(), 13);
  EXPECT_EQ(OndranaSettings::instance()->scannerTargetType(), 13);
  // The new workflow's reference model is given the kind as well, so that the reference looked for
  // matches the target chosen.
  EXPECT_EQ(workflow()->referenceModel().targetType(), 13);

  // Back to kind 2 while nothing is loaded, so this raises no question. The scan loaded next is of
  // that kind.
  choose(2);
  loadFile(scanFile(2, "8bit"));
  ASSERT_NE(image(), nullptr);
  ScannerProfileWorkflow* loaded = workflow();
  int asked = 0;
  // Takes the place of the recorder's runner to answer Cancel. It refers to a local counter, and
  // the runner set further down replaces it once the count has been checked.
  ConfirmationMessage::setRunner([&](ConfirmationMessage&) {
    ++asked;
    return int(QMessageBox::Cancel);
  });
  choose(4);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(workflow(), loaded);
  EXPECT_EQ(load->targetKind(), 2);
  // choose() has already moved the box to kind 4 when the question comes, so after Cancel the page
  // has to set it back.
  EXPECT_EQ(load->ui.cbTargetType->currentData().toInt(), 2);
  EXPECT_NE(image(), nullptr);

  ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
  choose(4);
  // With Ok the loaded image goes together with its workflow, and the page returns to the drop
  // hint.
  EXPECT_NE(workflow(), loaded);
  EXPECT_EQ(image(), nullptr);
  EXPECT_EQ(load->targetKind(), 4);
  EXPECT_EQ(load->ui.stackedWidget->currentWidget(), load->ui.loadImagePage);
}

TEST_F(ScannerLoadTargetPage, ToolsDoNothingWithoutAnImage) {
  load->ui.btnAutoCrop->click();
  load->ui.btnRotateClockwise->click();
  load->ui.btnEraseCrop->click();
  // Without an image the tools may send no mark at all or a mark that the step is open, but never
  // a green one at the end.
  EXPECT_TRUE(marks.isEmpty() || lastMark(marks, 53) == 0);
  // Emptied so that the next comparison sees only what the manual crop button sends: exactly one
  // mark, with step 53 open.
  marks.clear();
  load->ui.btnManualCrop->click();
  EXPECT_EQ(marks, (QList<QPair<int, bool>>{{53, false}}));
  EXPECT_FALSE(load->manualCrop());
  // The override cursor holds for the whole application, so one left behind here would show in
  // every window.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ScannerLoadTargetPage, EraseThenFourPressesPlaceAndCheckTheMarks) {
  loadFile(scanFile(2, "16bit"));
  ASSERT_EQ(image()->cropPoints.size(), 4);
  // A copy, because erasing empties the image's own list.
  const QList<QPoint> found = image()->cropPoints;
  load->show();

  load->ui.btnEraseCrop->click();
  EXPECT_EQ(cropMarksIn(scene()), 0);
  EXPECT_TRUE(image()->cropPoints.isEmpty());
  // Erasing does not switch manual mode on, yet the presses below place marks all the same.
  EXPECT_FALSE(load->manualCrop());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(lastMark(marks, 53), 0);

  // In any order: the image sorts them into its corners.
  for (int i : {3, 0, 2, 1})
    clickScene(scene(), QPointF(found[i]));
  EXPECT_EQ(cropMarksIn(scene()), 4);
  // The points were pressed in the order 3, 0, 2, 1 and come out in the order the auto crop gave,
  // so the list compares equal as it stands.
  EXPECT_EQ(image()->cropPoints, found);
  EXPECT_EQ(lastMark(marks, 53), 1);
  EXPECT_TRUE(load->ui.messageWidget->isHidden());
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
  // The patches are back too: four accepted marks count the same as a successful auto crop.
  EXPECT_EQ(workflow()->patches().size(), 288);
}

TEST_F(ScannerLoadTargetPage, HelpPanelOpensOnTheSecondShowOnlyOnce) {
  HiddenMessages::openStore().setValue(QStringLiteral("ShowScannerGuiHint"), true);
  // A page of its own, so that its first show is the one counted here.
  std::unique_ptr<ScannerLoadTargetView> made(framepages::makeScannerLoadTargetView(nullptr));
  auto* page = made.get();
  ASSERT_NE(page, nullptr);
  page->resize(800, 600);
  EXPECT_EQ(page->helpPanel()->titleLabel()->text(), QStringLiteral("Load target for scanner profiling"));
  auto* line3 = page->helpPanel()->findChild<QLabel*>(QStringLiteral("lblLine3"));
  ASSERT_NE(line3, nullptr);
  EXPECT_EQ(line3->text(), QStringLiteral("Image must be in the uncompressed TIFF format."));
  auto* legend = page->helpPanel()->findChild<QWidget*>(QStringLiteral("legendWidget"));
  ASSERT_NE(legend, nullptr);
  EXPECT_TRUE(legend->isHidden());

  page->show();
  // Anything the first show has put off gets its turn before the check, so a panel that opened
  // late would be noticed.
  QApplication::processEvents();
  EXPECT_FALSE(page->helpPanel()->isVisible()) << "not on the first show";
  page->hide();
  page->show();
  // The panel may open some time after the show, so the events run until it is visible, for two
  // seconds at most.
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return page->helpPanel()->isVisible(); }, 2000)) << "second show";
  EXPECT_EQ(page->helpPanel()->geometry(), QRect(QPoint(0, 0), page->ui.stackedWidget->size()));
  page->hide();
  page->helpPanel()->hide();
  page->show();
  // Events run here as after the first show, so the check does not pass merely because it came too
  // early.
  QApplication::processEvents();
  EXPECT_FALSE(page->helpPanel()->isVisible()) << "never again in the run";
}

}  // namespace

namespace {

using namespace scannerpagestest;

TEST_F(ScannerPages, Tabula24At150ppiFoundByItsLogoWithTheBuiltInReference) {
  // Puts the references from the application bundle in place first. With them the workflow finds
  // the one for this kind without the user choosing a file.
  ScannerReferenceModel::installBuiltInReferences(
      QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources"));
  // This test uses the common fixture, which lacks choose(), so the same two steps are done here
  // by hand.
  const int index = load->ui.cbTargetType->findData(0);
  load->ui.cbTargetType->setCurrentIndex(index);
  load->on_cbTargetType_activated(index);
  const scantargettest::FreshScan scan = scantargettest::freshScan(TargetImage::Tabula24, 150, 8);
  load->show();
  loadFile(scan.path);
  ASSERT_NE(image(), nullptr);
  EXPECT_EQ(image()->targetType(), 0);
  EXPECT_EQ(image()->cropPoints.size(), 4);
  EXPECT_EQ(lastMark(marks, 53), 1);
  EXPECT_TRUE(load->ui.messageWidget->isHidden());
  EXPECT_EQ(boxes.confirmations, 0);
  EXPECT_EQ(workflow()->patches().size(), 24);
  EXPECT_TRUE(workflow()->referenceModel().referenceFilePath().endsWith(QLatin1String("/Tabula24.txt")));
  // No reference was picked in this test, so the scan and the built-in reference alone must be
  // enough for a profile.
  EXPECT_TRUE(workflow()->isReadyForProfile()) << boxes.texts.join('|').toStdString();
}

}  // namespace
