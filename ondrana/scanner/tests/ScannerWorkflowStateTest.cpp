// The scanner workflow's shared state: what a new workflow starts with, the
// version it takes from the settings, the patch list and its colours.

#include "app/Customization.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "core/PatchVec.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/tests/ScannerWorkflowSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace scannerworkflowtest;

TEST(ScannerWorkflowState, NewWorkflowStartsEmpty) {
  auto* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
  ASSERT_NE(workflow, nullptr);
  EXPECT_EQ(workflow->targetImage(), nullptr);
  EXPECT_TRUE(workflow->patches().isEmpty());
  EXPECT_EQ(workflow->referenceModel().targetType(), -1);
  EXPECT_FALSE(workflow->referenceModel().isLoaded());
  EXPECT_EQ(workflow->embeddedVersionChoice(), -1);
  for (double figure : {workflow->highlightClipPercent(), workflow->shadowClipPercent(), workflow->neutralRampBumps(),
                        workflow->initialDeltaE(), workflow->maximumInitialDeltaE(), workflow->averageGamma()})
    EXPECT_EQ(figure, -1.0);
  EXPECT_FALSE(workflow->overexposed());
  EXPECT_TRUE(workflow->viewTransform().isIdentity());
  EXPECT_EQ(workflow->iccProfileModel(), &workflow->profileModel());
  QString message = QStringLiteral("unchanged");
  EXPECT_FALSE(workflow->scanProblemMessage(message));
  EXPECT_EQ(message, QStringLiteral("unchanged"));
  double value = 0;
  EXPECT_FALSE(workflow->averageDeltaEAll(value));
  EXPECT_FALSE(workflow->percentInGamut(value));
}

TEST(ScannerWorkflowState, VersionFromTheStoredText) {
  const struct {
    const char* stored;
    int index;
  } cases[] = {{"Version 2", 0}, {"Version 4 (default)", 1}, {"Version 4 (IccMAX Compatible)", 1}, {"", 1}};
  for (const auto& c : cases) {
    OndranaSettings::instance()->setValue(QStringLiteral("Scanner Icc Version"), QString::fromUtf8(c.stored));
    auto* workflow = startScannerWorkflow(WorkflowKind::BasicScannerProfile);
    EXPECT_EQ(workflow->iccVersionIndex(), c.index) << c.stored;
    EXPECT_EQ(workflow->embeddedVersionChoice(), -1) << c.stored;
  }
  OndranaSettings::instance()->remove(QStringLiteral("Scanner Icc Version"));
}

TEST(ScannerWorkflowState, TargetAndReferenceColours) {
  auto* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
  workflow->setPatches(rgbPatches(24));
  EXPECT_TRUE(workflow->hasTargetColors());
  EXPECT_FALSE(workflow->hasReferenceColors());
  EXPECT_FALSE(workflow->isReadyForProfile());

  ASSERT_TRUE(workflow->matchReferenceColors(labPatches(24)));
  EXPECT_TRUE(workflow->hasReferenceColors());
  EXPECT_TRUE(workflow->isReadyForProfile());

  workflow->clearTargetColors();
  EXPECT_FALSE(workflow->hasTargetColors());
  EXPECT_FALSE(workflow->isReadyForProfile());
}

TEST(ScannerWorkflowState, SizesMustAgree) {
  MessageRecorder boxes;
  auto* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
  workflow->setPatches(rgbPatches(140));
  EXPECT_FALSE(workflow->matchReferenceColors(labPatches(24)));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0],
            QStringLiteral("Reference file specifies 24 colors.\nTarget scan specifies 140 colors.\n\nSizes must agree."));
  EXPECT_FALSE(workflow->hasReferenceColors());
  workflow->setPatches({});
  EXPECT_TRUE(workflow->matchReferenceColors({}));
}

TEST(ScannerWorkflowState, MissingReferenceColourCommitsNothingOutsideHct) {
  MessageRecorder boxes;
  for (int type : {2, 13}) {
    auto* workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
    workflow->setTargetImage(targetOfKind(type));
    workflow->setPatches(rgbPatches(4));
    QList<KvCT::Patch> reference = labPatches(4);
    reference[2].clearMeasurements();
    const bool hct = type == 13;
    EXPECT_EQ(workflow->matchReferenceColors(reference), hct) << type;
    if (hct) {
      // The missing colour is L*a*b* (0, 0, 0).
      ASSERT_TRUE(workflow->hasReferenceColors());
      KvCT::MeasuredColorValue* measured = nullptr;
      ASSERT_TRUE(workflow->patches()[2].measuredColorByIndex(0, measured));
      KvCT::ColorValue* lab = nullptr;
      ASSERT_TRUE(measured->colorValue(KvCT::KvColorSpace(1), lab));
      EXPECT_EQ(lab->coordinates(), (std::vector<double>{0, 0, 0}));
    } else {
      // The first two patches keep no colour either: nothing is committed.
      for (const KvCT::Patch& patch : workflow->patches())
        EXPECT_EQ(patch.measuredColorCount(), 0);
      ASSERT_EQ(boxes.texts.size(), 1);
      EXPECT_EQ(boxes.texts[0], QStringLiteral("Measured color not found in reference file."));
    }
  }
}

}  // namespace

namespace {

TEST(ScannerWorkflowAdvice, FirstFigureOverItsBoundDecides) {
  using Figures = ScannerProfileWorkflow::ScanFigures;
  const struct {
    Figures figures;
    int advice;
    const char* start;
  } cases[] = {
      {{}, 0, ""},
      {{10.0, -1, -1, -1, -1, false}, 0, ""},
      {{10.01, 20, -1, -1, -1, false}, 1, "%1 has detected a problem in your scan's highlight areas."},
      {{-1, 17.5, -1, -1, -1, true}, 1, "%1 has detected a problem in your scan's shadow areas."},
      {{-1, 17.0, 6.5, -1, -1, false}, 1, "%1 has detected a problem in your scan. Please check the orientation"},
      {{-1, -1, 6.0, 6.01, -1, false}, 1, "%1 has detected a problem with your scan's color accuracy."},
      {{-1, -1, -1, 6.0, 45.5, false}, 1, "%1 has detected a color accuracy problem with one or more"},
      {{-1, -1, -1, -1, 45.0, true}, 2, "%1 has detected that the scanned target might be overexposed."},
  };
  const QString name = Customization::instance()->applicationName();
  for (const auto& c : cases) {
    QString message = QStringLiteral("unchanged");
    EXPECT_EQ(ScannerProfileWorkflow::scanAdvice(c.figures, message), c.advice) << c.start;
    if (c.advice == 0)
      EXPECT_EQ(message, QStringLiteral("unchanged"));
    else
      EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.start).arg(name))) << message.toStdString();
  }
}

}  // namespace
