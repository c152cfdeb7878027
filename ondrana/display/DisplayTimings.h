#pragma once
// The fixed pauses of the full-screen display pages, in one table: after a
// patch is painted the screen settles before it is measured; successive
// readings of a series, and a Previous or Next click and the end of its
// page, are one step apart; commands to a monitor's hue and saturation are
// spaced further; a test-patch or QA run starts after a longer pause. The
// program keeps the defaults; tests shrink them, never
// changing the order paint, process events, wait, measure.

struct DisplayTimings {
  int patchSettleMs = 200;
  int readingStepMs = 250;
  int monitorCommandMs = 500;
  // The screen settles once at the start of a test-patch or QA run; a patch
  // shown for measuring is read this long after it was asked for.
  int runStartMs = 1000;
  int measureDelayMs = 100;
  // From a page's appearance to its first reading where the page waits longer.
  int pageStartMs = 500;
  // The full-screen host's pause before a run that its first page ended
  // is reported.
  int runEndMs = 500;
  // A backlight step settles before its white is read.
  int brightnessStepMs = 2000;
  // The longest wait of a monitor's own adjustment for one reading; a run
  // without it fails.
  int readingTimeoutMs = 30000;

  // The same table at the pace of the instruments' world: a simulated screen
  // and instrument run at a fraction of real time settle and signal in that
  // fraction, so every pause takes it (rounded up to whole milliseconds).
  // The longest wait for a monitor's own adjustment is a limit, not a pause,
  // and stays.
  DisplayTimings atPace(double pace) const;

  // The table every page reads.
  static const DisplayTimings& current();
  // Replaces the table; gives the one it replaced.
  static DisplayTimings setCurrent(const DisplayTimings& timings);
};
