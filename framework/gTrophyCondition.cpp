#include "framework/gTrophyCondition.h"

#include <climits>

namespace MRV_GF {

int fTrophyValueTypeFromName(const std::string& text) {
  if (text == "int") return TV_INT;
  if (text == "float") return TV_FLOAT;
  if (text == "uint") return TV_UINT;
  return TV_BOOL;
}

int fTrophyOperatorFromName(const std::string& text) {
  if (text == "<") return TO_LESS;
  if (text == "<=") return TO_LESS_EQUAL;
  if (text == "==") return TO_EQUAL;
  if (text == ">") return TO_GREATER;
  if (text == "!=") return TO_NOT_EQUAL;
  return TO_GREATER_EQUAL;
}

namespace {

gTrophyValue fReadValue(pugi::xml_attribute attribute, int valueType) {
  switch (valueType) {
    case TV_INT:
      return gTrophyValue::fFromInt(attribute.as_int());
    case TV_UINT:
      return gTrophyValue::fFromUInt(attribute.as_uint());
    case TV_FLOAT:
      return gTrophyValue::fFromFloat(attribute.as_float());
    default:
      return gTrophyValue::fFromBool(attribute.as_bool());
  }
}

float fYes(bool met) { return met ? 1.0f : 0.0f; }

// The four yes-or-no operators compare; "==" and ">=" take the type's ratio.
template <class T, class RATIO>
float fApply(int op, T e, T c, RATIO ratio) {
  switch (op) {
    case TO_GREATER:
      return fYes(e > c);
    case TO_LESS:
      return fYes(e < c);
    case TO_NOT_EQUAL:
      return fYes(!(e == c));  // a float that is not a number counts as different
    case TO_LESS_EQUAL:
      return fYes(e <= c);
    case TO_EQUAL:
    case TO_GREATER_EQUAL:
      return ratio(e, c);
    default:
      return 0.0f;
  }
}

// Threshold 0 and INT_MIN / -1 have no int quotient: never met.
float fIntRatio(int32_t e, int32_t c) {
  if (c == 0 || (e == INT_MIN && c == -1)) return 0.0f;
  return static_cast<float>(e / c);
}

float fUIntRatio(uint32_t e, uint32_t c) { return c == 0 ? 0.0f : static_cast<float>(e / c); }

// A threshold of 0 would give an infinite or undefined ratio: never met.
float fFloatRatio(float e, float c) { return c == 0.0f ? 0.0f : e / c; }

// On bools (and unknown types) "==" and ">=" ask for the same byte.
float fByteRatio(unsigned char e, unsigned char c) { return fYes(e == c); }

}  // namespace

bool gTrophyCondition::fRead(pugi::xml_node element) {
  const pugi::xml_attribute type = element.attribute("value_type");
  const pugi::xml_attribute threshold = element.attribute("value");
  const pugi::xml_attribute operation = element.attribute("operator");
  if (!type || !threshold || !operation) return false;
  name = element.attribute("name").as_string();
  value_type = fTrophyValueTypeFromName(type.as_string());
  value = fReadValue(threshold, value_type);
  op = fTrophyOperatorFromName(operation.as_string());
  return true;
}

float gTrophyCondition::fEvaluate(const gTrophyEvent& event) const {
  if (event.name != name) return 0.0f;
  const gTrophyValue& e = event.value;
  switch (value_type) {
    case TV_INT:
      return fApply(op, e.fAsInt(), value.fAsInt(), fIntRatio);
    case TV_UINT:
      return fApply(op, e.fAsUInt(), value.fAsUInt(), fUIntRatio);
    case TV_FLOAT:
      return fApply(op, e.fAsFloat(), value.fAsFloat(), fFloatRatio);
    default:
      return fApply(op, e.fAsByte(), value.fAsByte(), fByteRatio);
  }
}

}  // namespace MRV_GF
