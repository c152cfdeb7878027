/*
 * Fills a fixed set of labels from the name of the clicked tree item. The constructor builds the
 * labels once; each selection resets them, has folderOf turn the name's ending into a folder and a
 * picture, and reads the dates of the file at folder plus name. For an ICC profile the version and
 * colour space rows are shown as well, and the creation time recorded in the profile replaces the
 * file system's. Folders follow the running workflow's chart colour space and kind at the moment
 * of the click, so no path is kept between selections.
 */
#include "assets/InfoView.h"
#include "common/Pictures.h"

#include "core/AssetFileNames.h"
#include "assets/AssetsModel.h"
#include "core/ColorValue.h"
#include "core/Settings.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QModelIndex>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <functional>

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks of the constructor; with another
// one the lookup finds nothing and returns the source text.
QString formText(const char* text) { return QCoreApplication::translate("InfoViewForm", text); }

QLabel* makeLabel(QWidget* parent, const char* name, const char* style) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  if (*style) label->setStyleSheet(QLatin1String(style));
  return label;
}

// With exact the title is held at 75 pixels, so the values beside such titles start in one column.
// Without it 75 is only the minimum, and a longer translated text may widen the title.
QLabel* title(QWidget* parent, const char* name, const char* text, bool bold, bool exact) {
  QLabel* label = makeLabel(parent, name, "info_label_title");
  label->setText(formText(text));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont font = label->font();
  font.setPointSize(10);
  font.setBold(bold);
  label->setFont(font);
  if (exact) {
    label->setFixedWidth(75);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    label->setMinimumHeight(22);
  } else {
    label->setMinimumWidth(75);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  return label;
}

// Word wrap lets a long value grow downwards; 22 is therefore a minimum height, not a fixed one.
QLabel* value(QWidget* parent, const char* name) {
  QLabel* label = makeLabel(parent, name, "info_label");
  label->setMinimumHeight(22);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSize(10);
  label->setFont(font);
  return label;
}

// The new line has no parent until addLayout hands it to rows, which then owns it.
QHBoxLayout* row(QVBoxLayout* rows, QLabel* left, QLabel* right) {
  auto* line = new QHBoxLayout;
  line->setSpacing(5);
  line->addWidget(left);
  line->addWidget(right);
  rows->addLayout(line);
  return line;
}

QFrame* rule(QWidget* parent, const char* name, int height) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Raised);
  line->setFixedHeight(height);
  return line;
}

// A file's creation time as the file system keeps it; where it keeps none,
// the last change of the file's metadata.
QString creationText(const QFileInfo& info) {
  if (!info.exists()) return QString();
  QDateTime born = info.birthTime();
  if (!born.isValid()) born = info.metadataChangeTime();
  return born.toString(Qt::TextDate);
}

} // namespace

// The labels are children of widget_, which is a child of the panel, so Qt deletes them all. The
// panel itself has no layout: widget_ is placed by hand here and its width is kept up by
// resizeEvent. The object names are what label() searches for, so renaming one breaks its lookup.
InfoView::InfoView(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("_infoView"));
  resize(363, 569);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  widget_ = new QWidget(this);
  widget_->setObjectName(QStringLiteral("widget"));
  widget_->setGeometry(0, 0, 271, 171);
  auto* grid = new QGridLayout(widget_);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(0);
  grid->setContentsMargins(5, 5, 5, 5);
  auto* rows = new QVBoxLayout;
  rows->setObjectName(QStringLiteral("verticalLayout"));
  rows->setSpacing(0);
  grid->addLayout(rows, 0, 0, 1, 1);

  auto* head = new QHBoxLayout;
  // The -1 leaves the top margin unset, so the layout's default applies there.
  head->setContentsMargins(2, -1, 2, 2);
  image_ = makeLabel(widget_, "_imageLabel", "");
  image_->setFixedSize(24, 24);
  image_->setPixmap(pictures::pixmap(QStringLiteral(":/Profile-icon-16x16.png")));
  image_->setAlignment(Qt::AlignCenter);
  head->addWidget(image_);
  head->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  fileName_ = makeLabel(widget_, "_filenameLabel", "info_label_title");
  fileName_->setMinimumWidth(40);
  fileName_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  fileName_->setWordWrap(true);
  head->addWidget(fileName_);
  rows->addLayout(head);
  rows->addWidget(rule(widget_, "frame", 3));
  created_ = value(widget_, "_creationTimeLabel");
  row(rows, title(widget_, "label_5", QT_TRANSLATE_NOOP("InfoViewForm", "Created:"), true, true), created_);
  modified_ = value(widget_, "_modificationTimeLabel");
  row(rows, title(widget_, "label_7", QT_TRANSLATE_NOOP("InfoViewForm", "Modified:"), true, true), modified_);
  rows->addWidget(rule(widget_, "frame_2", 1));
  versionTitle_ = title(widget_, "_descriptionTitle", QT_TRANSLATE_NOOP("InfoViewForm", "Description:"), false, true);
  version_ = value(widget_, "_versionLabel");
  row(rows, versionTitle_, version_);
  colorSpaceTitle_ = title(widget_, "_colorSpaceTitle", QT_TRANSLATE_NOOP("InfoViewForm", "Color Space:"), false, false);
  colorSpace_ = value(widget_, "_colorSpaceLabel");
  row(rows, colorSpaceTitle_, colorSpace_);
  // An empty title of the same 75 pixel minimum keeps extra_ in line with the values above it.
  QLabel* unnamed = makeLabel(widget_, "label_13", "");
  unnamed->setMinimumWidth(75);
  unnamed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  extra_ = value(widget_, "_descriptionLabel_3");
  row(rows, unnamed, extra_);
}

