#pragma once
// A film profile built from the frame's profile step: the hot folder the
// page's plus button adds (chosen by the test), the build run from the page,
// and the fresh process that reads the profile's film data back and writes
// its lists.
#include "formats/cxf3/tests/FilmChartSupport.h"

#include "printerprofile/tests/ProfilePageBuildSupport.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/WorkflowSettings.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace filmprofile {

constexpr char kProfileToRead[] = "VDT_FILM_PROFILE_TO_READ";
constexpr char kCountsInto[] = "VDT_FILM_PROFILE_COUNTS_INTO";

inline QString none() { return WorkflowSettings::tr("None"); }

// No hot folder yet; the folder chooser answers `chosen`.
inline void chooseHotFoldersInto(const QString& chosen) {
  WorkflowSettings::instance()->setHotFolder({none()});
  WorkflowSettings::instance()->setLastHotFolderSelected(none());
  WorkflowFileDialog::setChooser(
      [&chosen](WorkflowFileDialog::Mode mode, QWidget*, const QString&, const QString&, const QString&) {
        return mode == WorkflowFileDialog::Mode::Folder ? chosen : QString();
      });
}
inline void forgetHotFolderChooser() { WorkflowFileDialog::setChooser({}); }

// A film profile built as the user builds it on the frame's profile step:
// the page shown at `step` with the hot folder `hot` added, the build run to
// its end; it lies in the hot folder and the user's folder, its temporary
// file gone. Its path in the user's folder; empty when the build failed.
inline QString buildFromProfileStep(MainFrame& frame, Step step, TransmissivePrinterIccProfileView* page,
                                    TransmissivePrinterIccProfileModel* model, const QString& name,
                                    const QString& hot, QString& chosenFolder) {
  chooseHotFoldersInto(chosenFolder);
  model->setSaveToUserFolder(Qt::Checked);
  model->setSaveToSystemFolder(Qt::Unchecked);
  profilepagebuild::showWithHotFolder(frame, step, page, hot, chosenFolder);
  if (::testing::Test::HasFatalFailure()) return {};
  QString temporary;
  profilepagebuild::expectBuiltFromPage(page, model, name, temporary);
  if (::testing::Test::HasFatalFailure()) return {};
  const QString inUser = WorkspaceUtilities::colorSyncProfilesPath(1) + name + ".icc";
  EXPECT_TRUE(QFileInfo::exists(hot + "/" + name + ".icc"));
  EXPECT_TRUE(QFileInfo::exists(inUser));
  EXPECT_FALSE(QFileInfo::exists(temporary));
  return inUser;
}

// The lists of a film record, one "kind=count read|open" a line.
inline QString listStates(TestChartInfo& chart) {
  QStringList lines;
  for (const QString& kind : filmtest::eightKinds()) {
    const QList<KvCT::Patch>& list = chart.getCollectionPatches(kind);
    lines << QStringLiteral("%1=%2 %3").arg(kind).arg(list.size()).arg(filmtest::isMeasured(list) ? "read" : "open");
  }
  return lines.join(QLatin1Char('\n'));
}

// The fresh process's side: the profile named by the environment opened,
// its film data loaded into a new record, whose lists are written where the
// environment says.
inline void readFilmDataOfProfileGiven() {
  const QString path = qEnvironmentVariable(kProfileToRead);
  const QString into = qEnvironmentVariable(kCountsInto);
  ASSERT_FALSE(path.isEmpty());
  ASSERT_FALSE(into.isEmpty());
  filmtest::loadFilmEngines();
  filmtest::FilmWorkflow workflow(WorkflowKind::PrinterTransmissiveProfile);
  int version = -1;
  std::unique_ptr<Cxf3TransmissiveProfileFile> profile(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  ASSERT_TRUE(profile);
  profile->setSession(WorkflowModel::session());
  TestChartInfo back;
  ASSERT_TRUE(profile->load(back, Step::TransmissiveBacklight));
  vdt::test::writeFile(into, listStates(back).toUtf8());
}

// The profile at `path` read by a fresh process of this test binary (its
// disabled reader test `readerTest`): the same lists, as long and as read,
// as `chart`.
inline void expectReloadedWholeInFreshProcess(const QString& readerTest, const QString& path, const QString& folder,
                                              TestChartInfo& chart) {
  const QString counts = folder + "/counts.txt";
  ASSERT_TRUE(vdt::test::passesInFreshProcess(
      readerTest, {{QString::fromLatin1(kProfileToRead), path}, {QString::fromLatin1(kCountsInto), counts}}));
  EXPECT_EQ(QString::fromUtf8(vdt::test::readFile(counts)).toStdString(), listStates(chart).toStdString());
}

}  // namespace filmprofile
