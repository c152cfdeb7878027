#pragma once
// The help panel of the main window: a title over a rich-text browser that
// shows the HTML page of a topic. Pages are looked up in the help folders the
// customisation names; the product name and the "<monitor>" placeholder are
// rewritten in every page shown. PDF documents and IT8 files open in the
// system's applications, every other link opens in the panel.

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

class Customization;
class QLabel;
class QTextBrowser;
class QVBoxLayout;

namespace Ui {
class HelpViewForm;
} // namespace Ui

class HelpView : public QWidget {
  Q_OBJECT
 public:
  // The panel of the process-wide customisation.
  explicit HelpView(QWidget* parent = nullptr);
  // The panel of a given customisation, which must outlive it.
  HelpView(QWidget* parent, Customization* customization);
  ~HelpView() override;

  // Shows the page "<topic>.htm"; a topic the customisation refuses leaves
  // the panel as it is.
  void showTopic(const QString& topic);

  static const QString kPageSuffix;  // ".htm"

  QLabel* title() const;
  QTextBrowser* textBrowser() const;
  const QStringList& searchPaths() const { return _searchPaths; }

 public slots:
  // A clicked link.
  void openUrl(const QUrl& url);

 private:
  void loadPage(const QUrl& url);

  std::unique_ptr<Ui::HelpViewForm> ui_;
  Customization* customization_;
  QStringList _searchPaths;
};
