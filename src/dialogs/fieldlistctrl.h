#pragma once
// A grid of editable rows: a header strip of column titles over a vertically
// scrolling body in which every row holds one control per column, made by
// the host. The host defines the columns once, adds rows, puts controls into
// their cells and reads the controls back; the list arranges the cells,
// lets the user select one row by clicking it, highlights that row and tells
// the host.
//
//   FieldListCtrl list(parent, 10009);
//   FieldListCtrl::ColumnDefinition name("Name");
//   name.growable = true;
//   name.horizontalAlignment = 0;
//   list.setColumnDefinitions({name, FieldListCtrl::ColumnDefinition("Shown")});
//   FieldListCtrl::Row& row = list.addRow();                   // id "0"
//   row.setControl("Name", new wxTextCtrl(&list, wxID_ANY, "Design"));
//   row.setControl("Shown", new wxCheckBox(&list, wxID_ANY, ""));
//   list.Bind(EVT_FIELDLISTCTRL_ROW_CLICKED, [&](wxCommandEvent& e) { use(e.GetInt()); });
//   ...
//   std::size_t index = list.getRowIndex(list.locateControl(control).rowId);
//
// Lookups of something that does not exist (an unknown row or column id, an
// index past the end, no selection) log one ERROR line and throw
// std::runtime_error; a request that merely cannot be carried out answers
// false. Hosts lay their dialog out themselves. GUI thread only.

#include <wx/panel.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class wxControl;

namespace orvanto {

// Sent when the user presses the left button on a row or on a control in it,
// after the row was selected: id the list's window id, GetInt() the row's index.
wxDECLARE_EVENT(EVT_FIELDLISTCTRL_ROW_CLICKED, wxCommandEvent);

#define EVT_FIELDLISTCTRL_ROW_CLICKED_ENTRY(id, fn) \
  wx__DECLARE_EVT1(::orvanto::EVT_FIELDLISTCTRL_ROW_CLICKED, id, wxCommandEventHandler(fn))

class FieldListCtrl : public wxPanel {
 public:
  struct ColumnDefinition {
    std::string id;
    std::string title;
    bool growable = false;
    std::int32_t horizontalAlignment = 1;  // 0 left, 1 centred, 2 right, 3 fill
    std::int32_t verticalAlignment = 1;    // 0 top, 1 centred, 2 bottom, 3 fill
    std::int32_t width = -1;               // -1 control's own size, -2 at least the title's width, >= 0 minimum pixels
    ColumnDefinition() = default;
    explicit ColumnDefinition(const std::string& text);  // id = title = text, not growable, centred, width -1
  };

  struct ControlLocation {
    std::string rowId;
    std::string columnId;
  };

  class Row : public wxEvtHandler {
   public:
    ~Row() override;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    std::string getId() const { return id_; }
    // true when a control was already there (destroyed and replaced); reparents `control` into the body.
    bool setControl(const std::string& columnId, wxControl* control);
    // Neither lays out nor repaints; the first row's cell gets a filler text at once.
    bool removeControl(const std::string& columnId);
    // null for an empty cell
    wxControl* getControl(const std::string& columnId) const;
    void setData(std::any value) { data_ = std::move(value); }
    std::any& getData() { return data_; }

   private:
    friend class FieldListCtrl;
    Row(FieldListCtrl& owner, std::string id) : owner_(owner), id_(std::move(id)) {}
    void onControlLeftDown(wxMouseEvent& event);

    FieldListCtrl& owner_;
    std::string id_;
    std::map<std::string, wxControl*> cells_;
    std::any data_;
  };

  class Header;  // wxWindow
  class Body;    // wxVScrolledWindow

  FieldListCtrl() = default;
  FieldListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
  ~FieldListCtrl() override;

  // Neither lays out nor repaints: set once, before the first row.
  bool setColumnDefinitions(const std::vector<ColumnDefinition>& definitions);
  std::vector<ColumnDefinition> getColumnDefinitions() const { return columns_; }
  std::size_t getColumnCount() const { return columns_.size(); }
  std::string getColumnIdAt(std::size_t index) const;
  std::size_t getColumnIndex(const std::string& columnId) const;
  ColumnDefinition getColumnDefinition(const std::string& columnId) const;

  // Ids run "0", "1", ...: the counter never goes back and skips ids already taken.
  Row& addRow();
  // The row with that id when there is one, else a new one at the end.
  Row& addRowWithId(const std::string& id);
  bool hasRow(const std::string& id) const { return findRow(id) != rows_.end(); }
  Row& getRow(const std::string& id);
  std::size_t getRowIndex(const std::string& id) const;
  std::string getRowIdAt(std::size_t index) const;
  std::size_t getRowCount() const { return rows_.size(); }
  // A removed selected row passes the selection to the next row, or the previous one when it was last.
  bool removeRow(const std::string& id);
  bool removeSelectedRow();
  // Column definitions and the id counter stay.
  void clear();
  bool moveRowUp(const std::string& id);
  bool moveRowDown(const std::string& id);
  bool swapRows(const std::string& a, const std::string& b);

  // Sends nothing: only the user's clicks send EVT_FIELDLISTCTRL_ROW_CLICKED.
  bool selectRow(const std::string& id);
  bool hasSelection() const { return !noSelection_; }
  std::string getSelectedRowId() const;
  // The row of the remembered id, selected or not.
  Row& getSelectedRow();
  ControlLocation locateControl(const wxControl* control) const;
  // The window cell controls belong in: a control created on it is placed
  // without being moved from another parent, which the toolkit makes slow.
  wxWindow* getCellParent() const;
  // The width at which every column gets at least its cells' width: the grid's
  // least width, with room for the scroll bar and the frame. The best size
  // stays small, so a host sizes its dialog by this when it wants no column cut.
  int getWidthShowingEveryColumn() const;

  wxSize DoGetBestSize() const override { return {100, 100}; }

 protected:
  void DoThaw() override;

 private:
  using Rows = std::vector<std::unique_ptr<Row>>;
  Rows::const_iterator findRow(const std::string& id) const;
  Row& appendRow(const std::string& id);
  // The row's cell control, given its place in the grid.
  void placeControl(const ControlLocation& location, wxControl* control);
  void setCellMinimumWidth(wxControl& control, const ColumnDefinition& definition);
  bool ensureFillerTexts();
  void refreshHighlight(Row& row);
  void setHighlight(Row& row, bool highlighted);
  void scrollToRowIfHidden(std::size_t index);
  void sendRowClicked(std::size_t index);

  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);

  Header* header_ = nullptr;
  Body* body_ = nullptr;
  Rows rows_;
  std::vector<ColumnDefinition> columns_;
  bool noSelection_ = true;
  std::string selectedId_;
  std::size_t nextAutomaticId_ = 0;

  wxDECLARE_DYNAMIC_CLASS(FieldListCtrl);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
