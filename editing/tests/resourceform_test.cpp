/*
 * Tests the form behind a resource dialog: text fields go in, isValid judges them, and build
 * returns a new Resource, or null while the form is invalid. A form starts either with defaults or
 * from setResource, which fills the fields with rounded text. The central rule is that a field
 * whose text still equals what was shown gives back the loaded value, not the rounded one.
 * ResourceValues::of reduces a resource to comparable values for the checks.
 */
#include "resourceform.h"

#include "resourcevalues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using editing::ResourceForm;
using editing::ResourceValues;
using schedule::BaseUnit;
using schedule::currency_t;
using schedule::Resource;
using Billing = editing::ResourceForm::Billing;

namespace {

// A complete hourly labor form named "Crew", with "Crane" taken.
ResourceForm crewForm() {
  ResourceForm form({"Crane"});
  form.name = "Crew";
  return form;
}

}  // namespace

TEST(ResourceForm, StartsAsANewHourlyLaborResourceWithoutAName) {
  // The constructor takes the names already in use; with none taken, the missing name is what
  // keeps this form from being valid.
  ResourceForm form({});
  EXPECT_FALSE(form.isValid());
  EXPECT_EQ(form.build(), nullptr);
  // Blanks around the name are trimmed in the built resource, while blanks around numbers are
  // refused in the tests below.
  form.name = "  Crew ";
  ASSERT_TRUE(form.isValid());
  const std::shared_ptr<Resource> built = form.build();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ResourceValues::of(*built),
            (ResourceValues{"Crew", Resource::Labor, "units", 0, BaseUnit::Hours, 8, currency_t(0), currency_t(0)}));
}

