/*
 * Checks how the resource library's list turns a schedule resource into cell texts and in what
 * order it shows its rows. The first test passes single resources to resourceCells and compares
 * the six texts it gives with hand-written ones, with money amounts built by formatCurrency. The
 * second hands a list of resource pointers to resourceRowOrder once per column and maps the row
 * numbers it returns back to names. Neither test shares state with the other.
 */
#include "resourcelibrarycells.h"

#include "currency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using editing::resourceCells;
using editing::ResourceColumn;
using editing::resourceRowOrder;
using schedule::BaseUnit;
using schedule::currency_t;
using schedule::Resource;

namespace {

// Takes the maximum before the base unit, while the Resource constructor wants the base unit
// first. The rate and cost per use are raw currency counts, wrapped here so that the tables can
// hold plain integers.
Resource make(const std::string& name, Resource::Type type, const std::string& label, double maximum, BaseUnit base,
              double perBase, std::int64_t rate, std::int64_t perUse) {
  return Resource(name, type, label, base, maximum, perBase, currency_t(rate), currency_t(perUse));
}

}  // namespace

TEST(ResourceLibraryCells, ShowTheValuesAsTheListDoes) {
  // The day amount is the hourly rate times the hours per day: 12,500 * 8 = 100,000 raw units.
  // With 7.9 hours the factor is cut to 7, which gives the 87,500 used further down, not 98,750.
  const std::string rate = schedule::formatCurrency(currency_t(12'500));
  const std::string day = schedule::formatCurrency(currency_t(100'000));
  struct Case {
    const char* name;
    Resource resource;
    editing::ResourceCells cells;
  } const cases[] = {
      {"hourly labor with a maximum",
       make("Crew", Resource::Labor, "crew", 2.5, BaseUnit::Hours, 8, 12'500, 3'000),
       {"Crew", "Labor", "2.5 crew", "Hourly", rate + " (" + day + " per 8 hour day)",
        schedule::formatCurrency(currency_t(3'000))}},
      {"no maximum",
       make("Pump", Resource::NonLabor, "pump", 0, BaseUnit::Days, 8, 12'500, 0),
       {"Pump", "Non-Labor", "", "Daily", rate, schedule::formatCurrency(currency_t(0))}},
      {"a maximum just below a millionth",
       make("Dust", Resource::NonLabor, "g", 0.0000009, BaseUnit::Days, 8, 0, 0),
       {"Dust", "Non-Labor", "", "Daily", schedule::formatCurrency(currency_t(0)),
        schedule::formatCurrency(currency_t(0))}},
      {"a large maximum in exponent form, material without cost per use",
       make("Sand", Resource::Material, "kg", 1'500'000, BaseUnit::Days, 8, 12'500, 7'000),
       {"Sand", "Material", "1.5e+06 kg", "Daily", rate, ""}},
      {"hours per day cut to the whole number",
       make("Welder", Resource::Labor, "h", -1, BaseUnit::Hours, 7.9, 12'500, 0),
       {"Welder", "Labor", "-1 h", "Hourly",
        rate + " (" + schedule::formatCurrency(currency_t(87'500)) + " per 7 hour day)",
        schedule::formatCurrency(currency_t(0))}},
      {"billed by neither hours nor days",
       make("Odd", Resource::Labor, "u", 0, BaseUnit::Weeks, 8, 12'500, 0),
       {"Odd", "Labor", "", "Hourly", "", schedule::formatCurrency(currency_t(0))}},
  };
  // The cells are compared one by one, so a failure names the cell as well as the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const editing::ResourceCells cells = resourceCells(c.resource);
    EXPECT_EQ(cells.name, c.cells.name);
    EXPECT_EQ(cells.type, c.cells.type);
    EXPECT_EQ(cells.maximum, c.cells.maximum);
    EXPECT_EQ(cells.billingMethod, c.cells.billingMethod);
    EXPECT_EQ(cells.rate, c.cells.rate);
    EXPECT_EQ(cells.costPerUse, c.cells.costPerUse);
  }
}

// Each column sorts by its value, stably over the name order; numbers as
// numbers.
TEST(ResourceLibraryCells, RowsSortByNameThenStablyByTheColumn) {
  const std::vector<Resource> resources{
      make("Crane 10", Resource::NonLabor, "t", 0.5, BaseUnit::Days, 8, 2'000, 500),
      make("crane 1", Resource::Labor, "t", 0.25, BaseUnit::Hours, 8, 1'000, 0),
      make("Crane A", Resource::Material, "kg", 0.25, BaseUnit::Days, 8, 2'000, 900),
      make("Crane 2", Resource::Labor, "crew 10", 10, BaseUnit::Hours, 8, 1'000, 100),
      make("Crane 3", Resource::Labor, "crew 9", 10, BaseUnit::Hours, 8, 3'000, 100),
  };
  // Pointers go in with the same order as the resources, so a row number from resourceRowOrder
  // indexes both lists.
  std::vector<const Resource*> shown;
  for (const Resource& r : resources) shown.push_back(&r);
  // Ties show the stable order. By rate, Crane 2 and crane 1 both have 1,000 and keep their name
  // order, then Crane 10 and Crane A with 2,000, then Crane 3 with 3,000. By name, digits count as
  // numbers, so Crane 3 comes before Crane 10, and the lower-case crane 1 comes last.
  struct Case {
    ResourceColumn column;
    std::vector<std::string> names;
  } const cases[] = {
      {ResourceColumn::Name, {"Crane 2", "Crane 3", "Crane 10", "Crane A", "crane 1"}},
      {ResourceColumn::Type, {"Crane 2", "Crane 3", "crane 1", "Crane 10", "Crane A"}},
      // 0.25 before 0.5 before 10; equal maxima by units label, naturally.
      {ResourceColumn::Maximum, {"Crane A", "crane 1", "Crane 10", "Crane 3", "Crane 2"}},
      {ResourceColumn::BillingMethod, {"Crane 2", "Crane 3", "crane 1", "Crane 10", "Crane A"}},
      {ResourceColumn::Rate, {"Crane 2", "crane 1", "Crane 10", "Crane A", "Crane 3"}},
      // A material's cost per use still sorts though its cell is empty.
      {ResourceColumn::CostPerUse, {"crane 1", "Crane 2", "Crane 3", "Crane 10", "Crane A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.column));
    std::vector<std::string> names;
    for (std::size_t row : resourceRowOrder(shown, c.column)) names.push_back(resources[row].getName());
    EXPECT_EQ(names, c.names);
  }
}
