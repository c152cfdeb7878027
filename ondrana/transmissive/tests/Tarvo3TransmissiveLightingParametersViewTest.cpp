// The scanning table's lighting page (step 74) through the main frame: its
// instruction page before the ambient measurement, its own folder and save,
// the pictures fitted on resizing, and the green mark after every load.
#include "measurement/tests/PressLoopSupport.h"
#include "transmissive/tests/LightingText.h"

#include "printerprofile/LightingParametersForm.h"
#include "printerprofile/LightingParametersModel.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "transmissive/Tarvo3TransmissiveLightingParametersView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "workflow/WorkflowButton.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowView.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>

namespace {

// Opens step 74 in a real main frame, with the file dialog and the questions replaced by
// recorders. A test sets chosen before it saves, and then reads asked, boxes or the step's button
// to see what the page did.
class TableLightingOnTheFrame : public pressloop::PressLoopTest {
 protected:
  WorkflowKind workflowKind() const override { return WorkflowKind::PrinterTarvoTransmissiveProfile; }
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    // A loaded file is read where it lies, never copied into the assets.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions << text;
      return false;
    });
    // Stands in for the file dialog: it notes caption, proposed path and filter in one string and
    // returns chosen. An empty chosen acts as a cancelled dialog.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode, QWidget*, const QString& caption,
                                          const QString& proposed, const QString& filter) {
      asked << caption + "|" + proposed + "|" + filter;
      return chosen;
    });
    workflow = frame->pages().tarvo3TransmissiveWorkflow.data();
    area = frame->findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
    frame->resize(1400, 900);
    frame->show();
    pump();
    // The slot is called by its name, and invokeMethod returns false if no such slot exists, so a
    // renamed slot fails here instead of leaving the old page up.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TarvoTransLighting)));
    pump();
    // The cast gives null if the scroll area shows some other page, which is why each test first
    // checks page.
    page = qobject_cast<Tarvo3TransmissiveLightingParametersView*>(area->widget());
  }
  void TearDown() override {
    // The chooser captures this fixture but is set for the whole program, so it is taken out
    // before the fixture goes.
    WorkflowFileDialog::setChooser({});
    pressloop::PressLoopTest::TearDown();
  }
  WorkflowButton* lightingButton() const { return gWorkflowView->button(QStringLiteral("_tarvoTransLighting")); }
  // A combo box emits activated only for a user's choice, not when its index is set in code, so
  // the page's slot is called directly.
  void chooseToMeasure() {
    // The fourth choice measures the ambient light.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "on_cbIlluminantType_activated", Q_ARG(int, 3)));
    pump();
  }

  // The workflow, the scroll area and the page are found through the frame and not owned here;
  // each SetUp looks them up again.
  Tarvo3TransmissiveWorkflow* workflow = nullptr;
  QScrollArea* area = nullptr;
  Tarvo3TransmissiveLightingParametersView* page = nullptr;
  QStringList asked;
  QStringList questions;
  // The path the replaced file dialog hands back; it stays in force until a test changes it.
  QString chosen;
};

}  // namespace

