#pragma once
// The verification page's last two sub-steps, built by neighbours that
// register later: the output panel (labels, reports, export) and the
// custom-standard editor. Until a factory is set each sub-step shows a plain
// page and its hand-over does nothing.

#include "QCGroup.h"
#include "Vantor.h"
#include "kvChartMeasurementGrid.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace VerificationPages {

struct PrintPage {
  QWidget* widget = nullptr;
  // Fills the instrument name and serial number from the instrument of the
  // measured chart's family.
  std::function<void(Vantor::KvInstrumentLayoutTypes layoutType)> PreLoadDeviceInfo;
};
// getQCGroup: the page's answer when the panel asks which group it prints.
using PrintPageFactory = std::function<PrintPage(QWidget* parent, std::function<QCGroupPtr()> getQCGroup)>;

struct StandardizePage {
  QWidget* widget = nullptr;
  std::function<void(const kvChartMeasurementGridPtr& chart)> SetTarget;
};
// NewVerificationTargetAvailable: the editor saved a new reference chart file.
using StandardizePageFactory =
    std::function<StandardizePage(QWidget* parent, std::function<void(const QString& file)> NewVerificationTargetAvailable)>;

extern PrintPageFactory createPrintPage;
extern StandardizePageFactory createStandardizePage;

// The registered page, or the plain page with no-op hand-overs.
PrintPage makePrintPage(QWidget* parent, std::function<QCGroupPtr()> getQCGroup);
StandardizePage makeStandardizePage(QWidget* parent, std::function<void(const QString& file)> newTarget);

}  // namespace VerificationPages
