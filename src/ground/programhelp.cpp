/*
 * Holds one process-wide pointer, null until set, and never deletes its target.
 */
#include "ground/programhelp.h"

namespace orvanto {

namespace {

wxHelpControllerBase* named = nullptr;

}  // namespace

wxHelpControllerBase* programHelp() { return named; }
void setProgramHelp(wxHelpControllerBase* help) { named = help; }

}  // namespace orvanto
