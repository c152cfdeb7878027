#include "charts/ControlWedgeView.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceSDKWrapper.h"
#include "widgets/KvShrinkWidget.h"
#include "core/ColorValue.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "charts/PatchGridTiff.h"
#include "core/PatchStrips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initWedgeArtwork() { Q_INIT_RESOURCE(WedgeArtwork); }

namespace {
constexpr int kGeneratedProofChart = 14;
constexpr int kReaderProofChart = 15;
const QString kResourceFolder = QStringLiteral(":/printerqa/");
const QString kSecondProofPage = QStringLiteral(":/printerqa/JPC974 2.tif");

enum Format { kTiff = 0, kPdf = 1, kEps = 2 };

// What the page uses of one wedge type.
struct Wedge {
  const char* picture;       // nullptr: the picture stays as it was
  bool comboEnabled;
  std::vector<int> devices;  // empty: every Printer QA instrument
  std::vector<int> formats;
  const char* artwork;       // nullptr: none
};

const std::vector<int> kHandhelds = {0, 1, 7, 8, 4, 6};
const std::vector<int> kChartReaders = {14, 13, 12, 11};

// By wedge type 0 to 15; any other type is treated as 6 and 7.
const Wedge& wedgeOf(int type) {
  static const Wedge none{nullptr, true, {}, {kEps}, nullptr};
  static const std::vector<Wedge> table = {
      {"IDEAlliance-Wedge-2013-(Qe)-900x114.png", true, kHandhelds, {kEps, kTiff, kPdf},
       "IDEAlliance ISO 12647-7 Control Wedge 2013 (Qe)"},
      {"IDEAlliance-Wedge-2013-(Sorta)-900x802.png", true, kChartReaders, {kEps, kTiff, kPdf},
       "IDEAlliance ISO 12647-7 Control Wedge 2013 (Sorta)"},
      {"IDEAlliance tc2011_R_Sorta.png", true, kChartReaders, {kTiff, kPdf}, "IDEAlliance tc2011_R_Sorta"},
      {"Idealliance LFP Digital Control Strip 2019 (ZaDav3 PLUS).png", true, {1, 8}, {kTiff, kPdf},
       "Idealliance LFP Digital Control Strip 2019 (ZaDav3 PLUS)"},
      {"IT8.7-4 CMYK random 1P QeSorta-548x900.png", true, kChartReaders, {kTiff, kPdf},
       "IT8.7-4 CMYK random 1P QeSorta"},
      {"P2P25Xa-Wedge-413x900.png", true, kChartReaders, {kTiff}, "P2P25Xa"},
      none,
      none,
      {"FOGRA-Mediaedge3-AED-900x416.png", true, kHandhelds, {kTiff, kEps}, "MKV30AED"},
      {"FOGRA-Mediaedge3-ED-900x416.png", true, kHandhelds, {kTiff, kEps}, "MKV30_ED"},
      {"FOGRA-Mediaedge3-LFP-900x383.png", true, kHandhelds, {kTiff, kPdf}, "MK3LFP_engl"},
      {"japan_color_control_strip_54_Zadav_pixmap.png", true, {0, 1, 4}, {kTiff, kPdf},
       "Japan_Color_control_strip_54_ZaDav"},
      {"japan_color_control_strip_54_Zadav_pixmap.png", true, {7, 8, 6}, {kTiff, kPdf},
       "Japan_Color_control_strip_54_QeTarvo"},
      {"japan_color_control_strip_54_QeSorta_pixmap.png", false, {11}, {kTiff, kPdf},
       "Japan_Color_control_strip_54_QeSorta"},
      {"", true, {7, 6}, {kTiff, kPdf}, nullptr},
      {"JPC974 1.png", false, kChartReaders, {kTiff}, "JPC974 1"},
  };
  return type >= 0 && type < int(table.size()) ? table[size_t(type)] : none;
}

bool hasArtworkTable(int type) { return type >= 0 && type <= 15 && type != 6 && type != 7; }

// Copies a resource into a file, replacing it.
bool copyResource(const QString& source, const QString& destination) {
  QFile from(source);
  if (!from.open(QIODevice::ReadOnly))
    return false;
  QFile to(destination);
  if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  to.write(from.readAll());
  to.close();
  return from.error() == QFile::NoError && to.error() == QFile::NoError;
}

// The wedge's patches of one page by place (row, column from 0), each with
// its target inks in percent.
struct PagePatches {
  int rows = 0, columns = 0;
  std::map<std::pair<int, int>, std::vector<double>> inks;
};

std::map<int, PagePatches> wedgePages(const QList<KvCT::Patch>& patches) {
  std::map<int, PagePatches> pages;
  for (const KvCT::Patch& patch : patches) {
    const KvCT::PatchLocation& at = patch.location();
    KvCT::ColorValue* target = nullptr;
    if (at.row() < 0 || at.column() < 0 || !patch.targetColor(target) || !target) continue;
    PagePatches& page = pages[std::max(1, at.page())];
    page.rows = std::max(page.rows, at.row() + 1);
    page.columns = std::max(page.columns, at.column() + 1);
    page.inks[{at.row(), at.column()}] = target->coordinates();
  }
  return pages;
}

// One page of the wedge as separated CMYK, 8 bits per ink, 6 mm patches at 4
// pixels per millimetre, every patch at its place (a place without one is
// paper), the page naming its patch grid as the chart pages do, so that a
// print of it is read patch by patch.
bool writeWedgePage(const QString& path, const PagePatches& page) {
  return patchgridtiff::write(path, page.rows, page.columns, [&page](int row, int column) {
    std::array<double, 4> inks{0, 0, 0, 0};
    if (const auto found = page.inks.find({row, column}); found != page.inks.end())
      for (size_t ink = 0; ink < inks.size() && ink < found->second.size(); ++ink) inks[ink] = found->second[ink];
    return inks;
  });
}

} // namespace

