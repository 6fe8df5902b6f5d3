#pragma once

// A stand-in clue panel that writes every call of the field into a log shared
// with its twin, prefixed with its own name ("rows load numbersLeft -2 30 8 4").

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/play/cCluePanel.h"

namespace play_test {

class RecordingCluePanel : public game::cCluePanel {
 public:
  RecordingCluePanel(std::string panelName, std::vector<std::string>* sharedLog, bool loadAnswer = true)
      : name(std::move(panelName)), log(sharedLog), answer(loadAnswer) {}

  bool fLoad(const pugi::xml_node& element, int shiftBlock, int cellSize, int count, int block) override {
    fNote("load " + std::string(element.name()) + " " + std::to_string(shiftBlock) + " " +
          std::to_string(cellSize) + " " + std::to_string(count) + " " + std::to_string(block));
    return answer;
  }
  void fSetAnchor(int x, int y) override { fNote("anchor " + std::to_string(x) + " " + std::to_string(y)); }
  void fSetItems(LINES* lists) override {
    items = lists;
    fNote("items " + std::to_string(lists ? lists->size() : 0));
  }
  void fLoadResources() override { fNote("resources"); }
  void fUnloadResources() override { fNote("release"); }
  void fUpdate() override { fNote("update"); }
  void fDrawNumbers() override { fNote("numbers"); }
  void fDrawAnimations() override { fNote("animations"); }

  LINES* items = nullptr;

 private:
  void fNote(const std::string& text) { log->push_back(name + " " + text); }

  std::string name;
  std::vector<std::string>* log;
  bool answer;
};

}  // namespace play_test
