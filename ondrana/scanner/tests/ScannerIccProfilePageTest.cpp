// The scanner profile page without a build: the version list and the
// workflow's version choice, the hot folders, the rows of the two scanner
// workflow types, and the model it insists on.

#include "widgets/ChromaticityWidget.h"
#include "engine/Exception.h"
#include "settings/OndranaSettings.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/tests/ScannerWorkflowSupport.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace scannerworkflowtest;

// Drives the scanner profile page through its widgets and reads the effect back from the current
// workflow, the stored settings and the page itself. The frame supplies the page and a model that
// serves while no scanner workflow is current; start() makes a workflow current, and the page then
// works on that workflow's model. Workflow and settings outlive a single test, so the fixture
// resets what the next one would trip over. Tests of the widgets call show() after start(),
// because showing is when the page takes up the stored choices.
class ScannerIccProfilePage : public ::testing::Test {
 protected:
  void SetUp() override {
    OndranaSettings::instance()->remove(QStringLiteral("Scanner Icc Version"));
    frame = std::make_unique<ScannerProfilePage>();
    page = frame->page.get();
    model = frame->model.get();
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    // An empty chooser drops the lambda of chooseFolder(), so a later test's dialog is not
    // answered with this test's folder.
    WorkflowFileDialog::setChooser({});
    // Replaces the scanner workflow while the page still exists, so that the page returns to the
    // frame's model before the frame is destroyed. The page and model pointers dangle after the
    // reset.
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    frame.reset();
  }
  // Records the type in WorkflowModel before creating the workflow, so the two agree when the page
  // looks. Don't use the returned pointer after the next start() or createInstance(), which
  // replace the workflow.
  ScannerProfileWorkflow* start(WorkflowKind type) {
    WorkflowModel::setWorkflowType(type, -1);
    return startScannerWorkflow(type);
  }
  // Answers every folder dialog from now on with this path, whatever its mode or title. The lambda
  // keeps its own copy of the string; an empty one acts as a cancelled dialog.
  void chooseFolder(const QString& folder) {
    WorkflowFileDialog::setChooser(
        [folder](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return folder; });
  }

  // Declared before the frame, so it exists before the page is built and is destroyed after it.
  MessageRecorder boxes;
  std::unique_ptr<ScannerProfilePage> frame;
  ScannerIccProfileView* page = nullptr;
  QObject* model = nullptr;
};

TEST_F(ScannerIccProfilePage, VersionListAndTheWorkflowsChoice) {
  ScannerProfileWorkflow* workflow = start(WorkflowKind::ScannerProfile);
  page->show();
  EXPECT_EQ(page->ui.versionComboBox->currentText(), QStringLiteral("Version 4 (default)"));

  // The index separates version 2 (0) from the version 4 items (1). The two version 4 items share
  // index 1 and differ only in the embedded choice, 2 against -1.
  const struct {
    const char* choice;
    int index, embedded;
  } cases[] = {{"Version 4 (IccMAX Compatible)", 1, 2}, {"Version 2", 0, -1}, {"Version 4 (default)", 1, -1}};
  for (const auto& c : cases) {
    if (page->ui.versionComboBox->findText(QString::fromUtf8(c.choice)) < 0)
      continue;  // the iccMAX item is offered on x86-64 only
    // Emitted by hand because Qt sends activated only for a user's choice, not when code sets the
    // current item. The combo box's own selection does not move.
    emit page->ui.versionComboBox->activated(QString::fromUtf8(c.choice));
    EXPECT_EQ(workflow->iccVersionIndex(), c.index) << c.choice;
    EXPECT_EQ(workflow->embeddedVersionChoice(), c.embedded) << c.choice;
    EXPECT_EQ(OndranaSettings::instance()->value(QStringLiteral("Scanner Icc Version")).toString(),
              QString::fromUtf8(c.choice));
  }

  // A stored text that is not in the list selects the first item.
  page->hide();
  OndranaSettings::instance()->setValue(QStringLiteral("Scanner Icc Version"), QStringLiteral("Version 9"));
  page->show();
  EXPECT_EQ(page->ui.versionComboBox->currentIndex(), 0);
  // Hidden, the page no longer follows the combo box.
  page->hide();
  emit page->ui.versionComboBox->activated(QStringLiteral("Version 2"));
  // The last case above left the index at 1; had the hidden page handled the signal, "Version 2"
  // would have made it 0.
  EXPECT_EQ(workflow->iccVersionIndex(), 1);
}

TEST_F(ScannerIccProfilePage, HotFoldersAddedAndRemoved) {
  start(WorkflowKind::ScannerProfile);
  page->show();
  EXPECT_FALSE(page->ui.btnHotFolferMinus->isEnabled());
  QTemporaryDir hot;
  chooseFolder(hot.path());
  page->ui.btnHotFolferPlus->click();
  // "None" stays the first entry and the new folder is appended behind it. The expected text goes
  // through tr() so that it matches in any language.
  EXPECT_EQ(WorkflowSettings::instance()->hotFolder(), (QStringList{WorkflowSettings::tr("None"), hot.path()}));
  EXPECT_EQ(page->ui.cbHotFolder->currentText(), hot.path());
  EXPECT_TRUE(page->ui.btnHotFolferMinus->isEnabled());

  page->ui.btnHotFolferMinus->click();
  EXPECT_EQ(WorkflowSettings::instance()->hotFolder(), QStringList{WorkflowSettings::tr("None")});
  EXPECT_EQ(page->ui.cbHotFolder->currentText(), WorkflowSettings::tr("None"));
  EXPECT_FALSE(page->ui.btnHotFolferMinus->isEnabled());

  // A folder that cannot be written is refused with the warning.
  chooseFolder(QStringLiteral("/proc/1"));
  page->ui.btnHotFolferPlus->click();
  EXPECT_EQ(WorkflowSettings::instance()->hotFolder(), QStringList{WorkflowSettings::tr("None")});
  EXPECT_TRUE(boxes.texts.contains(
      QStringLiteral("The selected folder is not writable. Profile can not be saved to this folder.")));
  // A cancelled dialog changes nothing.
  chooseFolder(QString());
  page->ui.btnHotFolferPlus->click();
  EXPECT_EQ(WorkflowSettings::instance()->hotFolder(), QStringList{WorkflowSettings::tr("None")});
}