ControlWedgeView::ControlWedgeView(TestChartModel* model, ReferenceQASettingsModel* qaSettings, QWidget* parent)
    : TestChartView(model, parent), referenceQASettings(qaSettings) {
  initWedgeArtwork();
  setObjectName(QStringLiteral("_controlWedgeView"));
  // The page has no Print: the wedge's artwork is saved and printed with the
  // job it checks, by the application that prints that job. The page says so
  // under its Save as.
  auto* hint = new QLabel(tr("To print the wedge, save it with \"Save as...\" and print the saved file beside the "
                             "job it checks, from the application that prints the job."),
                          ui.widget_3);
  hint->setObjectName(QStringLiteral("_printWedgeHintLabel"));
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  hint->setStyleSheet(QStringLiteral("help_font"));
  ui.widget_3->layout()->addWidget(hint);
  // Under the instrument: the one the wedge is laid out for may not be the
  // one attached (a workflow reopened after another was plugged in).
  notAttachedLabel = new QLabel(ui._controlWidget);
  notAttachedLabel->setObjectName(QStringLiteral("_deviceNotAttachedLabel"));
  notAttachedLabel->setWordWrap(true);
  notAttachedLabel->hide();
  ui.verticalLayout->insertWidget(ui.verticalLayout->indexOf(ui.deviceLayout) + 1, notAttachedLabel);
}

ControlWedgeView::~ControlWedgeView() {
  // While still this class: the connections name this class's slots.
  disconnectPageSignals();
}

int ControlWedgeView::wedgeType() const { return referenceQASettings ? referenceQASettings->controlWedgeType() : -1; }

QString ControlWedgeView::artworkResource(int type, int fileFormat) {
  if (!hasArtworkTable(type) || type == kGeneratedProofChart)
    return {};
  QString base = QString::fromLatin1(wedgeOf(type).artwork);
  if (type == 8 && fileFormat == kTiff)
    base = QStringLiteral("MKV30ATD");
  const QString extension = fileFormat == kTiff  ? QStringLiteral(".tif")
                            : fileFormat == kPdf ? QStringLiteral(".pdf")
                            : fileFormat == kEps ? QStringLiteral(".eps")
                                                 : QString();
  return kResourceFolder + base + extension;
}

void ControlWedgeView::updateWedgeImage() {
  deviceComboEnabled = true;
  const int type = wedgeType();
  const Wedge& wedge = wedgeOf(type);
  if (!hasArtworkTable(type))
    return;
  deviceComboEnabled = wedge.comboEnabled;
  if (type == kGeneratedProofChart)
    wedgeImagePath.clear();
  else if (type == 15)
    wedgeImagePath = kResourceFolder + (model && model->getCurrentPage() < 2 ? QStringLiteral("JPC974 1.png")
                                                                             : QStringLiteral("JPC974 2.png"));
  else
    wedgeImagePath = kResourceFolder + QString::fromLatin1(wedge.picture);
}

