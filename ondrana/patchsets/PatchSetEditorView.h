/*
 * Declares the page as one widget that works on a model it is given and reports outward through
 * three signals: rebuild the asset view, enable saving, and show the patch count. Its public slots
 * take in files, imports and saves, while the private ones answer the form's own controls.
 */
#pragma once
// The patch-set editor page: the editor's patch set as a table with one row
// per patch and one column per device channel. The user types device
// values, adds, deletes, clears and reorders patches, picks the printer kind
// and its extra inks, and loads and saves patch sets.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "patchsets/PatchSetEditorForm.h"

#include <QList>
#include <QString>
#include <QWidget>

class PatchSetEditorModel;
class QColor;
class PlusNColor;
class KvGlossyButton;
namespace KvCT {
class Patch;
}

class PatchSetEditorView : public QWidget {
  Q_OBJECT
 public:
  explicit PatchSetEditorView(PatchSetEditorModel* model, QWidget* parent = nullptr);
  ~PatchSetEditorView() override;

  // Hands out the live form, so a caller can change the page's widgets directly.
  Ui::PatchSetEditorForm& form() { return ui; }
  // 0 while no extra ink is being edited, otherwise its number from 1 to 4.
  int editedExtraInk() const { return editedChannel; }

 signals:
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableSaveButton(bool enable);
  void sgUpdateMetaInfo(const QString& text);

 public slots:
  void onUpdateView();
  void onPatchSetDropped(const QString& patchSetPath, const QString& strSelected);
  void onPatchSetDropped(const QString& patchSetPath);
  void onProfileDropped(const QString& profilePath);
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);
  void onLoadInPatchSetEditorPage(const QString& fullFileName);

 private slots:
  // These names follow the on_object_signal pattern that QMetaObject::connectSlotsByName matches,
  // so renaming a slot or its widget would break the match without a compile error.
  void on__5Button_clicked();
  void on__6Button_clicked();
  void on__7Button_clicked();
  void on__8Button_clicked();
  void on__applyButton_clicked();
  void on__cancelButton_clicked();
  void on__LSlider_dataChanged(float data);
  void on__ASlider_dataChanged(float data);
  void on__BSlider_dataChanged(float data);
  void on__btnMoveUp_clicked();
  void on__btnMoveDown_clicked();
  void on__btnDeletePatch_clicked();
  void on__btnAddPatch_clicked();
  void on__btnClearPatches_clicked();
  void on_cbColorSpace_activated(int index);
  void onCellChanged(int row, int column);
  void onCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
  void onColorSpaceChanged(int colorSpace);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Call this before filling rows: it sets the columns that the row methods write to.
  void setupTable(bool reset);
  void fillColorSpaceBox();
  bool fillPatchRow(int row, const KvCT::Patch& patch);
  void showSwatch(int row, const QColor& color);
  void insertPatchRow(int row, const KvCT::Patch& patch);
  void refillRows();
  void removeAllRows();
  void updateMoveButtons(int row);
  void setRowHeaderWidth();
  void showColorSpaceImage(int colorSpace);
  void showFileNameAsTitle(const QString& path);
  void setupChannelButtons(int inkCount);
  void editExtraInk(int channel, bool applyPrevious);
  void applyExtraInkEdit(bool rebuildTable);
  void applyExtraInkColor(const PlusNColor& ink);
  void updateColorPreview();
  void openExtraInkButton(int channel);
  void swapPatches(int first, int second);
  void connectTableSignals();
  void disconnectTableSignals();
  KvGlossyButton* channelButton(int channel) const;
  // The model's own list; its order is the order of the table rows.
  QList<KvCT::Patch>& patches();

  Ui::PatchSetEditorForm ui;
  // Not deleted by the page, so the model has to live longer than the page does.
  PatchSetEditorModel* model;
  // Set by editExtraInk, and back to 0 once an edit is applied or cancelled.
  int editedChannel = 0;
};
