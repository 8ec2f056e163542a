#pragma once
// The project view as the Format window and its pages see it: the document
// they edit the active layout of, the view's updates to hold while OK applies
// every page, and the few windows of the view a page refreshes after it has
// written. The view gives the window an implementation of this and nothing
// more, since a dialog cannot depend on the view.
//
//   FormatWindowHost host(context);                 // in the view
//   dialogSeam().showOptionsWindow(placement, host, page);
//   ...
//   host.document().getProjectManager().getActiveLayout()   // in a page
//
// GUI thread only; lives as long as the window it was given to.

#include "layout/timescaletiers.h"

#include <memory>

class wxWindow;

namespace orvanto {

class ColumnsPageView;
class ProjectDocument;

// A timescale header drawn exactly as the view draws its own, over tiers the
// caller keeps alive and may edit in place.
class TimescalePreview {
 public:
  virtual ~TimescalePreview() = default;
  // The header's window, a child of the parent it was made on; the toolkit
  // owns and destroys it.
  virtual wxWindow* window() const = 0;
  // Draws the tiers again, one band for each shown tier, and takes the height
  // they need.
  virtual void refreshTiers() = 0;
  // Back to the header's first pixel.
  virtual void scrollToStart() = 0;
};

class FormatHost {
 public:
  virtual ~FormatHost() = default;

  // The document whose project's active layout the pages edit.
  virtual ProjectDocument& document() = 0;
  // Hints from holding on only merge; the release runs them as one update.
  virtual void holdUpdates() = 0;
  virtual void releaseUpdates() = 0;
  // A preview header on `parent` reading `tiers` wherever they are edited.
  virtual std::unique_ptr<TimescalePreview> makeTimescalePreview(wxWindow* parent,
                                                                 const schedule::TimescaleTiers* tiers) = 0;
  // The active layout's tiers were replaced: the view's own header draws them
  // and the project window gives a header of another height its room at once.
  virtual void timescaleTiersChanged() = 0;
  // The editing panes read the activity codes again (`rebuildCodes`: their
  // code lists too).
  virtual void refreshEditPanes(bool rebuildCodes) = 0;
  // The chart forgets what it worked out for the former settings.
  virtual void clearVisualizerCaches() = 0;
  // The manual at `section`; nothing when the program has no manual.
  virtual void showHelp(int section) = 0;
  // What the Columns page draws with and fits; null for a host without a
  // project view (the page then shows no header and moves no sash).
  virtual ColumnsPageView* columnsPageView() { return nullptr; }
};

}  // namespace orvanto
