#pragma once
// The Format window's "Timescale" page: the three tiers of the timescale
// header, each on its own tab, over working copies of the active layout's
// tiers, with a preview header drawn as the view draws its own. The preview
// reads the working copies in place, so they are never reallocated; apply
// writes them into the layout and has the view's header follow.
//
//   auto* page = new FormatTimescalesDlg(host, notebook);
//   notebook->AddPage(page, "Timescale");
//   ...                                    // OK
//   page->apply();
//
// The tiers' edits mark the document at once: the planner sees the change
// in the preview. GUI thread only.

#include "dialogs/formatoptionspage.h"
#include "layout/timescaletiers.h"

#include <array>
#include <memory>

class wxNotebook;

namespace orvanto {

class TimescalePreview;
class TimescaleTier;

class FormatTimescalesDlg : public FormatOptionsPage {
 public:
  static constexpr wxWindowID kNotebookId = 10037;

  FormatTimescalesDlg(FormatHost& host, wxWindow* parent, const wxSize& size = wxDefaultSize);
  ~FormatTimescalesDlg() override;
  FormatTimescalesDlg(const FormatTimescalesDlg&) = delete;
  FormatTimescalesDlg& operator=(const FormatTimescalesDlg&) = delete;

  // Replaces the layout's three tiers with the working copies, tells every
  // view, and has the view's own header drawn again at its new height.
  bool apply() override;

  // The preview and every tier's controls show the working copies.
  void updateControls();

  const schedule::TimescaleTiers& getWorkingTiers() const { return tiers_; }
  TimescalePreview& getPreview() const { return *preview_; }
  TimescaleTier* getTier(int index) const { return tierPages_.at(index); }
  wxNotebook* getNotebook() const { return notebook_; }

 private:
  friend class TimescaleTier;

  void CreateControls();
  // For the tier at `index` to write its own copy.
  schedule::TimescaleTierSpec& workingTier(int index) { return tiers_.tiers.at(index); }
  // A tier changed its copy: the document is marked and the page shows it.
  void tierEdited();

  schedule::TimescaleTiers tiers_;
  std::unique_ptr<TimescalePreview> preview_;
  wxNotebook* notebook_ = nullptr;
  std::array<TimescaleTier*, 3> tierPages_{};
};

}  // namespace orvanto
