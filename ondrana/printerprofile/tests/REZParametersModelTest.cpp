#include "REZInfo.h"
#include "REZParametersModel.h"
#include "TestChartInfo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(REZParametersModel, DataLoadedAnnouncesTheLoadInOrder) {
  TestChartInfo chart;
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  EXPECT_EQ(model.rezInfo(), &rez);
  EXPECT_EQ(model.greyChartState(), -1);
  QStringList order;
  QList<int> steps;
  QObject::connect(&model, &REZParametersModel::sgAnimateUpdate, [&](int step) {
    order << QStringLiteral("animate");
    steps << step;
  });
  QObject::connect(&model, &REZParametersModel::sgTestChartInfoUpdated, [&] {
    order << QStringLiteral("chart");
    EXPECT_EQ(model.greyChartState(), -1);
  });
  QObject::connect(&model, &REZParametersModel::sgREZGreyChartThreadFinished, [&](bool ok) {
    order << (ok ? QStringLiteral("finished true") : QStringLiteral("finished false"));
    EXPECT_EQ(model.greyChartState(), 1);
  });
  QObject::connect(&model, &REZParametersModel::sgUpdateView, [&] { order << QStringLiteral("view"); });
  EXPECT_TRUE(model.dataLoaded());
  EXPECT_EQ(steps, QList<int>({6, 7, 8, 11}));
  EXPECT_EQ(order, QStringList({"animate", "animate", "animate", "animate", "chart", "finished true", "view"}));
  EXPECT_EQ(model.greyChartState(), 1);
}

TEST(REZParametersModel, StateFollowsTheGreyPatches) {
  TestChartInfo chart;
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  QSignalSpy view(&model, &REZParametersModel::sgUpdateView);
  QSignalSpy chartUpdated(&model, &REZParametersModel::sgTestChartInfoUpdated);
  model.onTestChartInfoUpdated();
  EXPECT_EQ(model.greyChartState(), -1);
  EXPECT_FALSE(model.hasGreyPatches());
  rez.setPatches({KvCT::Patch(), KvCT::Patch()});
  model.onTestChartInfoUpdated();
  EXPECT_EQ(model.greyChartState(), 1);
  EXPECT_EQ(view.count(), 2);
  model.resetGreyChartState();
  EXPECT_EQ(model.greyChartState(), -1);
  model.workflowLoaded();
  EXPECT_EQ(model.greyChartState(), 1);
  EXPECT_EQ(chartUpdated.count(), 1);
  EXPECT_EQ(view.count(), 2);
}

TEST(REZParametersModel, N8Selection) {
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, nullptr, &rez);
  EXPECT_FALSE(model.hasN8Selection());
  rez.setN8Index(4);
  EXPECT_TRUE(model.hasN8Selection());
}
