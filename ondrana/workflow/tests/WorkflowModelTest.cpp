/*
 * These tests pin down how the current workflow is held, named, saved and read back. The kind and
 * the test chart colour space are static state that can be set with no model alive and that
 * outlasts a model, while the step belongs to a model object. A model registers itself as the
 * process-wide instance when built and withdraws when destroyed, so the tests keep one alive at a
 * time, on the stack. Attribute maps stand for workflow files: workflowAttributes writes one and
 * updateFromAttributeMap applies it. Because the static state carries over from test to test,
 * several tests end by setting it back to Unknown and -1.
 */
#include "core/PrinterQAInfo.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowModel.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <gtest/gtest.h>

// This holds only while nothing in the process has set a workflow yet, so it has to run before the
// tests that call setWorkflowType. A colour space of -1 means none is set.
TEST(WorkflowModel, NothingCurrentAtStart) {
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::Unknown);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), -1);
  EXPECT_EQ(WorkflowModel::instance(), nullptr);
}

TEST(WorkflowModel, SetWorkflowTypeMakesKindAndColourSpaceCurrent) {
  // No model exists here: the call is static and works without an instance.
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::MeasureChart);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
}

TEST(WorkflowModel, NameTablesOfKindsAndSteps) {
  EXPECT_EQ(WorkflowModel::workflowTypeName(WorkflowKind::DeviceLinkProfile), QStringLiteral("DeviceLinkProfile"));
  EXPECT_EQ(WorkflowModel::workflowTypeName(WorkflowKind::BasicDisplayProfile), QString());
  // A number outside the named kinds, here one above the 30 used further down, must give an empty
  // name and not read beyond the table.
  EXPECT_EQ(WorkflowModel::workflowTypeName(toWorkflowKind(31)), QString());
  EXPECT_EQ(WorkflowModel::workflowTypeForName(QStringLiteral("PrinterQA")), WorkflowKind::PrinterQA);
  // Lookup is case-sensitive: "DisplayProfile" is the name of kind 1, but its lower-case form
  // matches nothing.
  EXPECT_EQ(WorkflowModel::workflowTypeForName(QStringLiteral("displayprofile")), WorkflowKind::Unknown);
  // Some kinds, such as BasicDisplayProfile, have an empty name. An empty search string must not
  // match one of them.
  EXPECT_EQ(WorkflowModel::workflowTypeForName(QString()), WorkflowKind::Unknown);
  EXPECT_EQ(WorkflowModel::stepName(Step::QAReport), QStringLiteral("QA Report"));
  EXPECT_EQ(WorkflowModel::stepName(Step::LoadCalibration), QString());
  // ProjectorProfileOptions (21) has this same name, so the name alone can't tell the two apart.
  // The lookup settles on the display step, and a projector step doesn't come back from its name.
  EXPECT_EQ(WorkflowModel::stepForName(QStringLiteral("DisplayProfileOptions")), Step::DisplayProfileOptions);
  EXPECT_EQ(WorkflowModel::stepForName(QStringLiteral("DisplayQAReference")), Step::DisplayQAReference);
  EXPECT_EQ(WorkflowModel::stepForName(QStringLiteral("Linearization")), Step::Linearization);
  EXPECT_EQ(WorkflowModel::stepForName(QStringLiteral("DefineChart")), Step::DefineChart);
}

