// Filling a field list as the relationship editor does: rows of five
// controls (two labels, a relationship type choice, a lag text field and a
// driving check box) made on the list's cell parent, with the list frozen
// around the fill and laid out once after it. BM_FillFieldList times the fill and the layout; the toolkit's
// drawing is left to BM_FillAndShowFieldList, which also handles the events
// the fill queued until the list is on the screen. The rows of the previous
// iteration are cleared outside the timing. 100, 300 and 1,000 rows show
// how the fill grows.
//
// The toolkit needs a display: run under xvfb-run.
#include "dialogs/fieldlistctrl.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

using orvanto::FieldListCtrl;

std::vector<FieldListCtrl::ColumnDefinition> relationshipColumns() {
  FieldListCtrl::ColumnDefinition id("ID");
  FieldListCtrl::ColumnDefinition description("Description");
  description.growable = true;
  description.horizontalAlignment = 0;
  return {id, description, FieldListCtrl::ColumnDefinition("Type"), FieldListCtrl::ColumnDefinition("Lag"),
          FieldListCtrl::ColumnDefinition("Driving")};
}

void fill(FieldListCtrl& list, std::int64_t rows) {
  const wxString types[] = {"Finish to Start", "Start to Start", "Finish to Finish", "Start to Finish"};
  list.Freeze();
  wxWindow* parent = list.getCellParent();
  for (std::int64_t row = 0; row < rows; ++row) {
    FieldListCtrl::Row& added = list.addRow();
    added.setControl("ID",
                     new wxStaticText(parent, wxID_ANY, wxString::Format("A%05lld", static_cast<long long>(row))));
    added.setControl("Description", new wxStaticText(parent, wxID_ANY,
                                                     wxString::Format("Activity %lld", static_cast<long long>(row))));
    auto* type = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, types);
    type->SetSelection(0);
    added.setControl("Type", type);
    added.setControl("Lag", new wxTextCtrl(parent, wxID_ANY, "0d"));
    added.setControl("Driving", new wxCheckBox(parent, wxID_ANY, ""));
  }
  list.Thaw();
  list.Layout();
}

struct ShownList {
  ShownList() {
    frame = new wxFrame(nullptr, wxID_ANY, "relationships", wxPoint(0, 0), wxSize(640, 480));
    list = new FieldListCtrl(frame, wxID_ANY);
    list->setColumnDefinitions(relationshipColumns());
    frame->Show();
    wxYield();
  }
  ~ShownList() {
    frame->Destroy();
    wxYield();
  }
  ShownList(const ShownList&) = delete;
  ShownList& operator=(const ShownList&) = delete;
  wxFrame* frame = nullptr;
  FieldListCtrl* list = nullptr;
};

void BM_FillFieldList(benchmark::State& state) {
  ShownList shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.list->clear();
    wxYield();
    state.ResumeTiming();
    fill(*shown.list, state.range(0));
    benchmark::DoNotOptimize(shown.list->getRowCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillFieldList)->ArgName("rows")->Arg(100)->Arg(300)->Arg(1'000)->Unit(benchmark::kMillisecond);

void BM_FillAndShowFieldList(benchmark::State& state) {
  ShownList shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.list->clear();
    wxYield();
    state.ResumeTiming();
    fill(*shown.list, state.range(0));
    shown.list->Update();
    wxYield();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillAndShowFieldList)->ArgName("rows")->Arg(100)->Arg(300)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
