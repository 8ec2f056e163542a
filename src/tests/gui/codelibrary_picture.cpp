// The code library as Info > Code Library opens it, for a person to look at:
// three codes whose values some activities hold, Phase expanded and the
// others closed, and a value selected. Run it under a virtual display and take
// a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'codelibrary_picture 3 & sleep 2; import -window root codelibrary.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/codelibrary.h"
#include "dialogs/codetreeviewmodel.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "picturewindowapp.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <wx/dataview.h>
#include <wx/docview.h>

#include <string>
#include <vector>

namespace {

class PictureView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
};

schedule::ActivityCode makeCode(const std::string& name, const std::vector<std::string>& values) {
  schedule::ActivityCode code(name, schedule::newUuid());
  for (const std::string& value : values) code.addValue({value, schedule::newUuid()});
  return code;
}

class LibraryPicture : public picturetest::Picture {
 public:
  LibraryPicture() {
    orvanto::initFugueGraphics();
    orvanto::initTangoGraphics();
    auto project = std::make_unique<schedule::ProjectManager>();
    schedule::ActivityManager& schedule = *project->createStorepoint("Current", true)->activityManager;
    project->addDefaultLayout();
    const std::vector<schedule::ActivityCode> codes = {
        makeCode("Phase", {"Design", "Procurement", "Construction", "Commissioning"}),
        makeCode("Area", {"North", "South", "Plant Room"}),
        makeCode("Responsibility", {"Owner", "Contractor"}),
    };
    for (const schedule::ActivityCode& code : codes) schedule.addActivityCode(code);
    for (int n = 0; n < 24; ++n) {
      schedule::Activity* activity =
          schedule.addActivity(schedule::Activity("A" + std::to_string(1000 + 10 * n), schedule::BaseUnit::Days));
      const schedule::ActivityCode& phase = codes[0];
      schedule.assignActivityCode(activity->getUuid(), phase.getUuid(), phase.getValues()[n % 3 == 0 ? 0 : n % 4].uuid);
      schedule.assignActivityCode(activity->getUuid(), codes[1].getUuid(), codes[1].getValues()[n % 2].uuid);
    }
    document_.setProjectManager(std::move(project));
    view_.SetDocument(&document_);
    auto* dialog = new orvanto::CodeLibrary(view_, nullptr, "Code Library", wxSize(267, 185));
    const auto& rows = dialog->rows().codes();
    for (std::size_t code = 1; code < rows.size(); ++code) {
      dialog->getTree()->Collapse(orvanto::CodeTreeViewModel::itemOf(rows[code].get()));
    }
    dialog->selectRow(rows[0]->values[2].get());
    setWindow(dialog);
  }
  ~LibraryPicture() override { view_.SetDocument(nullptr); }

 private:
  orvanto::ProjectDocument document_;
  PictureView view_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &make<LibraryPicture>};
}
