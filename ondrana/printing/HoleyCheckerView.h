#pragma once
// The proof step's page: the printer profile dropped or opened, the target's
// preview with optional out-of-gamut marks, and the proof chart printed or
// saved as a TIFF with the profile embedded. Works on the one proof model.

#include "core/WorkflowKind.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class HoleyCheckerModel;
class QLabel;

namespace Ui {
class HoleyCheckerForm;
}

class HoleyCheckerView : public QWidget {
  Q_OBJECT
 public:
  // 0 choosing a profile, 1 after a print or a save (the overlay shows).
  enum eCheckerProcessStep { kChoosing = 0, kProofMade = 1 };
  // The overlay's width on the preview, in percent of the preview's.
  static constexpr int kOverlayPercent = 80;

  HoleyCheckerView(HoleyCheckerModel* model, QWidget* parent = nullptr);
  ~HoleyCheckerView() override;

  void updatePreview();

  int processStep() const { return processStep_; }
  QPixmap previewPicture() const { return preview_; }
  QLabel* previewLabel() const { return previewLabel_; }
  Ui::HoleyCheckerForm* form() const { return ui_.get(); }

 signals:
  void sgEnableWorkflowButton(int button, bool enable);
  void sgRebuildAssetView(WorkflowKind workflowType);

 public slots:
  // True when the model took the profile.
  bool setActiveProfile(const QString& pathName);
  void onIccProfileDropped(const QString& pathName);
  void on__outputIntentBtn_clicked(bool checked);
  void on__outOfGamutCkb_clicked(bool checked);
  void onSaveAsHoleyCheckerButtonPressed();
  void onPrintHoleyCheckerButtonPressed();
  void onShowView();
  void setProcessStep(int step);
  void on__btnPrint_clicked();
  void on__btnSaveAs_clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void setButtonsEnabled(bool enabled);
  void showNoProfile();
  // A warning over the active window, titled with the program's name.
  void warn(const QString& text);

  std::unique_ptr<Ui::HoleyCheckerForm> ui_;
  QLabel* previewLabel_ = nullptr;
  HoleyCheckerModel* model_;
  int processStep_ = kChoosing;
  QPixmap preview_;
  std::unique_ptr<QPixmap> overlay_;
  bool showOutOfGamut_ = false;
};
