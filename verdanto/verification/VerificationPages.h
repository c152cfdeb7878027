#pragma once
// The verification page's last sub-step, built by a neighbour that registers
// later: the custom-standard editor. Until a factory is set the sub-step
// shows a plain page and its hand-over does nothing.

#include "kvChartMeasurementGrid.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace VerificationPages {

struct StandardizePage {
  QWidget* widget = nullptr;
  std::function<void(const kvChartMeasurementGridPtr& chart)> SetTarget;
};
// NewVerificationTargetAvailable: the editor saved a new reference chart file.
using StandardizePageFactory =
    std::function<StandardizePage(QWidget* parent, std::function<void(const QString& file)> NewVerificationTargetAvailable)>;

extern StandardizePageFactory createStandardizePage;

// The registered page, or the plain page with no-op hand-overs.
StandardizePage makeStandardizePage(QWidget* parent, std::function<void(const QString& file)> newTarget);

}  // namespace VerificationPages
