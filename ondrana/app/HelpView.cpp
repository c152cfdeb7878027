#include "app/HelpView.h"

#include "app/Customization.h"
#include "FileActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace Ui {

class HelpViewForm {
 public:
  QVBoxLayout* verticalLayout_2 = nullptr;
  QWidget* frame = nullptr;
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* title = nullptr;
  QTextBrowser* _textEdit = nullptr;

  void setupUi(QWidget* form) {
    if (form->objectName().isEmpty())
      form->setObjectName(QStringLiteral("HelpViewForm"));
    form->resize(290, 458);
    form->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    form->setStyleSheet(QStringLiteral("helpwidget"));
    verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    frame = new QWidget(form);
    frame->setObjectName(QStringLiteral("frame"));
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    title = new QLabel(frame);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QString());
    title->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(title);
    _textEdit = new QTextBrowser(frame);
    _textEdit->setObjectName(QStringLiteral("_textEdit"));
    _textEdit->setFrameShape(QFrame::NoFrame);
    _textEdit->setFrameShadow(QFrame::Plain);
    _textEdit->setLineWidth(0);
    _textEdit->setOpenExternalLinks(false);
    // Lines break between words; only a word wider than the whole pane
    // (the pane beside a 1024 pixel window's pages is that narrow) breaks
    // where the pane ends, so that none is cut off at the side.
    _textEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A list indents by two letters rather than the default 40 pixels, which
    // would leave such a pane's lists half its width.
    _textEdit->document()->setIndentWidth(2 * _textEdit->fontMetrics().horizontalAdvance(QLatin1Char('M')));
    verticalLayout->addWidget(_textEdit);
    verticalLayout_2->addWidget(frame);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
  }

  void retranslateUi(QWidget* form) {
    form->setWindowTitle(QCoreApplication::translate("HelpViewForm", "Form"));
    title->setText(QCoreApplication::translate("HelpViewForm", "Help"));
  }
};

} // namespace Ui

const QString HelpView::kPageSuffix = QStringLiteral(".htm");

HelpView::HelpView(QWidget* parent) : HelpView(parent, Customization::instance()) {}

HelpView::HelpView(QWidget* parent, Customization* customization)
    : QWidget(parent), ui_(std::make_unique<Ui::HelpViewForm>()), customization_(customization) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("_helpView"));
  customization_->helpSearchPaths(_searchPaths);
  ui_->_textEdit->setSearchPaths(_searchPaths);
  // Every click comes to openUrl, which decides where the link opens.
  ui_->_textEdit->setOpenLinks(false);
  connect(ui_->_textEdit, &QTextBrowser::anchorClicked, this, &HelpView::openUrl);
}

HelpView::~HelpView() = default;

QLabel* HelpView::title() const { return ui_->title; }
QTextBrowser* HelpView::textBrowser() const { return ui_->_textEdit; }

void HelpView::showTopic(const QString& topic) {
  if (!customization_->hasHelpTopic(topic))
    return;
  if (topic.isEmpty()) {
    ui_->_textEdit->setHtml(tr("Topic '%1' not found.").arg(topic));
    return;
  }
  loadPage(QUrl(topic + kPageSuffix, QUrl::TolerantMode));
}

void HelpView::loadPage(const QUrl& url) {
  QTextBrowser* browser = ui_->_textEdit;
  browser->setSource(url);
  // The page's own text: the HTML parser drops a "<monitor>" it takes for an
  // unknown tag, so the placeholder is replaced before the page is parsed.
  // A page none of the folders holds keeps what the browser shows.
  QString html;
  const QVariant page = browser->loadResource(QTextDocument::HtmlResource, browser->source());
  if (page.type() == QVariant::ByteArray && !page.toByteArray().isEmpty())
    html = QString::fromUtf8(page.toByteArray());
  else if (page.type() == QVariant::String && !page.toString().isEmpty())
    html = page.toString();
  else
    html = browser->document()->toHtml();
  html.replace(QStringLiteral("Ondrana"), customization_->applicationName(), Qt::CaseInsensitive);
  const QString monitor =
      customization_->isMonitorMakerEdition() ? customization_->organizationName() : QString();
  html.replace(QStringLiteral("<monitor>"), monitor, Qt::CaseInsensitive);
  html.replace(QStringLiteral("&lt;monitor&gt;"), monitor, Qt::CaseInsensitive);
  browser->setHtml(html);
}

void HelpView::openUrl(const QUrl& url) {
  const QString s = url.toString();
  if (s.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
    // The documents lie in the first help folder; a link that climbs out of
    // it opens nothing.
    if (_searchPaths.isEmpty() || _searchPaths.first().isEmpty())
      return;
    const QString folder = QDir::cleanPath(_searchPaths.first()) + QLatin1Char('/');
    const QString path = QDir::cleanPath(_searchPaths.first() + s);
    if (path.startsWith(folder))
      vdt::desktop::openPath(path);
    return;
  }
  if (s.endsWith(QLatin1String("it8"), Qt::CaseInsensitive)) {
    vdt::desktop::openAddress(s);
    return;
  }
  loadPage(url);
}
