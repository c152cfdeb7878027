#pragma once
// A film profile built from the frame's profile step: the hot folder the
// page's plus button adds (chosen by the test), and the fresh process that
// reads the profile's film data back and writes its lists.
#include "FilmChartSupport.h"

#include "Cxf3TransmissiveMeasurementFile.h"
#include "TestChartInfo.h"
#include "TestSupport.h"
#include "WorkflowFileDialog.h"
#include "WorkflowSettings.h"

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
  filmtest::FilmWorkflow workflow(29);
  int version = -1;
  std::unique_ptr<Cxf3TransmissiveProfileFile> profile(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  ASSERT_TRUE(profile);
  TestChartInfo back;
  ASSERT_TRUE(profile->load(back, 65));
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
