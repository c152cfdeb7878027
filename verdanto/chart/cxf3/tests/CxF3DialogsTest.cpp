// The reader's boxes as the program shows them: Escape on the box of a
// file without the measurement condition asked for answers as its Abort, so
// the import ends and the chart is left as it was.
#include "CxF3Dialogs.h"
#include "CxF3Fixture.h"
#include "Localize.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>

using namespace cxf3test;

namespace {

// The program's boxes; the release stage, which the program's application
// object gives, is a released program's.
class ProgramsBoxes : public Utilities::CxF3QtDialogs {
 public:
  int releaseStage() const override { return 3; }
};

TEST_F(CxF3Test, EscapeOnTheConditionBoxAbortsTheLoad) {
  auto chart = measuredChart(1, 1, 2);
  const QString file = folder + "/m1.cxf";
  Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
  QString shown;
  bool closedByEscape = false;
  // The box is up once the load waits for it: Escape, and the box is
  // waited for to go (the box clicks its escape button as a press shows);
  // a box that stays is closed by its Abort, so that the test ends.
  QTimer::singleShot(0, [&] {
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_FALSE(box.isNull()) << "no box";
    shown = box->text();
    QTest::keyClick(box, Qt::Key_Escape);
    closedByEscape = QTest::qWaitFor([&] { return box.isNull() || !box->isVisible(); }, 5000);
    if (!closedByEscape)
      for (QAbstractButton* b : box->buttons())
        if (b->text() == Localize::klAbort())
          b->click();
  });
  ProgramsBoxes dialogs;
  int changes = 0;
  Utilities::CxF3QtDialogs::conditionChanger = [&changes](int) { ++changes; };
  kvChartMeasurementGridPtr loaded;
  const bool read = Utilities::ImportCxF3(file, 0, loaded, dialogs);
  Utilities::CxF3QtDialogs::conditionChanger = nullptr;
  EXPECT_TRUE(shown.startsWith(Localize::klMCondtionNotFound())) << shown.toStdString();
  EXPECT_TRUE(closedByEscape) << "Escape left the box open";
  EXPECT_FALSE(read);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(changes, 0) << "the condition was switched";
}

} // namespace
