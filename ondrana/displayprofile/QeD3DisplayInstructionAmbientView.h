#pragma once
// The colorimeter's diffuser instructions page, shown after a profiling run:
// the diffuser goes back over the lens so the colorimeter can watch the
// room's light, and the run goes on only once it is there. Cancel (or Esc)
// leaves without it, as going back does: the profile is measured by then.

#include "displayprofile/InstructionPageVariants.h"

class QPushButton;

class QeD3DisplayInstructionAmbientView : public QeD3DisplayInstructionPageView {
  Q_OBJECT
 public:
  QeD3DisplayInstructionAmbientView(DisplayInstructionPageModel* model, int deviceKind,
                                    const std::string& deviceIdentifier, QWidget* parent = nullptr);

  // The page asks for nothing to be done to the display.
  bool offersAdjustmentChoices() const override;

  QPushButton* cancelButton() const { return cancel_; }

 protected:
  // Next once the diffuser covers the lens (or on an automated test rig);
  // Previous stays off.
  void diffuserCheck(KorvelDevice::DeviceController* controller, const std::string& mode) override;

 protected slots:
  // On to the display run's next page, without a reading.
  void onNextPageClicked() override;
  // Back out of the page, the diffuser wherever it is.
  void onCancelClicked();

 private:
  QPushButton* cancel_ = nullptr;
};