TEST_F(ScannerIccProfilePage, RemovingTheLastStoredFolderLeavesNone) {
  start(WorkflowKind::ScannerProfile);
  QTemporaryDir hot;
  // The stored list deliberately lacks the "None" entry, so removing its one folder would leave it
  // empty unless "None" is put in.
  WorkflowSettings::instance()->setHotFolder({hot.path()});
  WorkflowSettings::instance()->setLastHotFolderSelected(hot.path());
  page->show();
  page->ui.btnHotFolferMinus->click();
  EXPECT_EQ(WorkflowSettings::instance()->hotFolder(), QStringList{WorkflowSettings::tr("None")});
  // The remembered selection has to move as well, or it would still name the folder just removed.
  EXPECT_EQ(WorkflowSettings::instance()->lastHotFolderSelected(), WorkflowSettings::tr("None"));
  EXPECT_EQ(page->ui.cbHotFolder->count(), 1);
}

TEST_F(ScannerIccProfilePage, IncludeCxfRowOnlyInScannerProfiling) {
  for (WorkflowKind type : {WorkflowKind::BasicScannerProfile, WorkflowKind::ScannerProfile}) {
    start(type);
    page->show();
    // isVisibleTo(page) asks about the row's own state relative to the page. Running the basic
    // type first also shows that a row once hidden comes back for the full type.
    EXPECT_EQ(page->ui.includecxfWidget->isVisibleTo(page), type == WorkflowKind::ScannerProfile) << toNumber(type);
    EXPECT_FALSE(page->ui.chromaticityWidget->isVisibleTo(page));
    EXPECT_EQ(page->ui.profileViewStackedWidget->currentWidget(), page->ui.profileNotGenPage);
    page->hide();
  }
}

TEST_F(ScannerIccProfilePage, ProfilePathShowsTheResultsWithPlaceholders) {
  ScannerProfileWorkflow* workflow = start(WorkflowKind::ScannerProfile);
  // The path alone switches the page to its results; the file need not exist.
  workflow->profileModel().setProfilePath(QStringLiteral("/nowhere/Scanner.icc"));
  page->show();
  EXPECT_EQ(page->ui.profileViewStackedWidget->currentWidget(), page->ui.scannerResultsPage);
  // No profile was built by this workflow: every figure is the placeholder.
  for (QLabel* label : {page->ui.lblDeltaEAll, page->ui.lblDeltaE2000, page->ui.lblInGamut, page->ui.lblOutGamut,
                        page->ui.lblDeltaEInGamut, page->ui.lblDeltaE_2000InGamut})
    EXPECT_EQ(label->text(), QStringLiteral("N\\A"));
  EXPECT_TRUE(page->ui.createProfileButton->isVisibleTo(page));
  EXPECT_FALSE(page->ui.cancelProfileButton->isVisibleTo(page));
}

TEST_F(ScannerIccProfilePage, ModelOfAnotherKindIsRefused) {
  PrinterIccProfileModel printer(nullptr, nullptr, nullptr, nullptr, nullptr);
  // Caught by hand instead of with EXPECT_THROW because the message matters too. Only its end is
  // compared, as the exception puts other text in front.
  try {
    page->setLocalModel(&printer);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(
        QStringLiteral(": ScannerIccProfileView: model must be ScannerIccProfileModel.")));
  }
  // The refused model is not kept, and the page is left with no scanner model, not with the
  // frame's.
  EXPECT_EQ(page->scannerModel(), nullptr);
  EXPECT_THROW(ScannerIccProfileView(nullptr), Exception);
}

TEST_F(ScannerIccProfilePage, ModelReadsTheCurrentWorkflowOnly) {
  auto* frameModel = qobject_cast<ScannerIccProfileModel*>(model);
  ASSERT_NE(frameModel, nullptr);
  // With a printer workflow current, the frame's model must answer with empty values and not treat
  // that workflow as a scanner's.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  EXPECT_TRUE(frameModel->profileName().isEmpty());
  EXPECT_FALSE(frameModel->isDataComplete());
  EXPECT_EQ(frameModel->measuredPatchCount(), 0);
  // Must have no effect: the scanner workflow started next still gets a name that begins with
  // "Scanner_".
  frameModel->setProfileName(QStringLiteral("ignored"));

  ScannerProfileWorkflow* workflow = start(WorkflowKind::ScannerProfile);
  EXPECT_EQ(page->scannerModel(), &workflow->profileModel());
  EXPECT_TRUE(frameModel->profileName().startsWith(QStringLiteral("Scanner_")));
  EXPECT_TRUE(frameModel->profileName().endsWith(QStringLiteral(".icc")));
  workflow->setPatches(rgbPatches(24));
  // The 24 patches are counted although hasMeasurements() stays false, so neither answer can be
  // derived from the other.
  EXPECT_EQ(frameModel->measuredPatchCount(), 24);
  EXPECT_FALSE(frameModel->hasMeasurements());
  // The workflow gone, the page has the frame's model again.
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  // The page must have let go of the old workflow's model, whose address was checked above, since
  // that model goes with its workflow.
  EXPECT_EQ(page->scannerModel(), frameModel);
}

}  // namespace
