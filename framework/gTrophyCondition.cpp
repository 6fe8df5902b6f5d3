#include "framework/gTrophyCondition.h"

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

// "==" and ">=" both ask that the value has reached the threshold: the values
// are compared, never divided, so a threshold of 0 or below works like any
// other. A float that is not a number reaches nothing.
template <class T>
float fApply(int op, T e, T c) {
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
      return fYes(e >= c);
    default:
      return 0.0f;
  }
}

// On bools (and unknown types) "==" and ">=" ask for the same byte.
float fApplyBytes(int op, unsigned char e, unsigned char c) {
  if (op == TO_EQUAL || op == TO_GREATER_EQUAL) return fYes(e == c);
  return fApply(op, e, c);
}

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
      return fApply(op, e.fAsInt(), value.fAsInt());
    case TV_UINT:
      return fApply(op, e.fAsUInt(), value.fAsUInt());
    case TV_FLOAT:
      return fApply(op, e.fAsFloat(), value.fAsFloat());
    default:
      return fApplyBytes(op, e.fAsByte(), value.fAsByte());
  }
}

}  // namespace MRV_GF
