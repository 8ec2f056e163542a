#pragma once
// The project's cost-to-date and resource statusing methods (the values of
// schedule::CostToDateMethod) as the choices of the calculations dialog's
// radio boxes, and back: 0 at completion percent complete, 1 original percent
// complete, 2 physical percent complete. A value outside them shows, and is
// read back, as the first: a damaged file cannot leave a method the program
// does not know.
//
//   box->SetSelection(calculationChoiceOf(answer.costToDateMethod));
//   answer.costToDateMethod = calculationMethodOfChoice(box->GetSelection());

#include <cstdint>

namespace editing {

int calculationChoiceOf(std::int32_t method);
std::int32_t calculationMethodOfChoice(int choice);

}  // namespace editing
