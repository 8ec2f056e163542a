/*
 * Decides when a colour rule applies to an activity and what becomes of the rules a layout holds.
 * A table of small rules is matched against one activity, and then a rule is followed through a
 * layout copy and through the layout's XML. The copy keeps the rule, while the XML comes out as if
 * there were none.
 */
#include "layout/cellcolorrule.h"

#include "activity.h"
#include "columns/identitycolumns.h"
#include "layout/layout.h"
#include "layoutxmltesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;
using layoutxmltest::LayoutXmlProject;
using layoutxmltest::readLayout;
using layoutxmltest::WrittenLayout;

namespace {

FilterCriterion idContains(const std::string& text) {
  return FilterCriterion("ID", CriteriaComparison::Contains, text);
}

CellColorRule ruleOf(std::vector<FilterCriterion> required, std::vector<FilterCriterion> optional, int invert) {
  CellColorRule rule;
  rule.name = "Rule";
  rule.requiredCriteria = std::move(required);
  rule.optionalCriteria = std::move(optional);
  rule.invert = invert;
  return rule;
}

// The ID A1010 contains "A10" and "1010" but not "X", which fixes the outcome of each criterion.
// An empty optional list counts as not satisfied, so required criteria alone never match.
TEST(CellColorRule, AllRequiredAndOneOptionalCriterionMustHoldAndOneInverts) {
  LayoutXmlProject p;
  const Activity& a1010 = **p.current->activityManager->getActivity("A1010");
  const CellRuleContext context{&p.project, p.current, nullptr};
  struct Case {
    const char* name;
    CellColorRule rule;
    bool matches;
  };
  const Case cases[] = {
      {"no criteria", ruleOf({}, {}, 0), false},
      {"no criteria, inverted", ruleOf({}, {}, 1), true},
      {"required only: no optional criterion holds", ruleOf({idContains("A10")}, {}, 0), false},
      {"required and one of two optional", ruleOf({idContains("A10")}, {idContains("X"), idContains("1010")}, 0), true},
      {"a required one fails", ruleOf({idContains("A10"), idContains("X")}, {idContains("1010")}, 0), false},
      {"inverted match", ruleOf({}, {idContains("1010")}, 1), false},
      {"only 1 inverts", ruleOf({}, {idContains("1010")}, 2), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule.matches(a1010, context), c.matches) << c.name;
  // The same rule matched in the table. Without a storepoint in the context the answer is false,
  // and the inversion does not turn it round.
  EXPECT_FALSE(ruleOf({}, {}, 1).matches(a1010, CellRuleContext{&p.project, nullptr, nullptr}));
}

TEST(CellColorRule, LayoutsCopyTheirRulesButNeverWriteThem) {
  LayoutXmlProject p;
  Layout layout("Rules", newUuid());
  layout.setActiveStorepoint(p.current->uuid, "Current");
  // Clears whatever the setup marked, so the check after adding the rule tests that step alone.
  layout.setModified(false);
  CellColorRule rule = ruleOf({}, {idContains("A")}, 0);
  rule.entries.push_back({CellColorRule::EntryKind::Column, std::make_shared<IdColumn>(), rgb_t(0.6, 0.0, 0.0, 1.0),
                          rgb_t(1.0, 0.8, 0.8, 1.0)});
  layout.addCellColorRule(rule);
  EXPECT_FALSE(layout.isModified());

  const Layout copy(layout);
  ASSERT_EQ(copy.getCellColorRules().size(), 1u);
  EXPECT_EQ(copy.getCellColorRules()[0].name, "Rule");
  EXPECT_EQ(copy.getCellColorRules()[0].entries[0].fillColour, rgb_t(1.0, 0.8, 0.8, 1.0));

  WrittenLayout written(layout, p.project);
  // Shares the uuid and storepoint with the first layout, leaving the name as the only other
  // difference.
  Layout without("Plain", layout.getUuid());
  without.setActiveStorepoint(p.current->uuid, "Current");
  WrittenLayout plain(without, p.project);
  // The written layout differs from one without rules only in its name.
  std::string withText = written.fileText;
  // Both names have five letters, and only the first occurrence is replaced.
  withText.replace(withText.find("Rules"), 5, "Plain");
  EXPECT_EQ(withText, plain.fileText);
  EXPECT_TRUE(readLayout(written.element(), p.project)->getCellColorRules().empty());
}

}  // namespace
