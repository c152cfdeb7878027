#pragma once
// The chart pages' paper pictures (orientation icons and the margin
// sketch) live in this static library; registered once by the form that
// shows them.

void registerChartPictures();
