#include "framework/fLocalizeGuiTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/gui/MC_GUI_PANEL.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/resources/MC_STRING_TABLE.h"

namespace {

// A text table of two keys; a third key, "title", names a key itself, so a
// second translation would show.
struct Texts {
  Texts() {
    pugi::xml_document document;
    document.load_string(
        "<Workbook><Worksheet><Table>"
        "<Row><Cell><Data>label_title</Data></Cell><Cell><Data>title</Data></Cell></Row>"
        "<Row><Cell><Data>btn_ok</Data></Cell><Cell><Data>OK</Data></Cell></Row>"
        "<Row><Cell><Data>title</Data></Cell><Cell><Data>translated twice</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>");
    table.fLoad(document);
  }
  MRV::MC_STRING_TABLE table;
};

MRV::MC_GUI_WLABEL* fLabel(int id, const wchar_t* key) {
  auto* label = new MRV::MC_GUI_WLABEL(id);
  label->fSetText(key);
  return label;
}

}  // namespace

TEST(LocalizeGuiTree, EveryWideLabelAtEveryDepthTakesItsKeysTextOnce) {
  const Texts texts;
  MRV::MC_GUI_PANEL root(0);
  MRV::MC_GUI_WLABEL* top = fLabel(1, L"label_title");
  root.fAddChild(top);
  auto* panel = new MRV::MC_GUI_PANEL(2);
  root.fAddChild(panel);
  MRV::MC_GUI_WLABEL* deep = fLabel(3, L"btn_ok");
  panel->fAddChild(deep);
  MRV::MC_GUI_WLABEL* unknown = fLabel(4, L"no_such_key");
  panel->fAddChild(unknown);

  MRV_GF::fLocalizeGuiTree(&root, texts.table);
  EXPECT_EQ(top->fGetText(), L"title");
  EXPECT_EQ(deep->fGetText(), L"OK");
  // The table's word for a key it does not hold.
  EXPECT_EQ(unknown->fGetText(), L"etwas");

  MRV_GF::fLocalizeGuiTree(nullptr, texts.table);
  EXPECT_EQ(top->fGetText(), L"title");
}
