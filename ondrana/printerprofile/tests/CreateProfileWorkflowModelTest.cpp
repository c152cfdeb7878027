// What the printer workflow file model refuses without touching the records
// or announcing anything; the whole road runs in the printer profile loop.
#include "printerprofile/CreateProfileWorkflowModel.h"

#include "core/LightingInfo.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(CreateProfileWorkflowModel, FilesThatAreNoWorkflowAreRefusedSilently) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  REZInfo rez;
  ProfileSettingsInfo settings;
  settings.profileFileName = QStringLiteral("Press A.icc");
  LightingInfo lighting;
  CreateProfileWorkflowModel model(&chart, &rez, &settings, &lighting, nullptr, nullptr);
  // The model answers from the records it was given, here the chart's colour space and the
  // settings' profile name.
  EXPECT_EQ(model.colorSpace(), 1);
  EXPECT_EQ(model.profileFileName(), QStringLiteral("Press A.icc"));

  const QString folder = vdt::test::makeTempFolder(QStringLiteral("workflowfiles"));
  // The bad files fail at different depths: plain text, nothing at all, and well-formed XML with a
  // CxF root but no workflow in it. The fourth name in the loop, missing.pwxf, is not written, so
  // it tests a file that cannot be opened.
  vdt::test::writeFile(folder + "/text.pwxf", "not a workflow");
  vdt::test::writeFile(folder + "/empty.pwxf", "");
  vdt::test::writeFile(folder + "/foreign.pwxf",
                       "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"/>");
  QSignalSpy title(&model, &CreateProfileWorkflowModel::sgUpdateIndependentTitleString);
  QSignalSpy view(&model, &CreateProfileWorkflowModel::sgUpdateView);
  QSignalSpy warned(&model, &CreateProfileWorkflowModel::sgDisplayDiscontinuedWarning);
  PrinterQAInfo qa;
  for (const char* name : {"text.pwxf", "empty.pwxf", "foreign.pwxf", "missing.pwxf"}) {
    SCOPED_TRACE(name);
    // A new map for each file, so nothing carries over from one refusal to the next.
    QMap<QString, QString> attributes;
    EXPECT_FALSE(model.loadWorkflowFile(folder + "/" + name, qa, attributes));
  }
  // Counts cannot be negative, so a sum of 0 proves that each of the three signals stayed silent.
  EXPECT_EQ(title.count() + view.count() + warned.count(), 0);
  EXPECT_EQ(settings.profileFileName, QStringLiteral("Press A.icc"));

  // The profile name joins the attributes before anything is written; a
  // folder that does not exist writes nothing.
  QMap<QString, QString> attributes{{QStringLiteral("WorkflowType"), QStringLiteral("PrinterProfilePro")}};
  EXPECT_FALSE(model.saveWorkflowFile(folder + "/no/such/folder/a.pwxf", attributes));
  // The caller's map has gained the profile name although the save returned false, so a failed
  // save is not free of effects on its arguments.
  EXPECT_EQ(attributes.value(QStringLiteral("ProfileFilename")), QStringLiteral("Press A.icc"));
  EXPECT_FALSE(QFile::exists(folder + "/no/such/folder/a.pwxf"));

  // A model without records must refuse and not crash. With no chart to ask, the colour space is
  // -1.
  CreateProfileWorkflowModel none(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  QMap<QString, QString> nothing;
  EXPECT_FALSE(none.loadWorkflowFile(folder + "/text.pwxf", qa, nothing));
  EXPECT_EQ(none.colorSpace(), -1);
}
