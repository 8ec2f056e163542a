// The resource library as Info > Resource Library opens it, and the resource
// form, for a person to look at. Run it under a virtual display and take a
// screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'resourcelibrary_picture library 3 & sleep 2; import -window root library.png; wait'
//
// The first argument picks the window: "library" (a few resources of each
// type, one edited and one added, sorted by name), "edit" (the form over an
// hourly labor resource), "taken" (the form adding a name already in use) or
// "material" (the form over a material); the second is how many seconds it
// stays up (5 by default).
#include "activitymanager.h"
#include "dialogs/addeditresourcedialog.h"
#include "dialogs/resourcelibrarydialog.h"
#include "dialogs/resourcelistview.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "picturewindowapp.h"
#include "projectmanager.h"
#include "resourcelibrary.h"
#include "storepoint.h"

#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using schedule::BaseUnit;
using schedule::currency_t;
using schedule::Resource;

class PictureView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
};

std::vector<std::shared_ptr<Resource>> someResources() {
  return {
      std::make_shared<Resource>("Carpenter", Resource::Labor, "crew", BaseUnit::Hours, 4, 8, currency_t(42'500),
                                 currency_t(0)),
      std::make_shared<Resource>("Electrician 2", Resource::Labor, "hours", BaseUnit::Hours, 2, 10, currency_t(55'000),
                                 currency_t(25'000)),
      std::make_shared<Resource>("Electrician 10", Resource::Labor, "hours", BaseUnit::Days, 0, 8, currency_t(400'000),
                                 currency_t(0)),
      std::make_shared<Resource>("Crane", Resource::NonLabor, "crane", BaseUnit::Days, 1, 8, currency_t(1'200'000),
                                 currency_t(350'000)),
      std::make_shared<Resource>("Excavator", Resource::NonLabor, "units", BaseUnit::Hours, 0.5, 8, currency_t(95'000),
                                 currency_t(0)),
      std::make_shared<Resource>("Concrete", Resource::Material, "m3", BaseUnit::Days, 0, 8, currency_t(145'000),
                                 currency_t(0)),
      std::make_shared<Resource>("Sand", Resource::Material, "kg", BaseUnit::Days, 1'500'000, 8, currency_t(20),
                                 currency_t(0)),
  };
}

class ResourcePicture : public picturetest::Picture {
 public:
  explicit ResourcePicture(const wxString& which) {
    orvanto::initFugueGraphics();
    orvanto::initSilkGraphics();
    orvanto::initTangoGraphics();
    auto project = std::make_unique<schedule::ProjectManager>();
    schedule::ActivityManager& schedule = *project->createStorepoint("Current", true)->activityManager;
    project->addDefaultLayout();
    resources_ = someResources();
    for (const auto& resource : resources_) schedule.getResourceLibrary().addResource(resource);
    document_.setProjectManager(std::move(project));
    view_.SetDocument(&document_);
    std::unordered_set<std::string> names;
    for (const auto& resource : resources_) names.insert(resource->getName());
    if (which == "library") {
      setWindow(makeLibrary());
    } else if (which == "edit" || which == "material") {
      const std::shared_ptr<Resource>& shown = which == "edit" ? resources_[1] : resources_[5];
      names.erase(shown->getName());
      auto* form = new orvanto::AddEditResourceDialog(orvanto::AddEditResourceDialog::Edit, &view_, names, nullptr,
                                                      "<Add/Edit> Resource", wxSize(267, 185));
      form->setResource(*shown);
      setWindow(form);
    } else if (which == "taken") {
      auto* form = new orvanto::AddEditResourceDialog(orvanto::AddEditResourceDialog::Add, &view_, names, nullptr,
                                                      "<Add/Edit> Resource", wxSize(267, 185));
      // As typed: the field tells the form.
      dynamic_cast<wxTextCtrl*>(form->FindWindow(orvanto::AddEditResourceDialog::kNameId))->SetValue("Crane");
      setWindow(form);
    }
  }
  ~ResourcePicture() override { view_.SetDocument(nullptr); }

 private:
  // The library with the crane's rate edited, a welder added and a row
  // selected, as the planner leaves it before OK.
  wxWindow* makeLibrary() {
    auto* dialog = new orvanto::ResourceLibraryDialog(view_, nullptr, "Resource Library", wxSize(267, 185));
    auto edited = std::make_shared<Resource>(*resources_[3], schedule::newUuid());
    edited->setMonetaryRate(currency_t(1'350'000));
    dialog->takeEdit(resources_[3], edited);
    dialog->takeAdded(std::make_shared<Resource>("Welder", Resource::Labor, "hours", BaseUnit::Hours, 1, 8,
                                                 currency_t(61'000), currency_t(0)));
    dialog->getList()->Select(0);
    return dialog;
  }

  std::vector<std::shared_ptr<Resource>> resources_;
  orvanto::ProjectDocument document_;
  PictureView view_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return std::make_unique<ResourcePicture>(arguments.empty() ? wxString("library") : arguments.front());
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