TEST(ResourceForm, RefusesWhatDoesNotReadAndBuildsWhatDoes) {
  struct Case {
    const char* name;
    std::function<void(ResourceForm&)> type;
    bool valid;
    std::function<void(const Resource&)> check;  // when valid
  };
  // The inner lambda captures by value because it is stored in the table and runs after this call
  // has returned.
  const auto hours = [](double expected) {
    return [expected](const Resource& r) { EXPECT_EQ(r.getUnitsPerBase(), expected); };
  };
  const auto maximum = [](double expected) {
    return [expected](const Resource& r) { EXPECT_EQ(r.getMaximum(), expected); };
  };
  // Fields differ in strictness. Hours must be a whole number from 1 to 24, and money is a plain
  // decimal without exponent, comma or blanks. The maximum does not make the form invalid: "1e3"
  // builds 1000, and text that cannot be read in full, such as "1.2.3", or that overflows builds
  // 0. Money is kept in thousandths, so "-12.345" becomes -12345.
  const Case cases[] = {
      {"24 hours a day", [](ResourceForm& f) { f.hoursPerDay = "24"; }, true, hours(24)},
      {"a '+' before the hours", [](ResourceForm& f) { f.hoursPerDay = "+6"; }, true, hours(6)},
      {"25 hours", [](ResourceForm& f) { f.hoursPerDay = "25"; }, false, nullptr},
      {"8.5 hours", [](ResourceForm& f) { f.hoursPerDay = "8.5"; }, false, nullptr},
      {"-1 hours", [](ResourceForm& f) { f.hoursPerDay = "-1"; }, false, nullptr},
      {"0 hours typed", [](ResourceForm& f) { f.hoursPerDay = "0"; }, false, nullptr},
      {"no hours", [](ResourceForm& f) { f.hoursPerDay = ""; }, false, nullptr},
      {"hours after a blank", [](ResourceForm& f) { f.hoursPerDay = " 8"; }, false, nullptr},
      {"daily needs no hours, keeps 8",
       [](ResourceForm& f) {
         f.billing = Billing::Daily;
         // Daily billing does not read this field, so text that would be refused under hourly
         // billing does no harm and the default of 8 is built.
         f.hoursPerDay = "x";
       },
       true, hours(8)},
      {"billed by neither", [](ResourceForm& f) { f.billing = Billing::Neither; }, false, nullptr},
      {"a rate in exponent form", [](ResourceForm& f) { f.rate = "1e3"; }, false, nullptr},
      {"a rate with a decimal comma", [](ResourceForm& f) { f.rate = "1,5"; }, false, nullptr},
      {"a rate with a blank after", [](ResourceForm& f) { f.rate = "12 "; }, false, nullptr},
      {"no cost per use", [](ResourceForm& f) { f.costPerUse = ""; }, false, nullptr},
      {"negative money",
       [](ResourceForm& f) {
         f.rate = "-12.345";
         f.costPerUse = "-1";
       },
       true,
       [](const Resource& r) {
         EXPECT_EQ(r.getMonetaryRate(), currency_t(-12'345));
         EXPECT_EQ(r.getMonetaryCostPerUse(), currency_t(-1'000));
       }},
      {"a maximum of 1.2.3 builds 0", [](ResourceForm& f) { f.maximum = "1.2.3"; }, true, maximum(0)},
      {"a maximum of 1e3", [](ResourceForm& f) { f.maximum = "1e3"; }, true, maximum(1000)},
      {"a maximum of 1,5 builds 0", [](ResourceForm& f) { f.maximum = "1,5"; }, true, maximum(0)},
      {"a maximum beyond a double builds 0", [](ResourceForm& f) { f.maximum = "1e999"; }, true, maximum(0)},
      {"a negative maximum", [](ResourceForm& f) { f.maximum = "-2.5"; }, true, maximum(-2.5)},
      {"a name of blanks", [](ResourceForm& f) { f.name = "   "; }, false, nullptr},
      {"a taken name, blanks around", [](ResourceForm& f) { f.name = " Crane "; }, false, nullptr},
      {"a name differing in case", [](ResourceForm& f) { f.name = "crane"; }, true, nullptr},
      {"no units label", [](ResourceForm& f) { f.unitsLabel = " "; }, false, nullptr},
      {"material needs only its cost per unit",
       [](ResourceForm& f) {
         // For a material the labor fields are ignored, even when malformed. The cost per unit
         // takes the place of the rate, 3.25 becoming 3250, and the rest is built as billed by
         // days, 8 hours and no cost per use.
         f.type = Resource::Material;
         f.rate = "bad";
         f.costPerUse = "";
         f.hoursPerDay = "99";
         f.billing = Billing::Hourly;
         f.costPerUnit = "3.25";
       },
       true,
       [](const Resource& r) {
         EXPECT_EQ(ResourceValues::of(r), (ResourceValues{"Crew", Resource::Material, "units", 0, BaseUnit::Days, 8,
                                                          currency_t(3'250), currency_t(0)}));
       }},
      {"material with a malformed cost per unit",
       [](ResourceForm& f) {
         f.type = Resource::Material;
         f.costPerUnit = "3.2x";
       },
       false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResourceForm form = crewForm();
    c.type(form);
    EXPECT_EQ(form.isValid(), c.valid);
    const std::shared_ptr<Resource> built = form.build();
    EXPECT_EQ(built != nullptr, c.valid);
    // Rows without a check, such as the name that differs in case, are tested for validity alone.
    if (built && c.check) c.check(*built);
  }
}

TEST(ResourceForm, ShowsALoadedResourceAndGivesItBackExactlyWhenUnchanged) {
  // Chosen so that the shown text loses something in each number: 7.5 hours show as "7", a rate of
  // 12.345 as "12.35". Building from the text alone would change the resource.
  const Resource crew("Crew", Resource::NonLabor, "crew", BaseUnit::Hours, 1234567.89, 7.5, currency_t(12'345),
                      currency_t(1'001));
  ResourceForm form({"Crane"});
  form.setResource(crew);
  EXPECT_EQ(form.name, "Crew");
  EXPECT_EQ(form.type, Resource::NonLabor);
  EXPECT_EQ(form.maximum, "1.23457e+06");
  EXPECT_EQ(form.billing, Billing::Hourly);
  EXPECT_EQ(form.hoursPerDay, "7");
  EXPECT_EQ(form.rate, "12.35");
  EXPECT_EQ(form.costPerUse, "1.00");
  // The same stored rate fills both the rate and the cost per unit, so switching the type finds a
  // value in either field.
  EXPECT_EQ(form.costPerUnit, "12.35");
  ASSERT_TRUE(form.isValid());
  EXPECT_EQ(ResourceValues::of(*form.build()), ResourceValues::of(crew));

  // Moving billing to daily without typing keeps the loaded hours.
  form.billing = Billing::Daily;
  EXPECT_EQ(form.build()->getUnitsPerBase(), 7.5);
  // What is typed is read, even back to the shown text's number.
  form.billing = Billing::Hourly;
  form.maximum = "1234570";
  // What counts is the text, not the number: "07" differs from the shown "7" and so is read as
  // 7.0, where the untouched field would give 7.5. Likewise "12.350" gives 12350, not the loaded
  // 12345.
  form.hoursPerDay = "07";
  form.rate = "12.350";
  const std::shared_ptr<Resource> typed = form.build();
  EXPECT_EQ(typed->getMaximum(), 1234570.0);
  EXPECT_EQ(typed->getUnitsPerBase(), 7.0);
  EXPECT_EQ(typed->getMonetaryRate(), currency_t(12'350));
  EXPECT_EQ(typed->getMonetaryCostPerUse(), currency_t(1'001));
  // Typed back to the shown text, the field gives the loaded value again.
  form.hoursPerDay = "7";
  EXPECT_EQ(form.build()->getUnitsPerBase(), 7.5);
}

TEST(ResourceForm, LoadedOddValuesStayWhileTheirFieldsAreUntouched) {
  struct Case {
    const char* name;
    Resource resource;
    Billing billing;
    // A loaded resource can still be invalid: weekly billing is neither hourly nor daily, so the
    // form stays invalid as loaded. The material row shows that loaded values also survive where a
    // new material would get defaults: it keeps hours, 3 and a cost per use of 5, not days, 8 and
    // 0.
    bool valid;
  } const cases[] = {
      // No hours per day could be typed as 0, but a loaded 0 is kept.
      {"0 hours per day", Resource("A", Resource::Labor, "u", BaseUnit::Hours, 0, 0, currency_t(1), currency_t(0)),
       Billing::Hourly, true},
      {"a tiny maximum, shown empty",
       Resource("B", Resource::Labor, "u", BaseUnit::Days, 0.0000001, 8, currency_t(1), currency_t(0)), Billing::Daily,
       true},
      {"billed by weeks", Resource("C", Resource::Labor, "u", BaseUnit::Weeks, 0, 8, currency_t(1), currency_t(0)),
       Billing::Neither, false},
      {"a material billed by hours",
       Resource("D", Resource::Material, "kg", BaseUnit::Hours, 0, 3, currency_t(1), currency_t(5)), Billing::Hourly,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResourceForm form({});
    form.setResource(c.resource);
    EXPECT_EQ(form.billing, c.billing);
    EXPECT_EQ(form.isValid(), c.valid);
    // An invalid form builds null, so the result may be dereferenced for valid rows only.
    if (c.valid) {
      EXPECT_EQ(ResourceValues::of(*form.build()), ResourceValues::of(c.resource));
    }
  }
}
