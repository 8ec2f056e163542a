/*
 * Declares writers that put activity codes and user-defined fields under a parent XML element, and
 * readers that fill a caller's containers by reference. The code reader takes two field libraries
 * as const input, so the libraries for codes and code values have to be filled before it runs if
 * their fields are to be known.
 */
#pragma once
// The activity code library of a storepoint and the three user-defined field
// libraries (activities, codes, code values). The code readers take the
// file's version as (minor, major), in that order.

#include "activitycode.h"
#include "storepoint.h"
#include "userdefinedfield.h"

#include <tinyxml2.h>

#include <vector>

namespace prj_convert {

// The three writers share one signature, as do their three readers, so passing the wrong library
// to one of them still compiles.
void serializeUserDefinedFields(tinyxml2::XMLElement* parent, const schedule::UserDefinedFieldLibrary& library);
void serializeCodeUserDefinedFields(tinyxml2::XMLElement* parent, const schedule::UserDefinedFieldLibrary& library);
void serializeCodeValueUserDefinedFields(tinyxml2::XMLElement* parent,
                                         const schedule::UserDefinedFieldLibrary& library);
// Always true.
bool deserializeUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                  schedule::UserDefinedFieldLibrary& library);
bool deserializeCodeUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                      schedule::UserDefinedFieldLibrary& library);
bool deserializeCodeValueUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                           schedule::UserDefinedFieldLibrary& library);

void serializeActivityCodes(tinyxml2::XMLElement* parent, const std::vector<schedule::ActivityCode>& codes);
// Both field libraries have the same type and both version numbers are int, so swapped arguments
// compile silently; keep codes before code values, and minor before major.
bool deserializeActivityCodes(const tinyxml2::XMLElement* parent, std::vector<schedule::ActivityCode>& codes,
                              const schedule::UserDefinedFieldLibrary& codeFields,
                              const schedule::UserDefinedFieldLibrary& codeValueFields, int minorVersion,
                              int majorVersion);
bool deserializeStorepointActivityCodes(const tinyxml2::XMLElement* storepointElement, schedule::Storepoint& storepoint,
                                        int minorVersion, int majorVersion);

}  // namespace prj_convert