InfoView::~InfoView() = default;

// Searches the whole child tree and gives null when no label has that name.
QLabel* InfoView::label(const char* objectName) const { return findChild<QLabel*>(QLatin1String(objectName)); }

// Leaves picture untouched for an ending it does not know, so the caller must pass it in empty and
// can tell an unknown ending from a known one whose folder is empty. The latter happens for a
// profile while no catalogue is set.
QString InfoView::folderOf(const QString& name, QString& picture) const {
  using W = WorkspaceUtilities;
  const int cs = RunningWorkflow::testChartColorSpace();
  auto is = [&name](const char* extension) { return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive); };
  if (isIccProfileFileName(name)) {
    picture = QStringLiteral(":/Profile-icon-16x16.png");
    return assetsModel ? assetsModel->assetFolderOf(name) : QString();
  }
  // The folders are callables so that only the matching row's path is asked for. Row order does
  // not matter, because each ending includes its dot: "a.dpxf" ends in "dpxf", not ".pxf", and so
  // passes the first row and matches its own.
  const struct {
    const char* ending;
    const char* picture;
    std::function<QString()> folder;
  } kinds[] = {
      {".pxf", ":/Patchset-icon-16x16.png",
       [cs] {
         // Patch sets alone depend on the kind: linearization and printer QA have folders of their
         // own, and any other kind uses the general one.
         const WorkflowKind kind = RunningWorkflow::kind();
         return kind == WorkflowKind::PrinterProfileLinearization ? W::linearizationPatchSetsPath(cs)
                : kind == WorkflowKind::PrinterQA                 ? W::controlPatchesPath(cs)
                                                                  : W::patchSetsPath(cs);
       }},
      {".txf", ":/Testchart-icon-16x16.png", [cs] { return W::testChartsPath(cs); }},
      {".mxf", ":/Measurements-icon-16x16.png", [cs] { return W::measurementsPath(cs); }},
      {".lxf", ":/Lighting-Param-icon-16x16.png", [] { return W::lightingParametersPath(); }},
      {".oxf", ":/UV-settings-icon-16x16.png", [cs] { return W::rezParametersPath(cs); }},
      {".sxf", ":/Profile-settings-icon-16x16.png", [cs] { return W::profileSettingsPath(cs); }},
      {".dpxf", ":/Profile-settings-icon-16x16.png", [] { return W::displayProfileOptionsPath(); }},
      {".dpsf", ":/Profile-settings-icon-16x16.png", [] { return W::displayProfileSettingsPath(); }},
      {".dmxf", ":/Measurements-icon-16x16.png", [] { return W::displayMeasurementsPath(); }},
      {".ppxf", ":/Profile-settings-icon-16x16.png", [] { return W::projectorProfileOptionsPath(); }},
      {".ppsf", ":/Profile-settings-icon-16x16.png", [] { return W::projectorProfileSettingsPath(); }},
      {".pmxf", ":/Measurements-icon-16x16.png", [] { return W::projectorMeasurementsPath(); }},
  };
  for (const auto& kind : kinds) {
    if (!is(kind.ending)) continue;
    picture = QLatin1String(kind.picture);
    return kind.folder();
  }
  return QString();
}

// An invalid index has no model and gives an empty name, which blanks the text labels.
void InfoView::onFileSelected(const QModelIndex& index) {
  const QString name = index.model() ? index.data(Qt::DisplayRole).toString() : QString();
  fileName_->setText(name);
  for (QLabel* label : {version_, colorSpace_}) label->clear();
  // Hidden before the early returns below; otherwise the rows of a profile would stay visible when
  // a chart such as "a.txf" is clicked next.
  for (QLabel* label : {version_, colorSpace_, versionTitle_, colorSpaceTitle_}) label->hide();
  extra_->clear();
  created_->clear();
  modified_->clear();

  QString picture;
  const QString folder = folderOf(name, picture);
  // An empty picture means folderOf did not recognise the ending.
  if (picture.isEmpty()) return;
  image_->setPixmap(QPixmap(picture));
  // A file whose folder is unknown has no dates to show.
  if (folder.isEmpty()) return;
  const QString path = folder + name;
  const QFileInfo info(path);
  created_->setText(creationText(info));
  modified_->setText(info.exists() ? info.lastModified().toString(Qt::TextDate) : QString());
  if (!isIccProfileFileName(name)) return;

  for (QLabel* label : {version_, colorSpace_, versionTitle_, colorSpaceTitle_}) label->show();
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  version_->setText(QCoreApplication::translate("InfoView", "ICC Version %1").arg(engine->profileVersion(path)));
  const int deviceSpace = KvCT::ColorValue::getProfileColorSpace(path);
  // A negative device space is passed on as -1 without going through the mapping, which is given
  // only values from 0 up.
  colorSpace_->setText(engine->colorSpaceNameForCode(deviceSpace < 0 ? -1 : colorSpaceForDeviceColorSpace(deviceSpace)));
  const QDateTime recorded = engine->profileCreationTime(path);
  // Overwrites the file system's time set above, even with an empty text when the profile records
  // no valid time. The modified time stays the file's own.
  created_->setText(recorded.isValid() ? recorded.toString(Qt::TextDate) : QString());
}

void InfoView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Only the width follows the panel: resized to 400 by 600, widget_ becomes 400 wide and keeps
  // its height of 171. A change of height alone needs no work.
  if (event->size().width() != event->oldSize().width())
    widget_->setGeometry(widget_->x(), widget_->y(), event->size().width(), widget_->height());
}
