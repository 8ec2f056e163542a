#pragma once
// The toolbar every project window shares: file and clipboard commands, the
// pane toggles, filters, scheduling, zoom, spell check and the four mouse modes
// (one radio group), 27 tools in all.

class wxToolBar;
class wxWindow;

namespace orvanto {

// The scale of the tools on a screen of that scale factor: the factor, but
// never below 1, as a screen under 96 PPI has factor 0.
double mainToolScale(double screenScaleFactor);

// A horizontal flat toolbar named "toolbar" on `frame`, with its tools added
// but not realised. Tools are 16 pixels times the frame's screen scale factor
// (at least 1) square, and their pictures the size that suits that factor.
wxToolBar* createMainToolBar(wxWindow& frame);

}  // namespace orvanto