// Files, settings and signals carry the numbers; the named values must keep
// them, and the name tables read the same numbers through the names.
TEST(WorkflowModel, NamedKindsKeepTheNumbersAndNamesOfWorkflowFiles) {
  struct Row {
    WorkflowKind kind;
    int number;
    const char* fileName;
  };
  // The rows are a sample of the kinds, with both ends of the range and some unnamed ones among
  // them. Changing a number or a name here would change what existing workflow files mean.
  const Row rows[] = {{WorkflowKind::Unknown, 0, "Unknown"},
                      {WorkflowKind::DisplayProfile, 1, "DisplayProfile"},
                      {WorkflowKind::BasicDisplayProfile, 3, ""},
                      {WorkflowKind::PrinterProfileEasy, 5, "PrinterProfileEasy"},
                      {WorkflowKind::PrinterProfileREZ, 8, "PrinterProfileREZ"},
                      {WorkflowKind::PrinterQA, 13, "PrinterQA"},
                      {WorkflowKind::MeasureChart, 18, "MeasureChart"},
                      {WorkflowKind::DeviceLinkProfile, 20, "DeviceLinkProfile"},
                      {WorkflowKind::PatchSetEditor, 26, ""},
                      {WorkflowKind::PrinterTarvoTransmissiveProfile, 30, "PrinterTarvoTransmissiveProfile"}};
  for (const Row& row : rows) {
    // Adds the row's number to a failure message, since all rows share the same assertion lines.
    SCOPED_TRACE(row.number);
    EXPECT_EQ(toNumber(row.kind), row.number);
    EXPECT_EQ(toWorkflowKind(row.number), row.kind);
    EXPECT_EQ(WorkflowModel::workflowTypeName(row.kind), QLatin1String(row.fileName));
    WorkflowModel::setWorkflowType(toWorkflowKind(row.number), 1);
    EXPECT_EQ(WorkflowModel::workflowKind(), row.kind);
  }
  // No model owns the kind, so it would stay set for the next test if it weren't put back.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// A named kind becomes current as its number does, and the display profiling
// kinds are the four display and projector kinds, basic or full, and no other
// number.
TEST(WorkflowModel, ANamedKindBecomesCurrentAndDisplayProfilingIsTheFourDisplayKinds) {
  WorkflowModel::setWorkflowType(WorkflowKind::BasicProjectorProfile, 2);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::BasicProjectorProfile);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 2);
  // Runs from one below the first kind to one above the last, so both edges are covered: 0 and 5
  // must be false, 1 and 4 true.
  for (int number = -1; number <= 31; ++number)
    EXPECT_EQ(isDisplayProfiling(toWorkflowKind(number)), number >= 1 && number <= 4) << number;
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

TEST(WorkflowModel, NamedStepsKeepTheNumbersAndNamesOfWorkflowFiles) {
  struct Row {
    Step step;
    int number;
    const char* fileName;
  };
  const Row rows[] = {{Step::LandingsPage, 2, "LandingsPage"},
                      {Step::Measurement, 8, "Measurement"},
                      {Step::QAReport, 15, "QA Report"},
                      {Step::MonitorPatchSet, 18, "monitorpatchset"},
                      {Step::ProjectorProfileOptions, 21, "DisplayProfileOptions"},
                      {Step::ProjectorQAMeasurement, 35, "DisplayQAMeasurement"},
                      {Step::LoadCalibration, 32, ""},
                      {Step::DefineChart, 57, "DefineChart"},
                      {Step::TransmissiveTestChart1, 59, ""},
                      {Step::TarvoTransIccProfile, 76, ""}};
  PrinterQAInfo qa;
  // The first argument is the QA record that updateFromAttributeMap writes into; the pointers may
  // be null, as later tests show.
  WorkflowModel model(&qa, nullptr, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(toNumber(row.step), row.number);
    EXPECT_EQ(WorkflowModel::stepName(row.step), QLatin1String(row.fileName));
    // Setting a step takes effect on the object, unlike the kind, which is set through a static
    // call.
    model.setCurrentStep(toStep(row.number));
    EXPECT_EQ(model.step(), row.step);
  }
}

