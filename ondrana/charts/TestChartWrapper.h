#pragma once
// The program's one handle on the chart generator. The program start makes it
// and hands it to the model factory, which passes it on to the chart, REZ,
// measurement and print-QA models; its generating operations arrive with the
// test-chart pages.

class TestChartWrapper {
 public:
  TestChartWrapper();
  virtual ~TestChartWrapper();

  TestChartWrapper(const TestChartWrapper&) = delete;
  TestChartWrapper& operator=(const TestChartWrapper&) = delete;
};
