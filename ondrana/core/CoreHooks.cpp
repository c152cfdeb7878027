#include "core/CoreHooks.h"

namespace CoreHooks {

std::function<void(const QString& title, const QString& text)> warnOverActiveWindow;
std::function<void(const QString& title, const QString& text)> criticalOverActiveWindow;
std::function<WorkflowSession()> runningSession;
std::function<int(int displayIndex)> displayAdapterId;
std::function<TestChartInfo*()> measurementChart;

} // namespace CoreHooks
