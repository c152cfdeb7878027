#pragma once
// Process-wide states the main frame records for pages that cannot reach it.

// The connected handheld spectrophotometer reports its M3 (polarising)
// measuring head; rewritten whenever the main frame updates its workflow
// buttons, false until then.
extern bool gIsM3HeadAttached;
