// The printer of a job and the dialogs' seam.
#include "FakePrintDialogs.h"
#include "PdfTools.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// The fake installs itself in its constructor and resets the current dialogs to null in its
// destructor, so the inner block decides how long it is in force. The last check shows that the Qt
// dialogs answer again after the reset.
TEST(PrintDialogsSeam, QtDialogsUnlessAReplacementIsInstalled) {
  EXPECT_NE(dynamic_cast<Reports::QtPrintDialogs*>(&Reports::PrintDialogs::Current()), nullptr);
  {
    FakePrintDialogs fake;
    EXPECT_EQ(&Reports::PrintDialogs::Current(), &fake);
  }
  EXPECT_NE(dynamic_cast<Reports::QtPrintDialogs*>(&Reports::PrintDialogs::Current()), nullptr);
}

TEST(PrintDialogsSeam, TheJobPrinterTakesTheSetUpsPagesAndResolution) {
  Reports::PrinterSetup setup;
  useLetter(setup, 600, 0.5, QPageSize::A5);
  setup.Printer().setPageOrientation(QPageLayout::Landscape);
  FakePrintDialogs fake;
  auto printer = Reports::PrintDialogs::Current().PrinterDialog(setup);
  ASSERT_TRUE(printer);
  EXPECT_EQ(fake.printerCalls, 1);
  EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer->resolution(), 600);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_NEAR(printer->pageLayout().margins(QPageLayout::Inch).left(), 0.5, 1e-6);

  // A cancelled dialog returns no printer but still counts as a call, hence 2.
  fake.confirmPrinter = false;
  EXPECT_FALSE(Reports::PrintDialogs::Current().PrinterDialog(setup));
  EXPECT_EQ(fake.printerCalls, 2);
}

TEST(PrintDialogsSeam, ADocumentLaidOutAtALowerResolutionFillsTheSamePlaceOnTheSheet) {
  // A picture drawn at 100 dpi onto a 400 dpi printer is scaled up.
  Reports::Document doc(100, QSizeF(850, 1100));
  QPicture page;
  {
    // The painter has to end before the picture is used, which the inner block ensures.
    QPainter p(&page);
    p.fillRect(QRectF(100, 100, 200, 100), Qt::black);
  }
  doc.AddPage(page);
  Reports::PrinterSetup setup;
  useLetter(setup, 400);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("scaled.pdf");
  ASSERT_TRUE(printToPdf({&doc}, setup, pdf));
  // At 100 dpi the rectangle covers 1 to 3 in across and 1 to 2 in down. Unscaled at 400 dpi it
  // would end at 0.75 in, and the first point below would be white.
  const QImage image = pdftest::render(pdf, 1, 50);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(pdftest::pixelAt(image, 50, 2.0, 1.5), 0x000000u);
  EXPECT_EQ(pdftest::pixelAt(image, 50, 3.5, 1.5), 0xFFFFFFu);
}

} // namespace
