/*
 * Holds the one definition of each hook, empty until assigned, and two message helpers that test
 * their hook at every call, so a hook set later takes effect at once. The other hooks have no such
 * helper here; code calling one directly must test it first, because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "core/CoreHooks.h"

#include <QDebug>

namespace CoreHooks {

std::function<void(const QString& title, const QString& text)> warnOverActiveWindow;
std::function<void(const QString& title, const QString& text)> criticalOverActiveWindow;
std::function<void(const QString& title, const QString& text)> informOverActiveWindow;
std::function<QString()> selectedDisplayKey;
std::function<QObject*()> activeWindow;
std::function<QScreen*()> activeWindowScreen;
std::function<void()> requireWorkflow;
std::function<void(const QString& text)> showWorkflowError;
std::function<int()> printQAControlWedge;
std::function<bool(const std::function<void(const QList<KvCT::Patch>& patches)>& use)> layOutWorkflowMeasurements;
std::function<int(int displayIndex)> displayAdapterId;
std::function<QString(const QString& displayName, const QString& hardwareId)> displayTechnologyKey;
std::function<MeasurementDocumentModel*()> measurementDocument;
std::function<DataAnalysisDocumentModel*()> dataAnalysis;

// In the fallback, noquote() keeps QDebug from wrapping title and text in quotation marks.
void warn(const QString& title, const QString& text) {
  if (warnOverActiveWindow)
    warnOverActiveWindow(title, text);
  else
    qWarning().noquote() << title << ":" << text;
}

void inform(const QString& title, const QString& text) {
  if (informOverActiveWindow)
    informOverActiveWindow(title, text);
  else
    qInfo().noquote() << title << ":" << text;
}

} // namespace CoreHooks