TEST_F(TableLightingOnTheFrame, StepSeventyFourShowsTheTablesOwnLightingPage) {
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page, workflow->lightingParametersView());
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->lightingFolder(), WorkspaceUtilities::tableTransmissiveLightingParametersPath());
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-light-step-74.png")));

  // Measuring the illuminant starts on the instruction page; Continue leads
  // to the measurement.
  Ui::LightingParametersForm& form = page->form();
  chooseToMeasure();
  EXPECT_EQ(form.illuminantStackedWidget->currentWidget(), form.instructionPage);
  EXPECT_TRUE(form.label_5->isVisible());
  // The resize has to come while the instruction page is visible, since that is when the pictures
  // are fitted to their labels.
  page->resize(page->width() - 40, page->height());
  pump();
  ASSERT_NE(form.label_5->pixmap(), nullptr);
  ASSERT_NE(form.label_6->pixmap(), nullptr);
  for (QLabel* label : {form.label_5, form.label_6}) {
    // The picture must stay inside the label and touch it in at least one direction, as when
    // scaled with its proportions kept: 900 x 600 in a label of 300 x 300 becomes 300 x 200, which
    // fills the width.
    const QSize picture = label->pixmap()->size();
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_LE(picture.width(), label->width());
    EXPECT_LE(picture.height(), label->height());
    EXPECT_TRUE(picture.width() == label->width() || picture.height() == label->height());
  }
  frame->grab().save(vdt::test::picturePath(QStringLiteral("table-light-step-74-instructions.png")));
  form.instructionContinueBtn->click();
  EXPECT_EQ(form.illuminantStackedWidget->currentWidget(), form.devicePage);

  // Resized while the instruction page is hidden: the pictures stay.
  const qint64 before = form.label_5->pixmap()->cacheKey();
  page->resize(page->width() - 40, page->height());
  pump();
  // The cache key identifies a pixmap's content, so an equal key shows that no newly scaled
  // picture was set.
  EXPECT_EQ(form.label_5->pixmap()->cacheKey(), before);
}

TEST_F(TableLightingOnTheFrame, SavingProposesDefaultLightingInTheTablesFolder) {
  ASSERT_NE(page, nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablelighting"));
  QSignalSpy rebuilt(frame.get(), SIGNAL(sgRebuildAssetView(WorkflowKind)));
  const QString expected = "Save Lighting Settings|" + WorkspaceUtilities::tableTransmissiveLightingParametersPath() +
                           "Default Lighting.lxf|Lighting Settings files (*.lxf)";
  // The unwritable path lies in a folder that does not exist, so the file cannot be created. Only
  // the written file may have the asset view rebuilt, and only the failure may show a box;
  // cancelling does neither.
  const struct {
    const char* what;
    QString answer;
    bool written;
    int rebuilds;
    QString box;
  } cases[] = {
      {"cancelled", QString(), false, 0, QString()},
      {"saved", folder + "/Office.lxf", true, 1, QString()},
      {"unwritable", folder + "/no/such/folder/Office.lxf", false, 0, "Error|Unable to save Lighting Settings."},
  };
  // The step is not looked at.
  int step = 74;
  // The recorders are emptied in each round, so the counts below belong to one save alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    boxes.clear();
    rebuilt.clear();
    chosen = c.answer;
    // The three cases pass 74, 75 and 76, and all must propose the same folder and file name.
    page->onSaveButtonPressed(toStep(step++));
    EXPECT_EQ(asked, QStringList{expected});
    // A cancelled dialog has no path to look for, so the empty answer counts as not written.
    EXPECT_EQ(!c.answer.isEmpty() && QFile::exists(c.answer), c.written);
    EXPECT_EQ(rebuilt.count(), c.rebuilds);
    EXPECT_EQ(boxes, c.box.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.box});
  }
}

