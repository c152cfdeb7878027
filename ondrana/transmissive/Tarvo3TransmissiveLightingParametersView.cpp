/*
 * Adapts the shared lighting page to the scanning table: an instruction page with two pictures
 * comes before the device page, and lighting files have a folder of their own. Loading and
 * updating go through the base page first, then the step's button is turned green or the pictures
 * are fitted again. The pictures are kept at full size and scaled into their labels by
 * resizeEvent.
 */
#include "transmissive/Tarvo3TransmissiveLightingParametersView.h"
#include "widgets/WidgetHooks.h"
#include "common/Pictures.h"

#include "transmissive/LightBoxInfoDialog.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "settings/WorkspaceUtilities.h"

#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>

Tarvo3TransmissiveLightingParametersView::Tarvo3TransmissiveLightingParametersView(LightingParametersModel* model,
                                                                                   QWidget* parent, int plotMode)
    : LightingParametersView(model, parent, plotMode) {
  // Has to run before the two look-ups below, which read from the registered images.
  registerTableLightBoxImages();
  removePicture_ = pictures::pixmap(QStringLiteral(":/TransmissiveTarvo3/ZaDav_Remove_ifrom_Tarvo.jpeg"));
  attachPicture_ = pictures::pixmap(QStringLiteral(":/TransmissiveTarvo3/ZaDav_attach_USB.jpeg"));
}

Tarvo3TransmissiveLightingParametersView::~Tarvo3TransmissiveLightingParametersView() = default;

QWidget* Tarvo3TransmissiveLightingParametersView::measurementPage() {
  form().ambientLightMeasureStatus->setDone(false);
  return form().instructionPage;
}

QString Tarvo3TransmissiveLightingParametersView::lightingFolder() {
  return WorkspaceUtilities::tableTransmissiveLightingParametersPath();
}

void Tarvo3TransmissiveLightingParametersView::on_instructionContinueBtn_clicked() {
  form().illuminantStackedWidget->setCurrentWidget(form().devicePage);
}

void Tarvo3TransmissiveLightingParametersView::onLoadInLightingParametersPage(const QString& filePath) {
  LightingParametersView::onLoadInLightingParametersPage(filePath);
  // Whatever the file gave: the step is done once something was loaded.
  if (WorkflowButton* button = gWorkflowView ? gWorkflowView->button(QStringLiteral("_tarvoTransLighting")) : nullptr) {
    // Reached only when the workflow pane exists and has this button; otherwise the load ends
    // without a mark.
    button->setIsGreen(true);
    button->repaint();
  }
}

void Tarvo3TransmissiveLightingParametersView::onUpdateView() {
  LightingParametersView::onUpdateView();
  // The labels may have been hidden at the last real resize, so the pictures are fitted again
  // here. The null event means "no resize, just refit".
  resizeEvent(nullptr);
}

void Tarvo3TransmissiveLightingParametersView::resizeEvent(QResizeEvent* event) {
  if (event) QWidget::resizeEvent(event);
  QLabel* first = form().label_5;
  QLabel* second = form().label_6;
  // A hidden label may not have its final size yet, so scaling waits for a later resize or update.
  if (!first || !second || !first->isVisible()) return;
  // Scaled from the kept original, so repeated resizing does not blur the picture further.
  first->setPixmap(removePicture_.scaled(first->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  second->setPixmap(attachPicture_.scaled(second->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tarvo3TransmissiveLightingParametersView::onSaveButtonPressed(Step /*step*/) {
  QString name = tr("Default Lighting");
  if (name.isEmpty()) name = tr("My lighting parameters");
  // An empty result means nothing was saved, and the asset browser is then not told.
  if (!saveLightingSettingsAs(name).isEmpty()) WidgetHooks::assetsChanged();
}
