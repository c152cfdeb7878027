/*
 * Records what a page asks of a scanning table by layering logging overrides over a real
 * controller class passed as the template argument. The overrides append to one list in call
 * order, and a test reads that list back as a single string, clearing it between steps to isolate
 * one reaction. Public fields set beforehand decide the scripted answers. Two concrete classes
 * bind the layer to particular controllers, the second adding commands of its own.
 */
#pragma once
// Scanning-table controllers without a table: every command the pages send
// is written into a call log, the corner check answers as scripted, and a
// proceed is logged instead of taken, so a step's reaction reads as a line.

#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeTarvoDeviceController.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tableviewtest {

template <class Table>
class ScriptedTable : public Table {
 public:
  using Table::Table;

  void setMode(const std::string& mode) override { log("setMode " + mode); }
  void calibrate() override { log("calibrate"); }
  void setRecognition(const std::string& value) override { log("recognition " + value); }
  // The flag is logged as a digit: (10, 5, true, 2, 8) gives "layout 10 5 1 2 8".
  void setChartLayout(int rows, int columns, bool low, int perSpot, int lastRow) override {
    log("layout " + std::to_string(rows) + " " + std::to_string(columns) + " " + std::to_string(int(low)) + " " +
        std::to_string(perSpot) + " " + std::to_string(lastRow));
  }
  // Writes reason only when refusing; on acceptance the caller's variable keeps its old value.
  bool checkCornerPositions(WorkflowKind workflow, int& reason, double width, double height, double gap) override {
    log("corners " + std::to_string(toNumber(workflow)) + " " + QString::number(width).toStdString() + " " +
        QString::number(height).toStdString() + " " + QString::number(gap).toStdString());
    if (cornerReason >= 0) reason = cornerReason;
    return cornerReason < 0;
  }
  void measure() override { log("measure"); }
  void requestStop() override { log("stop"); }
  // The logged words differ from the method names: this one reads "restart", while markCancelled
  // reads "ready".
  void resetToReady() override { log("restart"); }
  void markCancelled() override { log("ready"); }
  std::string serialNumber() override { return serial; }
  int illuminationMode() override { return condition; }

  // Entries are joined by semicolons, as in "calibrate;measure"; an empty log gives an empty
  // string.
  QString calls() const { return calls_.join(QStringLiteral(";")); }
  void clear() { calls_.clear(); }
  void log(const std::string& call) { calls_ << QString::fromStdString(call); }

  // -1 accepts the corners, 0 or 1 refuses them with that reason.
  int cornerReason = -1;
  std::string serial = "1234";
  int condition = 0;

 protected:
  // Returning the current step keeps the controller where it is. The this-> is required because
  // the base depends on the template parameter.
  KorvelDevice::DeviceControllerStep nextStep() override {
    log("proceed");
    return this->currentStep();
  }
  void willPerformStep() override {}
  void performStep() override {}

 private:
  QStringList calls_;
};

class ScriptedFirstTable : public ScriptedTable<KorvelDevice::QeTarvoDeviceController> {
 public:
  ScriptedFirstTable() : ScriptedTable(KorvelDevice::kKvDeviceIdentifierQeTarvo()) {}
};

class ScriptedThirdTable : public ScriptedTable<KorvelDevice::QeTarvo3DeviceController> {
 public:
  void setPatchesPerLine(int count) override { log("patchesPerLine " + std::to_string(count)); }
  void setScanChartGapSize(float size) override { log("gap " + QString::number(size).toStdString()); }
  int restartSteps() override {
    log("restartSteps");
    return 0;
  }
  // Forwards to the base after logging, so the controller's own handling still runs.
  void setDesiredInstrumentKind(int kind) override {
    log("desired " + std::to_string(kind));
    QeTarvo3DeviceController::setDesiredInstrumentKind(kind);
  }
};

} // namespace tableviewtest
