#pragma once

#include <string>

#include <pugixml.hpp>

#include "framework/gTrophyEvent.h"
#include "framework/gTrophyValue.h"

namespace MRV_GF {

// Value types of a condition.
enum { TV_BOOL = 0, TV_FLOAT = 1, TV_INT = 2, TV_UINT = 3 };
// Operators of a condition.
enum { TO_GREATER = 0, TO_LESS = 1, TO_EQUAL = 2, TO_NOT_EQUAL = 3, TO_GREATER_EQUAL = 4, TO_LESS_EQUAL = 5 };

// "int" 2, "float" 1, "bool" 0, "uint" 3, compared exactly; any other text 0.
int fTrophyValueTypeFromName(const std::string& text);
// ">" 0, "<" 1, "==" 2, "!=" 3, ">=" 4, "<=" 5, compared exactly; any other text 4.
int fTrophyOperatorFromName(const std::string& text);

// The test that decides a trophy: one reported value compared with a threshold.
// A plain record held by value in its gTrophy.
struct gTrophyCondition {
  std::string name;
  int value_type = TV_BOOL;
  gTrophyValue value;
  int op = TO_GREATER_EQUAL;

  // Reads a condition element; false when "value_type", "value" or "operator" is
  // missing (the condition is then left out).
  bool fRead(pugi::xml_node element);
  // 1 when the reported value meets the threshold, else 0. "==" and ">=" are met
  // once the value has reached the threshold (value >= threshold; on bools the
  // same byte); the other operators compare as written. An event of another
  // name gives 0.
  float fEvaluate(const gTrophyEvent& event) const;
};

}  // namespace MRV_GF