TEST_F(TableLightingOnTheFrame, EveryLoadTurnsItsStepGreen) {
  ASSERT_NE(page, nullptr);
  ASSERT_NE(lightingButton(), nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablelightingload"));
  // Saving first gives the loop one real file; Missing.lxf is never written, and loading it must
  // turn the step green as well.
  chosen = folder + "/Office.lxf";
  page->onSaveButtonPressed(Step::TarvoTransLighting);
  ASSERT_TRUE(QFile::exists(chosen));
  for (const QString& file : {chosen, folder + "/Missing.lxf"}) {
    SCOPED_TRACE(file.toStdString());
    // Cleared before each load, so a mark left from the previous file cannot pass for this one.
    lightingButton()->setIsGreen(false);
    page->onLoadInLightingParametersPage(file);
    EXPECT_TRUE(lightingButton()->isGreen());
  }
  // The workflow's own marks leave it alone.
  lightingButton()->setIsGreen(false);
  workflow->onUpdateGreenChecks();
  EXPECT_FALSE(lightingButton()->isGreen());
}

// A lighting file dropped on the pane's step 74 button, as the user drops it
// from the desktop: the frame hands it to the table's assets, which load the
// file of that name from the table's lighting folder into the page.
TEST_F(TableLightingOnTheFrame, AFileDroppedOnTheStepButtonLoadsIntoItsPage) {
  ASSERT_NE(page, nullptr);
  ASSERT_NE(lightingButton(), nullptr);
  // The file has to lie in the table's own folder, because the assets look it up there by name.
  chosen = WorkspaceUtilities::tableTransmissiveLightingParametersPath() + "/Dropped.lxf";
  page->onSaveButtonPressed(Step::TarvoTransLighting);
  ASSERT_TRUE(QFile::exists(chosen));
  QSignalSpy loaded(Tarvo3TransmissiveAssets::instance(), &Tarvo3TransmissiveAssets::sgLoadInLightingParametersPage);
  QSignalSpy dropped(lightingButton(), &WorkflowButton::sgTarvo3TransmissiveDropped);
  // Cleared after the save, so the green at the end can only come from the drop.
  lightingButton()->setIsGreen(false);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(chosen)});
  // The event keeps only a pointer to the data, which therefore has to outlive it.
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Straight to the button: the application's dispatch of a drop expects a
  // running drag.
  static_cast<QObject*>(lightingButton())->event(&drop);
  pump();
  // The drop passes through two signals, the button's and then the assets', and each must come
  // exactly once; a second would load the file twice.
  ASSERT_EQ(dropped.count(), 1);
  ASSERT_EQ(loaded.count(), 1);
  EXPECT_EQ(QFileInfo(loaded.at(0).at(0).toString()).fileName(), QStringLiteral("Dropped.lxf"));
  EXPECT_TRUE(lightingButton()->isGreen());
  EXPECT_TRUE(boxes.empty());
  // This file was saved in the lighting folder itself, not in a temporary one, so the test removes
  // it.
  QFile::remove(chosen);
}

// A lighting file that cannot be read, dropped on step 74 as the user drops
// it: the page's warning once, the lighting in force untouched, no crash.
TEST_F(TableLightingOnTheFrame, UnreadableLightingFilesLeaveTheLightingAsItWas) {
  ASSERT_NE(page, nullptr);
  LightingParametersModel* lighting = workflow->sharedLightingModel();
  ASSERT_NE(lighting, nullptr);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("tablelightingbad"));
  chosen = folder + "/Office.lxf";
  page->onSaveButtonPressed(Step::TarvoTransLighting);
  QFile saved(chosen);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray whole = saved.readAll();
  // Makes sure that the half kept for the truncated case is a real piece of a lighting file: of
  // 1000 bytes, the first 500 remain.
  ASSERT_GT(whole.size(), 100);

  struct Case {
    const char* name;
    QByteArray content;
  };
  // Three ways to be unreadable: text that was never lighting, a file that begins properly and
  // breaks off, and one with no bytes at all.
  const Case cases[] = {
      {"Foreign", QByteArrayLiteral("Just some notes, renamed.\nNot lighting at all.\n")},
      {"Truncated", whole.left(whole.size() / 2)},
      {"Empty", QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder + "/" + c.name + ".lxf";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.content);
    // Closing writes out what is still buffered, so the page reads the complete test content.
    file.close();
    // The lighting is compared as text, taken anew for each file just before its load.
    const QString beforeText = lightingText(lighting->lighting());
    const QString titleBefore = page->findChild<QLabel*>(QStringLiteral("_lightingParametersLabel"))->text();
    boxes.clear();
    page->onLoadInLightingParametersPage(path);
    pump();
    // This has to be an ASSERT, because front below needs a box to exist.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes.front().endsWith(QStringLiteral("|Failed to load %1.lxf Lighting Settings file.").arg(c.name)))
        << boxes.front().toStdString();
    EXPECT_EQ(lightingText(lighting->lighting()), beforeText);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("_lightingParametersLabel"))->text(), titleBefore);
  }
}
