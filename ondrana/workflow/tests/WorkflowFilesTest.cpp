// The workflow model's kinds, usage labels and measurement folders.
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <gtest/gtest.h>

TEST(WorkflowKinds, UsageLabelsOfTheCurrentKind) {
  const std::pair<int, const char*> rows[] = {{1, "Display Profiling Workflow"},
                                              {8, "Printer Profiling Workflow(REZ)"},
                                              {11, "Display Univormity Workflow"},
                                              {20, "Link Profiling Workflow"},
                                              {29, "Transmissive Profiling with ZaDav3 PLUS"},
                                              {30, "Transmissive Profiling with QeTarvo3 PLUS"}};
  for (const auto& [kind, label] : rows) {
    WorkflowModel::setWorkflowType(kind, 1);
    EXPECT_EQ(WorkflowModel::workflowUsageName(), QString::fromLatin1(label)) << kind;
  }
  for (int kind : {0, 12, 14, 21, 22, 23, 24, 25, 31}) {
    WorkflowModel::setWorkflowType(kind, 1);
    EXPECT_EQ(WorkflowModel::workflowUsageName(), QStringLiteral("unknown")) << kind;
  }
}

TEST(WorkflowKinds, KindsWithoutANameReadBackAsNoKind) {
  for (int kind : {3, 4, 16, 17, 21, 28}) {
    EXPECT_TRUE(WorkflowModel::workflowTypeName(kind).isEmpty()) << kind;
    EXPECT_EQ(WorkflowModel::workflowTypeForName(WorkflowModel::workflowTypeName(kind)), 0);
  }
  // Every named kind and step reads back as the lowest number of its name.
  for (int kind = 0; kind <= 30; ++kind) {
    const QString name = WorkflowModel::workflowTypeName(kind);
    if (!name.isEmpty()) {
      EXPECT_EQ(WorkflowModel::workflowTypeForName(name), kind) << kind;
    }
  }
  const std::pair<int, int> shared[] = {{21, 16}, {22, 17}, {24, 19}, {25, 20}, {34, 26}, {35, 27}};
  for (const auto& [step, lowest] : shared)
    EXPECT_EQ(WorkflowModel::stepForName(WorkflowModel::stepName(step)), lowest) << step;
  for (int step : {1, 23, 32, 33, 39, 40, 41, 49, 58, 59, 67, 76})
    EXPECT_TRUE(WorkflowModel::stepName(step).isEmpty()) << step;
}

TEST(WorkflowKinds, CurrentMeasurementsFolderFollowsKindAndColourSpace) {
  const std::pair<int, const char*> rows[] = {{7, "OptimizationMeasurements"},  {9, "LinearizationMeasurements"},
                                              {13, "QAMeasurements"},          {18, "MeasureChartMeasurements"},
                                              {19, "MeasureReferenceMeasurements"}, {6, "Measurements"},
                                              {15, "Measurements"}};
  for (const auto& [kind, folder] : rows) {
    WorkflowModel::setWorkflowType(kind, 2);
    EXPECT_EQ(WorkflowModel::currentMeasurementsPath(),
              WorkspaceUtilities::assetFolderPath(2, QString::fromLatin1(folder)))
        << kind;
    EXPECT_TRUE(WorkflowModel::currentMeasurementsPath().endsWith("/ColorSpaceCMYK+1/" + QString::fromLatin1(folder) + "/"));
  }
}
