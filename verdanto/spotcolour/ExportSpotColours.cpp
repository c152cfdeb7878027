/*
 * Lays out the option controls and turns the choices made in them into one of two signals. The
 * constructor creates and connects the controls; Open then fills the four menus, giving each row
 * the value it stands for as a tag. Changing the file type turns the stacked page to the matching
 * options, and pressing Export reads the tags back and emits the signal of that type. For the file
 * type, row, page index and tag are the same number, 0 or 1.
 */
#include "ExportSpotColours.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "kvLabel.h"
#include "kvTag.h"

#include <QMetaMethod>

#include <memory>
#include <utility>
#include <vector>

namespace {
// The pages of the options panel lie at (4, 25) of the panel; their controls
// are placed in the panel's own coordinates.
constexpr int kOptionsLeft = 4;
constexpr int kOptionsTop = 25;
// A child widget is placed relative to its page, so the page's own offset is taken off: (132, 36)
// on the panel becomes (128, 11) on the page.
QRect onOptionsPage(int left, int top, int width, int height) {
  return QRect(left - kOptionsLeft, top - kOptionsTop, width, height);
}

// Here selected is a row index, not a tag value. The tag is stored under the type Tag, so
// selectedTag is asked with that same type for the same menu.
template <typename Tag>
void fillMenu(kvPopupMenu* menu, const std::vector<std::pair<QString, Tag>>& rows, qint64 selected) {
  menu->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  for (const auto& row : rows) {
    menu->addRow(row.first);
    menu->setRowTag(menu->ListCount() - 1, kvTag::of(std::make_shared<Tag>(row.second)));
  }
  menu->setListIndex(selected);
}

template <typename Tag>
Tag selectedTag(const kvPopupMenu* menu, Tag none) {
  const auto value = menu->RowTag(menu->ListIndex()).as<Tag>();
  return value ? *value : none;
}
} // namespace

ExportSpotColours::ExportSpotColours(QWidget* parent) : kvContainerControl(parent) {
  resize(kDesignWidth, kDesignHeight);
  StaticText4_ = kvLabel::white(Localize::klFileType(), this, QRect(20, 4, 100, 20));
  spotColourExportFileType_ = new kvPopupMenu(this);
  spotColourExportFileType_->setGeometry(132, 4, 252, 20);

  options_ = new QStackedWidget(this);
  options_->setGeometry(kOptionsLeft, kOptionsTop, 426, 86);
  options_->setAutoFillBackground(true);
  auto* profilePage = new QWidget(options_);
  auto* swatchPage = new QWidget(options_);
  options_->addWidget(profilePage);
  options_->addWidget(swatchPage);

  StaticText2_ = kvLabel::white(Localize::klLabValues(), profilePage, onOptionsPage(20, 36, 100, 20));
  spotColourExportLabValues_ = new kvPopupMenu(profilePage);
  spotColourExportLabValues_->setGeometry(onOptionsPage(132, 36, 252, 20));
  StaticText1_ = kvLabel::white(Localize::klICCVersion(), profilePage, onOptionsPage(20, 68, 100, 20));
  profileVersion_ = new kvPopupMenu(profilePage);
  profileVersion_->setGeometry(onOptionsPage(132, 68, 55, 20));

  StaticText5_ = kvLabel::white(Localize::klDataType(), swatchPage, onOptionsPage(20, 36, 100, 20));
  spotColourExportLabValuesAdobe_ = new kvPopupMenu(swatchPage);
  spotColourExportLabValuesAdobe_->setGeometry(onOptionsPage(132, 36, 252, 20));

  exportSelection_ = new kvPushButton(this);
  exportSelection_->setGeometry(234, 123, 150, 31);
  options_->setCurrentIndex(0);

  // The connections are made before Open fills the menus, so the first selection of a file type
  // already reaches spotColourExportFileType_Change.
  connect(exportSelection_, &kvPushButton::Initialization, this, &ExportSpotColours::exportSelection_Initialization);
  connect(exportSelection_, &kvPushButton::Action, this, &ExportSpotColours::exportSelection_Action);
  connect(spotColourExportFileType_, &kvPopupMenu::Change, this, &ExportSpotColours::spotColourExportFileType_Change);
}

void ExportSpotColours::Open() {
  // Every control exists by now: the file type's first Change turns the page.
  spotColourExportLabValuesAdobe_Open();
  profileVersion_Open();
  spotColourExportLabValues_Open();
  spotColourExportFileType_Open();
}

void ExportSpotColours::exportSelection_Initialization() {
  exportSelection_->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  exportSelection_->setCaption(Localize::klExport());
}

void ExportSpotColours::exportSelection_Action() {
  // The fallback -1 matches neither branch, so without a tagged selection the click does nothing.
  const qint64 fileType = selectedTag<qint64>(spotColourExportFileType_, -1);
  if (fileType == 0) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ExportSpotColours::doExportNCP)))
      return;
    const qint64 dataType = selectedTag<qint64>(spotColourExportLabValues_, 0);
    const Vantor::KvICCProfileVersion version = selectedTag<Vantor::KvICCProfileVersion>(profileVersion_, 4);
    emit doExportNCP(dataType, version);
  } else if (fileType == 1) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ExportSpotColours::doExportAdobeSwatchExchange)))
      return;
    emit doExportAdobeSwatchExchange(selectedTag<qint64>(spotColourExportLabValuesAdobe_, 0));
  }
}

void ExportSpotColours::spotColourExportLabValuesAdobe_Open() {
  // CMYK, value 2, is offered for the swatch exchange file only; the profile's menu stops at 1.
  fillMenu<qint64>(spotColourExportLabValuesAdobe_,
                   {{Localize::klDeviceAchievableLab(), 0}, {Localize::klOriginalValuesLab(), 1}, {Localize::klCMYK(), 2}},
                   0);
}

void ExportSpotColours::profileVersion_Open() {
  // The last argument picks row 1, which is version 4, the same version the export falls back to.
  fillMenu<Vantor::KvICCProfileVersion>(profileVersion_, {{QStringLiteral("2"), 2}, {QStringLiteral("4"), 4}}, 1);
}

void ExportSpotColours::spotColourExportLabValues_Open() {
  fillMenu<qint64>(spotColourExportLabValues_,
                   {{Localize::klDeviceAchievableLab(), 0}, {Localize::klOriginalValuesLab(), 1}}, 0);
}

void ExportSpotColours::spotColourExportFileType_Open() {
  fillMenu<qint64>(spotColourExportFileType_,
                   {{Localize::klNamedColorProfile(), 0}, {Localize::klAdobeSwatchExchange(), 1}}, 0);
}

void ExportSpotColours::spotColourExportFileType_Change() {
  const qint64 row = spotColourExportFileType_->ListIndex();
  // The row serves directly as the page index, so a new file type needs its page added at the same
  // position in the constructor. A row of -1, or one past the last page, leaves the current page
  // showing.
  if (row >= 0 && row < options_->count())
    options_->setCurrentIndex(int(row));
  update();
}
