#pragma once
// For the benchmarks that time a window until the planner sees it.

class wxWindow;

// Handles the toolkit's events until `window` has been painted; false when
// that takes more than 10 s. The window keeps a binding to a flag of its own,
// so it may be waited on again or outlive the wait.
bool waitForFirstPaint(wxWindow& window);
