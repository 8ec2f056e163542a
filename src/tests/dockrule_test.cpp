#include "view/dockrule.h"

#include <gtest/gtest.h>

using namespace orvanto;

namespace {

// The toolkit's dock directions.
constexpr int kTop = 1;
constexpr int kBottom = 3;
constexpr int kRight = 2;

// The panes as a new project window docks them.
const std::vector<DockedPane> kDocked = {{"acs", {kTop, 1, 0}},
                                         {"pred", {kTop, 0, 0}},
                                         {"succ", {kTop, 0, 0}},
                                         {"ae", {kBottom, 0, 0}},
                                         {"tasknotes", {kRight, 0, 0}}};

}  // namespace

TEST(DockRule, TheActivityCodesAndTheActivityEditorKeepARowOfTheirOwn) {
  struct Case {
    const char* dragged;
    DockRow target;
    bool allowed;
  };
  const Case cases[] = {
      {"pred", {kTop, 1, 0}, false},          // onto the row of "acs"
      {"tasknotes", {kBottom, 0, 0}, false},  // onto the row of "ae"
      {"ae", {kTop, 0, 0}, false},            // "ae" onto a row others hold
      {"acs", {kRight, 0, 0}, false},         // "acs" onto a row others hold
      {"ae", {kTop, 1, 0}, false},            // one of the two onto the other's row
      {"pred", {kRight, 0, 0}, true},         // panes without a row of their own share rows
      {"ae", {kTop, 2, 0}, true},             // an empty row
      {"acs", {kTop, 1, 0}, true},            // back onto its own row
      {"ae", {kBottom, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dragged) + " to " + std::to_string(c.target.direction) + "/" +
                 std::to_string(c.target.layer) + "/" + std::to_string(c.target.row));
    EXPECT_EQ(dockDropAllowed(c.dragged, c.target, kDocked), c.allowed);
  }
}
