/*
 * Turns a resource into editable texts and the texts back into a resource. setResource fills the
 * public fields and keeps, beside each numeric text, the exact value it came from. Each numeric
 * reader first compares its field with that kept text and answers the kept value when they match;
 * otherwise it parses the whole text strictly. isValid combines the readers, and build
 * dereferences the amounts only after isValid has passed.
 */
#include "resourceform.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace editing {

using schedule::BaseUnit;
using schedule::currency_t;
using schedule::Resource;

namespace {

// A maximum nearer to 0 than this shows as an empty field; build in turn takes an emptied field as
// 0.
constexpr double kNoMaximum = 0.000001;
constexpr double kNewUnitsPerBase = 8;
constexpr std::uint32_t kMostHoursPerDay = 24;

// The cast matters: std::isspace is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Refusing the empty text here lets the callers look at the first character without a check of
// their own.
bool startsBadly(const std::string& text) { return text.empty() || isSpace(text.front()); }

std::optional<double> realNumber(const std::string& text) {
  if (startsBadly(text)) return std::nullopt;
  const char* first = text.data();
  const char* end = text.data() + text.size();
  // from_chars takes no leading '+'; a planner may type one.
  if (*first == '+') {
    ++first;
    // from_chars takes a '-' itself, so without this check "+-5" would read as -5.
    if (first == end || *first == '+' || *first == '-') return std::nullopt;
  }
  double value = 0;
  const auto [stop, error] = std::from_chars(first, end, value, std::chars_format::general);
  // from_chars is content with a good beginning: of "1,5" it reads 1 and stops at the comma, so
  // the stop must be the end. It also reads "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> wholeNumber(const std::string& text) {
  if (startsBadly(text)) return std::nullopt;
  const char* first = text.data();
  const char* end = text.data() + text.size();
  if (*first == '+') ++first;
  // A lone "+" leaves nothing to read, and "-3" or "++8" fails on the digit.
  if (first == end || !std::isdigit(static_cast<unsigned char>(*first))) return std::nullopt;
  std::uint32_t value = 0;
  const auto [stop, error] = std::from_chars(first, end, value);
  // A number too large for 32 bits, such as "4294967296", comes back as an error and is not
  // wrapped to 0.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<currency_t> amount(const std::string& text) {
  if (startsBadly(text)) return std::nullopt;
  std::istringstream in(text);
  // A new stream starts with the program's global locale, so this must come before the extraction.
  in.imbue(std::locale::classic());
  currency_t value;
  if (!(in >> value)) return std::nullopt;
  // Whatever the extraction leaves behind, even one trailing space, makes the text unreadable.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

std::string maximumText(double maximum) {
  if (std::fabs(maximum) < kNoMaximum) return {};
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // The stream's default of six significant digits can drop part of the value, which is why
  // setResource keeps the number beside this text.
  out << maximum;
  return out.str();
}

std::string amountText(currency_t value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

ResourceForm::ResourceForm(std::unordered_set<std::string> takenNames) : takenNames_(std::move(takenNames)) {}

void ResourceForm::setResource(const Resource& resource) {
  // Filled by position, so the order must follow Loaded's members. The monetary rate supplies two
  // texts because a material's cost per unit is stored as its rate.
  Loaded loaded{maximumText(resource.getMaximum()),
                std::to_string(resource.getWholeUnitsPerBase()),
                amountText(resource.getMonetaryRate()),
                amountText(resource.getMonetaryCostPerUse()),
                amountText(resource.getMonetaryRate()),
                resource.getType(),
                resource.getMaximum(),
                resource.getMonetaryBase(),
                resource.getUnitsPerBase(),
                resource.getMonetaryRate(),
                resource.getMonetaryCostPerUse()};
  name = resource.getName();
  type = resource.getType();
  unitsLabel = resource.getUnitsLabel();
  maximum = loaded.maximumText;
  switch (resource.getMonetaryBase()) {
    case BaseUnit::Hours:
      billing = Billing::Hourly;
      break;
    case BaseUnit::Days:
      billing = Billing::Daily;
      break;
    // Leaves a labor or non-labor form invalid until the planner picks hours or days.
    default:
      billing = Billing::Neither;
      break;
  }
  hoursPerDay = loaded.hoursText;
  rate = loaded.rateText;
  costPerUse = loaded.costPerUseText;
  costPerUnit = loaded.costPerUnitText;
  // Moved last, since the fields above are copied from its texts.
  loaded_ = std::move(loaded);
}

std::string ResourceForm::readName() const { return trimmed(name); }
std::string ResourceForm::readUnitsLabel() const { return trimmed(unitsLabel); }

std::optional<double> ResourceForm::readMaximum() const {
  if (loaded_ && maximum == loaded_->maximumText) return loaded_->maximum;
  return realNumber(maximum);
}

std::optional<double> ResourceForm::readHoursPerDay() const {
  // The loaded value skips the range check below: a stored 7.5 shows as "7" and comes back as 7.5.
  if (loaded_ && hoursPerDay == loaded_->hoursText) return loaded_->unitsPerBase;
  const std::optional<std::uint32_t> hours = wholeNumber(hoursPerDay);
  if (!hours || *hours < 1 || *hours > kMostHoursPerDay) return std::nullopt;
  return static_cast<double>(*hours);
}

std::optional<currency_t> ResourceForm::readRate() const {
  if (loaded_ && rate == loaded_->rateText) return loaded_->rate;
  return amount(rate);
}

std::optional<currency_t> ResourceForm::readCostPerUse() const {
  if (loaded_ && costPerUse == loaded_->costPerUseText) return loaded_->costPerUse;
  return amount(costPerUse);
}

std::optional<currency_t> ResourceForm::readCostPerUnit() const {
  // Compares with its own text but answers the rate, the one stored value behind both fields.
  if (loaded_ && costPerUnit == loaded_->costPerUnitText) return loaded_->rate;
  return amount(costPerUnit);
}

// takenNames_ must leave out the edited resource's own name, or its unchanged form would count as
// a duplicate.
bool ResourceForm::isNameUnique() const { return takenNames_.count(readName()) == 0; }

// Checks only the fields that count for the type and billing: a daily resource is valid whatever
// its hours text says. The maximum takes no part, because build puts 0 for one that does not read.
bool ResourceForm::isValid() const {
  if (readName().empty() || readUnitsLabel().empty() || !isNameUnique()) return false;
  if (type == Resource::Material) return readCostPerUnit().has_value();
  const bool billingReads = billing == Billing::Daily || (billing == Billing::Hourly && readHoursPerDay().has_value());
  return billingReads && readRate().has_value() && readCostPerUse().has_value();
}

double ResourceForm::fallbackUnitsPerBase() const { return loaded_ ? loaded_->unitsPerBase : kNewUnitsPerBase; }

std::shared_ptr<Resource> ResourceForm::build() const {
  if (!isValid()) return nullptr;
  const double max = readMaximum().value_or(0);
  if (type == Resource::Material) {
    // A material is paid per unit: its billing fields take no part, and a
    // material loaded as such keeps what it had there.
    const bool wasMaterial = loaded_ && loaded_->type == Resource::Material;
    // A new material, or a labor resource turned into one, gets daily billing, 8 units per base
    // and a default cost per use. The cost per unit goes in as the rate.
    return std::make_shared<Resource>(readName(), Resource::Material, readUnitsLabel(),
                                      wasMaterial ? loaded_->monetaryBase : BaseUnit::Days, max,
                                      wasMaterial ? loaded_->unitsPerBase : kNewUnitsPerBase, *readCostPerUnit(),
                                      wasMaterial ? loaded_->costPerUse : currency_t{});
  }
  // Neither cannot arrive here, since isValid refuses it for types other than material.
  const BaseUnit base = billing == Billing::Daily ? BaseUnit::Days : BaseUnit::Hours;
  // Matters for daily billing, where isValid did not look at the hours: with "30" typed over a
  // loaded 7.5, the resource keeps 7.5.
  const double unitsPerBase = readHoursPerDay().value_or(fallbackUnitsPerBase());
  return std::make_shared<Resource>(readName(), type, readUnitsLabel(), base, max, unitsPerBase, *readRate(),
                                    *readCostPerUse());
}

}  // namespace editing
