#pragma once
// The colorimeter's diffuser instructions page, shown after a profiling run:
// the diffuser goes back over the lens so the colorimeter can watch the
// room's light, and the run goes on only once it is there.

#include "InstructionPageVariants.h"

class QeD3DisplayInstructionAmbientView : public QeD3DisplayInstructionPageView {
  Q_OBJECT
 public:
  using QeD3DisplayInstructionPageView::QeD3DisplayInstructionPageView;

  // The page asks for nothing to be done to the display.
  bool offersAdjustmentChoices() const override;

 protected:
  // Next once the diffuser covers the lens (or on an automated test rig);
  // Previous stays off.
  void diffuserCheck(KorvelDevice::DeviceController* controller, const std::string& mode) override;

 protected slots:
  // On to the display run's next page, without a reading.
  void onNextPageClicked() override;
};
