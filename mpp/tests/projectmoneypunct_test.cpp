/*
 * Checks a std::moneypunct facet that answers from a project's currency settings. The first four
 * tests build the facet directly and query its members; the last two install it with
 * withProjectCurrency and reach it as the standard library does, through put_money, get_money and
 * use_facet. Amounts are counts of the smallest currency unit, so the digits setting decides where
 * the decimal separator falls.
 */
#include "projectmoneypunct.h"

#include "commalocale.h"
#include "currencysettings.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using mpp::MpxCurrencyData;
using mpp::project_moneypunct;
using Pattern = std::money_base::pattern;

namespace {

// Writes a space after each word, the last one included, so the expected texts in the pattern
// table need their trailing space.
std::string patternText(const Pattern& p) {
  std::string text;
  for (const char part : p.field) {
    switch (part) {
      case std::money_base::none:
        text += "none ";
        break;
      case std::money_base::space:
        text += "space ";
        break;
      case std::money_base::symbol:
        text += "symbol ";
        break;
      case std::money_base::sign:
        text += "sign ";
        break;
      case std::money_base::value:
        text += "value ";
        break;
    }
  }
  return text;
}

std::string formatted(const std::locale& locale, long double units) {
  std::ostringstream out;
  out.imbue(locale);
  // put_money writes the currency symbol only under showbase; without it "$1,234.56" would come
  // out as "1,234.56".
  out << std::showbase << std::put_money(units);
  return out.str();
}

}  // namespace

TEST(ProjectMoneypunct, AnswersFromTheCurrencySettings) {
  const project_moneypunct facet(currencySettings("EUR", mpp::kMpxSymbolAfterWithSpace, ".", ",", 3), 1);
  EXPECT_EQ(facet.decimal_point(), ',');
  EXPECT_EQ(facet.thousands_sep(), '.');
  // The string holds one char of value 3, not the digit '3': groups of three, repeated to the
  // left.
  EXPECT_EQ(facet.grouping(), "\3");
  EXPECT_EQ(facet.curr_symbol(), "EUR");
  EXPECT_EQ(facet.positive_sign(), "");
  EXPECT_EQ(facet.negative_sign(), "-");
  EXPECT_EQ(facet.frac_digits(), 3);
  EXPECT_FALSE(project_moneypunct::intl);
}

TEST(ProjectMoneypunct, KeepsItsOwnCopyOfTheSettings) {
  MpxCurrencyData currency = MpxCurrencyData::readingDefaults();
  const project_moneypunct facet(currency, 1);
  // Changes the source after the facet was built; a facet that held a reference would now answer
  // "EUR" and ','.
  currency.symbol = "EUR";
  currency.decimalSeparator = ",";
  EXPECT_EQ(facet.curr_symbol(), "$");
  EXPECT_EQ(facet.decimal_point(), '.');
  EXPECT_EQ(facet.currency().symbol, "$");
}

TEST(ProjectMoneypunct, NoThousandsSeparatorMeansNoGrouping) {
  const project_moneypunct facet(currencySettings("$", mpp::kMpxSymbolBefore, "", ""), 1);
  EXPECT_EQ(facet.grouping(), "");
  const std::moneypunct<char, false>& c = std::use_facet<std::moneypunct<char, false>>(std::locale::classic());
  // With both separators empty there is no character to give, so the facet answers as the classic
  // locale does.
  EXPECT_EQ(facet.thousands_sep(), c.thousands_sep());
  EXPECT_EQ(facet.decimal_point(), c.decimal_point());
}

TEST(ProjectMoneypunct, SymbolPositionGivesTheSamePatternForBothSigns) {
  struct Case {
    int position;
    const char* pattern;
  };
  // The sign stands directly before the value in all of these, which is why a negative amount
  // reads "$-1,234.56". Positions outside the known ones, here -1 and 9, fall back to the pattern
  // for a symbol before the amount.
  const std::vector<Case> cases = {
      {mpp::kMpxSymbolAfter, "sign value symbol none "},
      {mpp::kMpxSymbolBefore, "symbol sign value none "},
      {mpp::kMpxSymbolAfterWithSpace, "sign value space symbol "},
      {mpp::kMpxSymbolBeforeWithSpace, "symbol space sign value "},
      {-1, "symbol sign value none "},
      {9, "symbol sign value none "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const project_moneypunct facet(currencySettings("$", c.position, ",", "."), 1);
    EXPECT_EQ(patternText(facet.pos_format()), c.pattern);
    EXPECT_EQ(patternText(facet.neg_format()), c.pattern);
  }
}

TEST(ProjectMoneypunct, InstalledLocaleFormatsAndReadsAmountsInTheFileStyle) {
  struct Case {
    const char* name;
    MpxCurrencyData currency;
    long double units;
    const char* text;
  };
  // With two digits 505 units are 5,05, while with none 1500 units are 1,500 and no decimal
  // separator is written.
  const std::vector<Case> cases = {
      {"defaults", MpxCurrencyData::readingDefaults(), 123456, "$1,234.56"},
      {"defaults negative", MpxCurrencyData::readingDefaults(), -123456, "$-1,234.56"},
      {"symbol after", currencySettings("EUR", mpp::kMpxSymbolAfter, ".", ","), -123456, "-1.234,56EUR"},
      {"symbol after with a space", currencySettings("EUR", mpp::kMpxSymbolAfterWithSpace, ".", ","), 505, "5,05 EUR"},
      {"symbol before with a space", currencySettings("CHF", mpp::kMpxSymbolBeforeWithSpace, "'", "."), 100000000,
       "CHF 1'000'000.00"},
      {"no decimals", currencySettings("JPY", mpp::kMpxSymbolBefore, ",", ".", 0), 1500, "JPY1,500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::locale locale = mpp::withProjectCurrency(std::locale::classic(), c.currency);
    EXPECT_EQ(formatted(locale, c.units), c.text);
    // Reads the same text back. The stream has no showbase, so the symbol is optional on input and
    // a trailing one may stay unread; the test therefore checks fail() and the value, not the end
    // of the stream.
    std::istringstream in(c.text);
    in.imbue(locale);
    long double read = 0;
    in >> std::get_money(read);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(read, c.units);
  }
}

TEST(ProjectMoneypunct, InstalledLocaleKeepsTheOtherFacetsOfItsBase) {
  const std::locale base = scheduletest::commaDecimalLocale();
  const std::locale locale = mpp::withProjectCurrency(base, MpxCurrencyData::readingDefaults());
  // The base has its own numpunct, so a locale rebuilt from the classic one would fail here.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(locale).decimal_point(),
            std::use_facet<std::numpunct<char>>(base).decimal_point());
  const auto& money = std::use_facet<std::moneypunct<char, false>>(locale);
  EXPECT_NE(dynamic_cast<const project_moneypunct*>(&money), nullptr);
  EXPECT_EQ(money.curr_symbol(), "$");
}
