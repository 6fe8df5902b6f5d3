#include "game/play/PZ_GAMEPLAY.h"

#include <pugixml.hpp>

#include "engine/platform/MC_TIMER.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/PZ_ELEMENT.h"

namespace game {

namespace {

// Colour of the hint picture while no hint flies: white, fully transparent.
constexpr uint32_t HINT_HIDDEN = 0x00FFFFFF;

// A resource's document for the length of one read; released on scope exit.
class REPOSITORY_XML {
 public:
  explicit REPOSITORY_XML(const char* name)
      : document(MRV::mcREPOSITORY != nullptr ? MRV::mcREPOSITORY->fGetXml(name) : nullptr) {}
  ~REPOSITORY_XML() {
    if (document != nullptr) MRV::mcREPOSITORY->fReleaseXml(document);
  }
  REPOSITORY_XML(const REPOSITORY_XML&) = delete;
  REPOSITORY_XML& operator=(const REPOSITORY_XML&) = delete;

  pugi::xml_node fRoot() const { return document != nullptr ? document->document_element() : pugi::xml_node(); }

 private:
  pugi::xml_document* document;
};

}  // namespace

PZ_GAMEPLAY::PZ_GAMEPLAY() : field(this) {
  fLoadSettings();
  fLoadEffects();
  onWinSweepDone = MRV::fNewDelegate(&PZ_GAMEPLAY::fOnWinSweepDone, nullptr, this);
  onRestoreMusic = MRV::fNewDelegate(&PZ_GAMEPLAY::fRestoreMusicVolume, nullptr, this);
}

PZ_GAMEPLAY::~PZ_GAMEPLAY() {
  effects.fDeleteAll();
  objects.fDeleteAll();
  delete onRestoreMusic;
  delete onWinSweepDone;
}

bool PZ_GAMEPLAY::fLoadSettings() {
  const REPOSITORY_XML document(SETTINGS_FILE);
  const pugi::xml_node root = document.fRoot();
  const pugi::xml_attribute one = root.attribute("sunime_one");
  const pugi::xml_attribute bonus = root.attribute("sunime_bonus");
  const pugi::xml_attribute hints = root.attribute("max_hints");
  // All three or none: a half-written file keeps every default.
  if (!one || !bonus || !hints) return false;
  currencyPerCell = MRV_GF::fXmlInt(one);
  bonusAmount = MRV_GF::fXmlInt(bonus);
  maxHints = MRV_GF::fXmlUnsigned(hints);
  return true;
}

bool PZ_GAMEPLAY::fLoadEffects() {
  const REPOSITORY_XML document(EFFECTS_FILE);
  const pugi::xml_node root = document.fRoot();
  if (!root) {
    hintSprite.fSetColor(HINT_HIDDEN);
    return false;
  }
  const pugi::xml_node openCell = root.child("effect_open_cell");
  field.fSetRevealStep(MRV_GF::fXmlFloat(openCell.attribute("anim_delay")));
  if (const pugi::xml_node yes = openCell.child("yes")) board.openYes.fReadXml(yes);
  if (const pugi::xml_node no = openCell.child("no")) board.openNo.fReadXml(no);
  if (const pugi::xml_node locked = openCell.child("locked")) board.lockedSprite.fReadXml(locked);

  if (const pugi::xml_node hint = root.child("hint_fly")) {
    deflection1 = MRV_GF::fXmlInt(hint.attribute("deflection1"));
    deflection2 = MRV_GF::fXmlInt(hint.attribute("deflection2"));
    hintSpeed = MRV_GF::fXmlFloat(hint.attribute("speed"));
    if (const pugi::xml_node fly = hint.child("sprite_fly")) hintSprite.fReadXml(fly);
    if (const pugi::xml_node finish = hint.child("particles_finish")) hintFinishParticles.fReadXml(finish);
    if (const pugi::xml_node follow = hint.child("particles_follow")) hintTrailParticles.fReadXml(follow);
  }
  hintSprite.fSetColor(HINT_HIDDEN);

  if (const pugi::xml_node end = root.child("end_level_effect")) {
    if (const pugi::xml_node anim = end.child("sprite_anim")) endLevelAnimation.fReadXml(anim);
    endLevelSpeed = MRV_GF::fXmlFloat(end.attribute("speed"), endLevelSpeed);
  }
  return true;
}

bool PZ_GAMEPLAY::fLoadLevel(const std::string& name) {
  if (!levelName.empty()) fUnloadLevel();
  inputLocked = false;
  finished = false;
  return fLoadBoard(name);
}

bool PZ_GAMEPLAY::fLoadBoard(const std::string& name) {
  const REPOSITORY_XML document(name.c_str());
  const pugi::xml_node root = document.fRoot();
  if (!root) return false;
  levelName = name;
  if (!board.fLoad(root.child("settings")) || !field.fLoad(root.child("gElements"), &board)) {
    field.fClear();
    levelName.clear();
    return false;
  }
  mLoaded = true;
  mPaused = false;
  field.fSetCellEffects(endLevelAnimation);
  return true;
}

bool PZ_GAMEPLAY::fUnloadLevel() {
  if (!mLoaded) return false;
  mLoaded = false;
  levelName.clear();
  result = PZ_LEVEL_RESULT{};
  field.fClear();
  player = nullptr;
  packProgress = nullptr;
  levelProgress = nullptr;
  highlightFont = nullptr;
  return true;
}

int PZ_GAMEPLAY::fUpdate() {
  objects.fUpdate();
  if (!mLoaded || mPaused) return -1;
  result.time += MRV::gFrameStep.load();
  field.fUpdate();
  fUpdateEffects();
  return 0;
}

void PZ_GAMEPLAY::fUpdateEffects() {
  effects.fUpdate();
  hintFinishParticles.fUpdate();
  hintTrailParticles.fUpdate();
  hintSprite.fUpdate();
}

int PZ_GAMEPLAY::fDraw() {
  if (!mLoaded) return 0;
  background.fDraw();
  field.fDraw();
  return 0;
}

int PZ_GAMEPLAY::fButtonUp(int) { return 0; }
int PZ_GAMEPLAY::fButtonDown(int) { return 0; }
int PZ_GAMEPLAY::fPointerMove() { return -1; }
void PZ_GAMEPLAY::fOnEvent(const std::string&, const std::string&) {}

void PZ_GAMEPLAY::fPause() { mPaused = true; }

void PZ_GAMEPLAY::fResume() {
  if (mLoaded) mPaused = false;
}

void PZ_GAMEPLAY::fRestartLevel() {
  const std::string name = levelName;
  fUnloadLevel();
  fHide();
  fLoadLevel(name);
  fShow();
}

void PZ_GAMEPLAY::fShow() {}
void PZ_GAMEPLAY::fHide() {}

bool PZ_GAMEPLAY::fCanRefillHints() const { return false; }
void PZ_GAMEPLAY::fAddControlListener(cControlDelegate*) {}
void PZ_GAMEPLAY::fSetAllowedMistakes(int n) { allowedMistakes = n; }
int PZ_GAMEPLAY::fRestoreMusicVolume(void*, void*) { return 1; }

void PZ_GAMEPLAY::fResetSelection() {}
void PZ_GAMEPLAY::fOnCellOpened(PZ_ELEMENT*) {}
void PZ_GAMEPLAY::fUseHint() {}
void PZ_GAMEPLAY::fOnHintArrived(void*, PZ_ELEMENT*) {}
void PZ_GAMEPLAY::fDrawSelection() {}
void PZ_GAMEPLAY::fDrawEffects() {}

void PZ_GAMEPLAY::fOnMistake(PZ_ELEMENT*) {}
void PZ_GAMEPLAY::fCheckSolved() {}
void PZ_GAMEPLAY::fPlaySound(const char*) {}
void PZ_GAMEPLAY::fFinish(bool) {}
void PZ_GAMEPLAY::fOnLevelWon() {}
void PZ_GAMEPLAY::fOnLevelLost() {}
int PZ_GAMEPLAY::fOnWinSweepDone(void*, void*) { return 1; }
bool PZ_GAMEPLAY::fOfferSecondChance() { return false; }
void PZ_GAMEPLAY::fOnSecondChanceAnswer(int) {}
void PZ_GAMEPLAY::fOnRestartFinishAnswer(bool) {}
void PZ_GAMEPLAY::fOnRestartNoHealthAnswer(bool) {}
void PZ_GAMEPLAY::fLeaveLostLevel(bool) {}
void PZ_GAMEPLAY::fOnFadeToLevels(void*) {}

}  // namespace game
