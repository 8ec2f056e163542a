#pragma once
// What the layout XML tests share: a project whose two storepoints hold the
// same activity IDs under different uuids (so that an ID resolved in the wrong
// storepoint shows), and a layout written the way the project file writer
// writes it, then printed and parsed back as a file would be.
//
//   LayoutXmlProject p;                                  // Baseline (older), Current (newer)
//   WrittenLayout written(layout, p.project);            // <layout ...> parsed back from its text
//   auto read = readLayout(written.element(), p.project, 307);

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <string>

namespace layoutxmltest {

// A file of format 3.7.
constexpr std::int64_t kCurrentVersion = 307;

inline schedule::rgb_t rgb255(int red, int green, int blue) {
  return schedule::rgb_t(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

struct LayoutXmlProject {
  schedule::ProjectManager project;
  schedule::Storepoint* baseline = add("Baseline", scheduletest::at(2024, 1, 1));
  schedule::Storepoint* current = add("Current", scheduletest::at(2024, 2, 1));

  // A storepoint with A1000, A1010, A1020 and the code Phase (Design, Build).
  schedule::Storepoint* add(const std::string& name, const schedule::Instant& created) {
    schedule::Storepoint* storepoint = project.createStorepoint(name, false);
    storepoint->creationTime = created;
    for (const char* id : {"A1000", "A1010", "A1020"}) {
      storepoint->activityManager->addActivity(schedule::Activity(id, schedule::BaseUnit::Days));
    }
    schedule::ActivityCode phase("Phase", schedule::newUuid());
    phase.addValue({"Design", schedule::newUuid()});
    phase.addValue({"Build", schedule::newUuid()});
    storepoint->activityManager->addActivityCode(phase);
    return storepoint;
  }

  static schedule::Uuid activity(const schedule::Storepoint* storepoint, const std::string& id) {
    return (*storepoint->activityManager->getActivity(id))->getUuid();
  }
  static const schedule::ActivityCode& phase(const schedule::Storepoint* storepoint) {
    return storepoint->activityManager->getActivityCodes().front();
  }
};

// The layout element after a trip through the file's text.
class WrittenLayout {
 public:
  WrittenLayout(schedule::Layout& layout, const schedule::ProjectManager& project) {
    tinyxml2::XMLDocument written;
    tinyxml2::XMLElement* element = written.NewElement("layout");
    written.InsertEndChild(element);
    EXPECT_TRUE(layout.serialize(element, project));
    tinyxml2::XMLPrinter printer;
    written.Print(&printer);
    fileText = printer.CStr();
    EXPECT_EQ(document.Parse(fileText.c_str()), tinyxml2::XML_SUCCESS);
  }
  WrittenLayout(const WrittenLayout&) = delete;
  WrittenLayout& operator=(const WrittenLayout&) = delete;

  tinyxml2::XMLElement* element() { return document.RootElement(); }
  std::string compact() { return scheduletest::compactXml(element()); }

  std::string fileText;

 private:
  tinyxml2::XMLDocument document;
};

// A new layout that read `element`; the read must succeed.
inline std::unique_ptr<schedule::Layout> readLayout(const tinyxml2::XMLElement* element,
                                                    schedule::ProjectManager& project,
                                                    std::int64_t version = kCurrentVersion) {
  auto layout = std::make_unique<schedule::Layout>("Read", schedule::newUuid());
  EXPECT_TRUE(layout->deserialize(element, project, version));
  return layout;
}

}  // namespace layoutxmltest