void ControlWedgeView::fillDeviceTypeComboBox() {
  ui.deviceTypeComboBox->clear();
  const MeasurementDeviceMap_t devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA);
  const int type = wedgeType();
  if (hasArtworkTable(type)) {
    for (int code : wedgeOf(type).devices)
      ui.deviceTypeComboBox->addItem(devices.value(MeasurementDevice(code)));
  } else {
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
      if (int(it.key()) != 3 && int(it.key()) != 5)
        ui.deviceTypeComboBox->addItem(it.value());
  }
  // An instrument chosen, or recorded by a reopened workflow, stays the
  // page's whether attached or not.
  if (const TestChartInfo* record = model ? model->testChartInfo() : nullptr; record && record->profileDevice() != -1)
    currentDevice = record->profileDevice();
  const QString current = devices.value(MeasurementDevice(currentDevice));
  const int index = ui.deviceTypeComboBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!current.isEmpty() && index >= 0)
    ui.deviceTypeComboBox->setCurrentIndex(index);
}

void ControlWedgeView::updatePaperOrientation() {
  if (!model)
    return;
  TestChartInfo* record = model->testChartInfo();
  const int device = model->getMeasurementDevice();
  const bool portrait = (device == 5 || device == 10 || device == 12 || device == 14) && record &&
                        record->controlWedgeSelected && record->getCorePatches().size() == 72;
  model->setPaperOrientation(portrait ? 0 : 1);
}

void ControlWedgeView::showEvent(QShowEvent* event) {
  updateWedgeImage();
  ui.deviceTypeComboBox->setEnabled(deviceComboEnabled);
  updatePaperOrientation();
  ui._btnSaveAs->setEnabled(false);
  if (model && model->testChartInfo() && model->testChartInfo()->controlWedgeSelected)
    ui._btnSaveAs->setEnabled(true);
  TestChartView::showEvent(event);
  if (referenceQASettings && model) {
    const int device = model->getMeasurementDevice();
    referenceQASettings->loadControlWedge(wedgeType(), false);
    // The wedge may have taken the instrument that measures it: the
    // warnings then speak of that one.
    if (model->getMeasurementDevice() != device) {
      updateHeightWarningLabel(float(model->getPatchHeight()));
      updateWidthWarningLabel(float(model->getPatchWidth()));
    }
  }
  updatePreview();
}

void ControlWedgeView::updatePreview() {
  if (!model)
    return;
  model->regenerateTestChart();
  const QSize area = ui._reflectionContainerWidget->contentSize();
  if (!wedgeImagePath.isEmpty()) {
    const QPixmap picture(wedgeImagePath);
    previewLabel->setPixmap(picture.scaled(area, Qt::KeepAspectRatio, Qt::FastTransformation));
  } else if (wedgeType() == kGeneratedProofChart) {
    // The generated proof chart is shown as any test chart page.
    TestChartView::updatePreview();
    return;
  }
  ui._reflectionContainerWidget->updateReflection();
}

void ControlWedgeView::onUpdateView() {
  TestChartView::onUpdateView();
  const bool pages = referenceQASettings && referenceQASettings->wedgeChart() &&
                     referenceQASettings->wedgeChart()->getNumberOfPages() > 1;
  ui.pageBackButton->setVisible(pages);
  ui.pageForwardButton->setVisible(pages);
  if (model)
    ui._pageLabel->setText(model->getTitle());
  for (QWidget* w : {static_cast<QWidget*>(ui.deviceSetupWidget), static_cast<QWidget*>(ui.paperFormatComboBox),
                     static_cast<QWidget*>(ui.paperSizeWidget), static_cast<QWidget*>(ui.label_10),
                     static_cast<QWidget*>(ui.pageOrientationWidget), static_cast<QWidget*>(ui.marginsWidget),
                     static_cast<QWidget*>(ui.patchLayoutDefaultCheckBox), static_cast<QWidget*>(ui.patchLayoutWidget),
                     static_cast<QWidget*>(ui.lblLegacyCharts), static_cast<QWidget*>(ui.chbLegacyCharts)})
    w->setEnabled(false);
  updateNotAttachedLine();
}

void ControlWedgeView::on_deviceTypeComboBox_activated(QString text) {
  TestChartView::on_deviceTypeComboBox_activated(text);
  if (referenceQASettings) referenceQASettings->loadControlWedge(wedgeType(), false);
  updatePreview();
}

void ControlWedgeView::onDeviceAvailable(KorvelDevice::DeviceController* controller) {
  if (!model)
    return;
  const int code = measurementDeviceOf(controller);
  if (code != -1)
    attachedDevices.insert(controller, code);
  bool adopted = false;
  if (currentDevice == -1) {
    const MeasurementDeviceMap_t devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA);
    for (int i = 0; i < ui.deviceTypeComboBox->count() && !adopted; ++i) {
      int itemCode = 0;
      for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (it.value() == ui.deviceTypeComboBox->itemText(i)) {
          itemCode = int(it.key());
          break;
        }
      if (itemCode == code) {
        model->setMeasurementDevice(code);
        currentDevice = code;
        adopted = true;
      }
    }
    if (!adopted) {
      updateNotAttachedLine();
      return;
    }
  }
  const int recorded = adopted ? code : currentDevice;
  if (recorded != -1 && !availableDevices.contains(recorded))
    availableDevices << recorded;
  if (isVisible())
    onUpdateView();
  updateNotAttachedLine();
}