TEST(WorkflowModel, UpdateFromAttributeMapAppliesTheFourKeys) {
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  EXPECT_EQ(WorkflowModel::instance(), &model);
  // The colour space of 1 is set beforehand because the map has no key for it; the update must
  // replace the kind and leave the 1 alone.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  const QMap<QString, QString> attributes{{QStringLiteral("WorkflowType"), QStringLiteral("PrinterQA")},
                                          {QStringLiteral("WorkflowStep"), QStringLiteral("DisplayMeasurement")},
                                          {QStringLiteral("ControlWedgeType"), QStringLiteral("no such wedge")},
                                          {QStringLiteral("ReferenceFileName"), QStringLiteral("ref.mxf")},
                                          {QStringLiteral("ProfileFilename"), QStringLiteral("p.icc")}};
  // Starts from a value other than -1, so the check below proves that an unknown wedge name
  // overwrites the old type instead of leaving it.
  qa.controlWedgeType = 4;
  EXPECT_TRUE(model.updateFromAttributeMap(attributes));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterQA);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
  EXPECT_EQ(model.step(), Step::DisplayMeasurement);
  EXPECT_EQ(qa.controlWedgeType, -1);
  EXPECT_EQ(qa.referenceFileName, QStringLiteral("ref.mxf"));
}

TEST(WorkflowModel, UpdateFromAttributeMapLeavesAbsentKeysAndReadsUnknownNamesAsZero) {
  WorkflowModel model(nullptr, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  model.setCurrentStep(Step::Measurement);
  // With a null QA record the reference file name has nowhere to go, yet the update still
  // succeeds. The kind and step keys are absent, so both keep their values.
  EXPECT_TRUE(model.updateFromAttributeMap({{QStringLiteral("ReferenceFileName"), QStringLiteral("x")}}));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfilePro);
  EXPECT_EQ(model.step(), Step::Measurement);
  // A key that is present with an empty or unknown value differs from an absent one: it resets the
  // kind or step to Unknown.
  EXPECT_TRUE(model.updateFromAttributeMap({{QStringLiteral("WorkflowType"), QString()},
                                            {QStringLiteral("WorkflowStep"), QStringLiteral("nothing")}}));
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::Unknown);
  EXPECT_EQ(model.step(), Step::Unknown);
}

// The film routes' steps have no names: a workflow file saved on one
// carries it by its number, and reading it back lands on that step, of the
// file's own route only; a step with a name travels by its name alone.
TEST(WorkflowModel, AFilmRoutesStepWithoutANameTravelsByItsNumber) {
  const QString key = QStringLiteral("TransmissiveWorkflowStep");
  struct Case {
    WorkflowKind kind;
    Step saved;
    const char* carried;  // the number the attributes carry; "" none
  };
  // A number is carried only when the step has no name and belongs to the film route of the
  // current kind. LoadCalibration has no name either, but PrinterProfilePro is not a film route,
  // so nothing is written for it.
  const Case cases[] = {
      {WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveMeasurement2, "64"},
      {WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveTestChart1, "59"},
      {WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveIccProfile, "67"},
      {WorkflowKind::PrinterTarvoTransmissiveProfile, Step::TarvoTransMeasurement, "72"},
      {WorkflowKind::PrinterProfilePro, Step::Measurement, ""},
      {WorkflowKind::PrinterProfilePro, Step::LoadCalibration, ""},
      {WorkflowKind::PrinterTransmissiveProfile, Step::PatchSetEditor, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toNumber(c.saved));
    QMap<QString, QString> attributes;
    {
      // The saving model lives in its own scope, so it is gone before the reading model becomes
      // the instance.
      WorkflowModel saving(nullptr, nullptr, nullptr);
      WorkflowModel::setWorkflowType(c.kind, 1);
      saving.setCurrentStep(c.saved);
      attributes = saving.workflowAttributes();
    }
    EXPECT_EQ(attributes.value(key), QLatin1String(c.carried));
    // Without a number the key must be missing altogether, not present with an empty value.
    EXPECT_EQ(attributes.contains(key), *c.carried != 0);
    WorkflowModel reading(nullptr, nullptr, nullptr);
    // Clears the kind so that it can only come from the attributes. The step number must then be
    // judged against the kind just read: 72 is accepted for the Tarvo route although the kind was
    // Unknown before the call.
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, 1);
    // No case saves LandingsPage, so a step left over from here can't pass for one that was read.
    reading.setCurrentStep(Step::LandingsPage);
    EXPECT_TRUE(reading.updateFromAttributeMap(attributes));
    EXPECT_EQ(WorkflowModel::workflowKind(), c.kind);
    // A step with neither a number nor a name is not carried at all, so there is nothing to
    // compare for it.
    if (*c.carried || !WorkflowModel::stepName(c.saved).isEmpty())
      EXPECT_EQ(reading.step(), c.saved);
  }
  // Another route's step, a step past the route's or no number is not
  // taken; a named step is the file's step whatever the number says.
  WorkflowModel reading(nullptr, nullptr, nullptr);
  const QString film = QStringLiteral("PrinterTransmissiveProfile");
  // This route's steps run from 59 to 67, so 58 and 68 fall just outside it, and 72 belongs to the
  // Tarvo route.
  for (const char* number : {"72", "68", "58", "sixty", ""}) {
    SCOPED_TRACE(number);
    reading.setCurrentStep(Step::LandingsPage);
    EXPECT_TRUE(reading.updateFromAttributeMap({{QStringLiteral("WorkflowType"), film},
                                                {QStringLiteral("WorkflowStep"), QString()},
                                                {key, QLatin1String(number)}}));
    // The result is Unknown and not LandingsPage: a refused number doesn't keep the previous step,
    // because the WorkflowStep key is present.
    EXPECT_EQ(reading.step(), Step::Unknown);
  }
  // 64 alone would give TransmissiveMeasurement2 on this route, but the name is found first and
  // wins.
  EXPECT_TRUE(reading.updateFromAttributeMap({{QStringLiteral("WorkflowType"), film},
                                              {QStringLiteral("WorkflowStep"), QStringLiteral("Measurement")},
                                              {key, QStringLiteral("64")}}));
  EXPECT_EQ(reading.step(), Step::Measurement);
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

