#pragma once

#include <pugixml.hpp>

#include <string>

namespace MRV {
class MC_GUI_OBJECT;
struct MS_DELEGATE;
}  // namespace MRV

// One reader per control kind of a GUI layout. Each tests its required
// attributes in a fixed order and returns null at the first missing one,
// without building anything; otherwise it constructs the control, applies its
// own attributes and the common properties in the kind's order and hands the
// control to the caller. Only LABEL, ANIMATION_BAR and SLIDER12 take their
// resources from the repository at once (one counted reference); the other
// kinds acquire theirs when their window loads its resources.
namespace MRV_GF {

MRV::MC_GUI_OBJECT* fReadGuiLabel(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiWLabel(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiImage(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiButton5(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiButton2(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiPanel(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiPanel9(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiCheckbox(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiCheckboxIos(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiLinebox(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiListbox(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiProgressBar(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiAnimationBar(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiSlider12(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiSlider13(const pugi::xml_node& element);
MRV::MC_GUI_OBJECT* fReadGuiSimpleSlider(const pugi::xml_node& element);

// A control whose numbers the layout cannot be trusted with is left out:
// named on stderr with the reason, its siblings still load. Null.
MRV::MC_GUI_OBJECT* fRefuseGuiControl(const pugi::xml_node& element, const std::string& why);
// Controls turn places into whole pixels: empty when the point lies within
// the screen (each coordinate no further from 0 than the screen's side; NaN
// does not), else the reason, naming the setting.
std::string fGuiPointProblem(const char* name, float x, float y);

// A number of the control's attribute `name` within low..high; else refused,
// named on stderr with the control's kind and ID, and the fallback used.
int fGuiInt(const pugi::xml_node& element, const char* name, int low, int high, int fallback);
float fGuiFloat(const pugi::xml_node& element, const char* name, float low, float high, float fallback);
// How a refusal names the number: the control's kind, its ID and the setting.
std::string fGuiField(const pugi::xml_node& element, const char* name);

// A delegate without function, named by the script element's text, with the
// control as its object: layouts only record which script a control names.
MRV::MS_DELEGATE* fNewScriptDelegate(const pugi::xml_node& script, void* control);

}  // namespace MRV_GF