void ControlWedgeView::onDeviceUnavailable(KorvelDevice::DeviceController* controller) {
  TestChartView::onDeviceUnavailable(controller);
  attachedDevices.remove(controller);
  updateNotAttachedLine();
}

// Unheard, the instruments are told again when the page listens again.
void ControlWedgeView::disconnectPageSignals() {
  TestChartView::disconnectPageSignals();
  attachedDevices.clear();
}

void ControlWedgeView::updateNotAttachedLine() {
  if (!notAttachedLabel)
    return;
  const QString name =
      DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA).value(MeasurementDevice(currentDevice));
  const bool missing = currentDevice != -1 && !name.isEmpty() && !attachedDevices.values().contains(currentDevice);
  notAttachedLabel->setText(missing ? tr("%1 not connected").arg(name) : QString());
  notAttachedLabel->setVisible(missing);
}

QString ControlWedgeView::getSaveAsFilters() {
  const QMap<int, QString> filters = TabDelimitedInfo::chartImageFilterMap();
  QStringList offered;
  for (int format : wedgeOf(wedgeType()).formats)
    offered << filters.value(format);
  return offered.join(QLatin1Char('\n'));
}

bool ControlWedgeView::saveTestChartImage(QString saveFileName, int fileFormat) {
  const int type = wedgeType();
  if (type == kGeneratedProofChart)
    return TestChartView::saveTestChartImage(saveFileName, fileFormat);
  // The picture that is printed and read is laid out from the wedge as the
  // page holds it, for the instrument it is laid out for: every patch at the
  // place its reading is filed to, a page of its own for each of its pages.
  TestChartInfo* laidOut = referenceQASettings && referenceQASettings->sharedChart() &&
                                   !referenceQASettings->sharedChart()->getCorePatches().isEmpty()
                                     ? referenceQASettings->sharedChart()
                                     : (model ? model->testChartInfo() : nullptr);
  if (fileFormat == kTiff && laidOut) {
    QList<KvCT::Patch> patches = laidOut->getCorePatches();
    // The chart reader's proof chart is laid out afresh where it is
    // measured, in the columns the reader reads; so is its picture.
    if (type == kReaderProofChart) {
      TestChartInfo asRead;
      asRead.setCorePatches(patches);
      PatchStrips::placeInReaderColumns(asRead, laidOut->getNumberOfPages(), laidOut->getNumberPatchRows(),
                                        laidOut->getNumberPatchColumns());
      patches = asRead.getCorePatches();
    }
    const std::map<int, PagePatches> pages = wedgePages(patches);
    if (pages.empty()) {
      logError(LOG_LOCATION, QStringLiteral("The control wedge %1 has no patch laid out.").arg(type));
      return false;
    }
    const int dot = saveFileName.lastIndexOf(QLatin1Char('.'));
    const bool hasSuffix = dot > saveFileName.lastIndexOf(QLatin1Char('/'));
    const QString stem = hasSuffix ? saveFileName.left(dot) : saveFileName;
    const QString suffix = hasSuffix ? saveFileName.mid(dot) : QString();
    for (const auto& [number, page] : pages)
      if (!writeWedgePage(pages.size() == 1 ? saveFileName : stem + QStringLiteral(" %1").arg(number) + suffix, page))
        return false;
    return true;
  }
  if (!hasArtworkTable(type)) {
    logError(LOG_LOCATION, QStringLiteral("Unknown control wedge type %1.").arg(type));
    return false;
  }
  const QString source = artworkResource(type, fileFormat);
  if (!QFile::exists(source))
    return false;
  if (!source.contains(QLatin1String("JPC974")))
    return copyResource(source, saveFileName);
  // The two-page proof chart: " 1" and " 2" go before the chosen name's
  // own suffix, whatever its length.
  const int dot = saveFileName.lastIndexOf(QLatin1Char('.'));
  const int slash = saveFileName.lastIndexOf(QLatin1Char('/'));
  const bool hasSuffix = dot > slash;
  const QString stem = hasSuffix ? saveFileName.left(dot) : saveFileName;
  const QString suffix = hasSuffix ? saveFileName.mid(dot) : QString();
  if (!copyResource(source, stem + QStringLiteral(" 1") + suffix))
    return false;
  return copyResource(kSecondProofPage, stem + QStringLiteral(" 2") + suffix);
}