TEST(WorkflowModel, TheProcessWideObjectEndsWithIt) {
  {
    // The inner scope makes the destructor run before the last check, which would otherwise still
    // see the model.
    WorkflowModel model(nullptr, nullptr, nullptr);
    EXPECT_EQ(WorkflowModel::instance(), &model);
  }
  EXPECT_EQ(WorkflowModel::instance(), nullptr);
}

// The records and pages below the workflow folder read the running workflow
// from core: the process-wide model's kind, colour space and step, and no
// step once that model has ended.
TEST(WorkflowModel, TheRunningWorkflowIsTheProcessModelsKindAndStep) {
  // Set before the model is built, to show that construction leaves the kind and colour space as
  // they are.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 2);
  {
    WorkflowModel model(nullptr, nullptr, nullptr);
    // A new model starts with no step, whatever kind is current.
    EXPECT_EQ(RunningWorkflow::step(), Step::Unknown);
    model.setCurrentStep(Step::TransmissiveLightSource);
    EXPECT_EQ(RunningWorkflow::kind(), WorkflowKind::PrinterTransmissiveProfile);
    EXPECT_EQ(RunningWorkflow::testChartColorSpace(), 2);
    EXPECT_EQ(RunningWorkflow::step(), Step::TransmissiveLightSource);
    EXPECT_EQ(WorkflowModel::session().step, Step::TransmissiveLightSource);
    // A file's step read into the model is the running step too.
    EXPECT_TRUE(model.updateFromAttributeMap({{QStringLiteral("WorkflowStep"), QStringLiteral("DisplayMeasurement")}}));
    // Compared by number because DisplayMeasurement must stay 19 for code that reads the step as a
    // number.
    EXPECT_EQ(toNumber(RunningWorkflow::step()), 19);
  }
  // The step goes with the model, while the kind is static and stays until it is set again.
  EXPECT_EQ(RunningWorkflow::step(), Step::Unknown);
  EXPECT_EQ(RunningWorkflow::kind(), WorkflowKind::PrinterTransmissiveProfile);
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
