#pragma once
// The windows of a project window that move together: the header and the
// table follow the column panel's sideways scrolling, the header stays as
// tall as the timescale, the timescale opens Format > Timescale on a double
// click or from its own menu, and the graphs under the chart start where the
// chart starts (the bar splitter's sash and the graphs window's stay equal).
// The view owns one and binds it as it makes its windows.

class wxMouseEvent;
class wxScrolledWindow;
class wxScrollWinEvent;
class wxSizeEvent;
class wxSplitterEvent;

namespace orvanto {

class FormatMenu;
class ViewHost;

class ViewWindowLinks {
 public:
  explicit ViewWindowLinks(ViewHost& view) : view_(view) {}
  ViewWindowLinks(const ViewWindowLinks&) = delete;
  ViewWindowLinks& operator=(const ViewWindowLinks&) = delete;

  // The scrolled panel of the header and the table, in the bar splitter.
  wxScrolledWindow* createColumnPanel();
  void bindTimescale(FormatMenu& format);
  void bindSplitterSync();

 private:
  void onColumnPanelScroll(wxScrollWinEvent& event);
  void onTimescaleSize(wxSizeEvent& event);
  void onTimescaleDoubleClick(wxMouseEvent& event);
  void onTimescaleRightUp(wxMouseEvent& event);
  void onSashPositionChanged(wxSplitterEvent& event);

  ViewHost& view_;
};

}  // namespace orvanto
