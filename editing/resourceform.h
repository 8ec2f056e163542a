#pragma once
// The resource dialog's form without its window: the fields' texts, what
// they read as, whether they describe a complete resource whose name is
// free, and the resource they build.
//
//   ResourceForm form(names other resources have);
//   form.setResource(*shown);          // edit; an added resource starts from the defaults
//   form.name = "Crane 2";
//   if (form.isValid()) library.edit(shown, form.build());
//
// A field whose text is the one setResource showed yields the loaded value
// exactly, not the value its rounded text reads as: confirming an unchanged
// form builds a resource with the loaded values (a maximum of 1234567.89
// shows as "1.23457e+06", 7.5 hours per day as "7"). Only typed text is
// read, and numbers read in the C locale whatever the program's: "1,5" is no
// number.

#include "currency.h"
#include "resources.h"
#include "timebase.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

namespace editing {

class ResourceForm {
 public:
  // The billing radios by index; the third is no choice at all, for a
  // resource billed by neither hours nor days.
  enum class Billing : int { Hourly = 0, Daily = 1, Neither = 2 };

  // `takenNames`: the names of the other resources, which this one may not
  // take (compared exactly, after trimming the typed name).
  explicit ResourceForm(std::unordered_set<std::string> takenNames);

  // Shows the resource's values and remembers them for the unchanged fields.
  void setResource(const schedule::Resource& resource);

  // The fields, as the dialog shows them.
  std::string name;
  schedule::Resource::Type type = schedule::Resource::Labor;
  std::string unitsLabel = "units";
  std::string maximum;
  Billing billing = Billing::Hourly;
  std::string hoursPerDay = "8";
  std::string rate = "0.00";
  std::string costPerUse = "0.00";
  std::string costPerUnit = "0.00";

  // The name and units label without the white space around them.
  std::string readName() const;
  std::string readUnitsLabel() const;
  // A finite number making up the whole text.
  std::optional<double> readMaximum() const;
  // Typed: a whole number from 1 to 24, an optional '+' and digits only.
  std::optional<double> readHoursPerDay() const;
  // A currency amount making up the whole text: a sign, units and a fraction.
  std::optional<schedule::currency_t> readRate() const;
  std::optional<schedule::currency_t> readCostPerUse() const;
  std::optional<schedule::currency_t> readCostPerUnit() const;

  bool isNameUnique() const;
  bool isValid() const;
  // Whether the hours field takes part: only for billing by the hour.
  bool hoursApply() const { return billing == Billing::Hourly; }
  // Whether the form shows the material's cost per unit in place of the
  // billing fields.
  bool showsCostPerUnit() const { return type == schedule::Resource::Material; }

  // A new resource of its own uuid with the form's values; null when the
  // form is not valid.
  std::shared_ptr<schedule::Resource> build() const;

 private:
  struct Loaded {
    std::string maximumText;
    std::string hoursText;
    std::string rateText;
    std::string costPerUseText;
    std::string costPerUnitText;
    schedule::Resource::Type type;
    double maximum;
    schedule::BaseUnit monetaryBase;
    double unitsPerBase;
    schedule::currency_t rate;
    schedule::currency_t costPerUse;
  };

  // The units per base to build with when the hours field does not take
  // part or does not read: the loaded value, 8 for a new resource.
  double fallbackUnitsPerBase() const;

  std::unordered_set<std::string> takenNames_;
  std::optional<Loaded> loaded_;
};

}  // namespace editing
