#pragma once
// The lighting page of the film workflow on the scanning table (step 74):
// the printer workflows' lighting page with an instruction page before the
// ambient-light measurement (take the handheld out of the table, plug it
// in), its own folder of lighting files and save, and the green mark of
// its step after every load.

#include "core/Step.h"
#include "printerprofile/LightingParametersView.h"

#include <QPixmap>

class Tarvo3TransmissiveLightingParametersView : public LightingParametersView {
  Q_OBJECT
 public:
  // The two further arguments go to the lighting page unchanged.
  Tarvo3TransmissiveLightingParametersView(LightingParametersModel* model, QWidget* parent = nullptr,
                                           int plotMode = 2);
  ~Tarvo3TransmissiveLightingParametersView() override;

  // The instruction page, with the status row shown inactive.
  QWidget* measurementPage() override;
  QString lightingFolder() override;

 public slots:
  void onLoadInLightingParametersPage(const QString& filePath) override;
  void on_instructionContinueBtn_clicked() override;
  void onUpdateView() override;
  // Step is not looked at: the page has one save.
  void onSaveButtonPressed(Step step) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPixmap removePicture_;
  QPixmap attachPicture_;
};
