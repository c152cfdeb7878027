#pragma once
// A measurement model whose chart, when the test says so, cannot be
// finished: its readings do not convert to the chart's calibration standard.

namespace measurementtest {

template <class Model>
class UnfinishableModel : public Model {
 public:
  using Model::Model;
  bool finalizeMeasurement() override { return !conversionFails && Model::finalizeMeasurement(); }
  bool conversionFails = false;
};

}  // namespace measurementtest
