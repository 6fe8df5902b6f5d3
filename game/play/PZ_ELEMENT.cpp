#include "game/play/PZ_ELEMENT.h"

#include <algorithm>

#include "engine/core/MR_RESULTS.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/render/MC_RENDERER.h"
#include "game/play/PZ_BOARD_SETTINGS.h"
#include "game/play/cProcessDelegate.h"

namespace game {

using MRV_GF::G_ANIMATION;

namespace {

MRV::MC_TEXTURE* fDefaultTexture() {
  return MRV::mcRENDERER ? MRV::mcRENDERER->fGetDefaultTexture() : nullptr;
}

// The mistake sign's side as a share of the cell's smaller side: large enough
// to read, small enough to leave the cell's fill or cross in view.
constexpr float kMistakeShare = 0.6f;

// The copies take their source's hot spot and are drawn at the cell's size,
// whatever size their frames were drawn for; their placement comes from the
// cell.
void fTakeLook(G_ANIMATION& picture, const G_ANIMATION& source, const MRV::MS_VECTOR2& size) {
  picture = source;
  picture.fSetSize(size.x, size.y);
  picture.fSetHotSpot(source.fGetHotSpot(), 0.0f, 0.0f);
}

}  // namespace

PZ_ELEMENT::PZ_ELEMENT(int cellSolution, int cellRow, int cellColumn)
    : PZ_CELL(cellSolution, cellRow, cellColumn), lockedQuad(fDefaultTexture(), nullptr) {
  // Without a renderer there is no default texture and the quad makes no
  // transform of its own; it still needs one to follow the cell.
  if (!lockedQuad.fGetTransform()) lockedQuad.fSetTransform(nullptr);
  fAttachPictures();
}

void PZ_ELEMENT::fAttachPictures() {
  yesAnimation.fGetTransform()->parent = &transform;
  noAnimation.fGetTransform()->parent = &transform;
  lockedQuad.fGetTransform()->parent = &transform;
}

void PZ_ELEMENT::fSetSize(float x, float y) {
  size.fSet(x, y);
  fUpdateHitRect();
}

void PZ_ELEMENT::fSetPosition(float x, float y) {
  transform.fSetPosition(x, y, 0.0f);
  fUpdateHitRect();
}

void PZ_ELEMENT::fUpdateHitRect() {
  hitLeft = PZ_BOARD_SETTINGS::fToPixel(transform.position.x - size.x / 2.0f);
  hitTop = PZ_BOARD_SETTINGS::fToPixel(transform.position.y - size.y / 2.0f);
}

int PZ_ELEMENT::fHitTest(int button) const {
  if ((button != 1 && button != 2) || fIsBlocked() || !MRV::gMousePosition) return 0;
  const float x = static_cast<float>(MRV::gMousePosition->x);
  const float y = static_cast<float>(MRV::gMousePosition->y);
  const float left = static_cast<float>(hitLeft);
  const float top = static_cast<float>(hitTop);
  const bool inside = left <= x && x <= left + size.x && top <= y && y <= top + size.y;
  return inside ? MRV::RC_HANDLED : 0;
}

int PZ_ELEMENT::fOpenAsFilled(float delay) { return fOpen(delay, true); }

int PZ_ELEMENT::fOpenAsEmpty(float delay) { return fOpen(delay, false); }

int PZ_ELEMENT::fOpen(float delay, bool fill) {
  const int result = fReveal(fill);
  if (result != 0) fShowAfter(delay);
  return result;
}

// The state changed at once, so every rule reading the cell sees it resolved;
// only the pictures wait for the delay.
void PZ_ELEMENT::fShowAfter(float delay) {
  revealDelay = delay;
  fPlacePictures(PARKED, PARKED);
  if (delay == 0.0f) fShowState(fGetSolution());
}

void PZ_ELEMENT::fPlacePictures(float x, float y) {
  yesAnimation.fGetTransform()->fSetPosition(x, y, 0.0f);
  noAnimation.fGetTransform()->fSetPosition(x, y, 0.0f);
}

void PZ_ELEMENT::fShowState(int state) {
  fSetShown(state);
  fPlacePictures(0.0f, 0.0f);
  if (marked) mistakeSign.fStart(0.0f);
  const int solution = fGetSolution();
  G_ANIMATION* picture = solution == FILLED ? &yesAnimation : solution == EMPTY ? &noAnimation : nullptr;
  if (!picture) return;
  picture->fStart(0.0f);
  picture->fGetTransform()->parent = &transform;
}

void PZ_ELEMENT::fUpdate(cProcessDelegate* listener) {
  if (revealDelay > 0.0f) {
    revealDelay -= MRV::gFrameStep.load();
    if (revealDelay > 0.0f) return;
    revealDelay = 0.0f;
    fShowState(fGetSolution());
    if (listener) listener->fPlaySound(revealSound.c_str());
    return;
  }
  endEffect.fUpdate();
  yesAnimation.fUpdate();
  noAnimation.fUpdate();
  if (marked) mistakeSign.fUpdate();
}

// A reveal still waiting for its delay starts the sign when it shows.
void PZ_ELEMENT::fMarkMistake(const G_ANIMATION& sign) {
  marked = true;
  mistakeSign = sign;
  mistakeSign.fSetLoop(false);
  fPlaceMistakeSign();
  if (revealDelay <= 0.0f) mistakeSign.fStart(0.0f);
}

void PZ_ELEMENT::fPlaceMistakeSign() {
  const float side = std::min(size.x, size.y) * kMistakeShare;
  mistakeSign.fSetSize(side, side);
  mistakeSign.fSetHotSpot(MRV::HS_MID, 0.0f, 0.0f);
  mistakeSign.fGetTransform()->parent = &transform;
  mistakeSign.fGetTransform()->fSetPosition((size.x - side) / 2.0f, (side - size.y) / 2.0f, 0.0f);
}

void PZ_ELEMENT::fSetEffects(const G_ANIMATION& endAnimation) {
  endEffect = endAnimation;
  endEffect.fGetTransform()->parent = &transform;
}

void PZ_ELEMENT::fLoadResources(const PZ_BOARD_SETTINGS& settings) {
  const MRV::MS_VECTOR3 yesAt = yesAnimation.fGetTransform()->position;
  const MRV::MS_VECTOR3 noAt = noAnimation.fGetTransform()->position;
  fTakeLook(yesAnimation, settings.openYes, size);
  fTakeLook(noAnimation, settings.openNo, size);
  fAttachPictures();
  // A reveal still waiting for its delay keeps its pictures parked.
  yesAnimation.fGetTransform()->position = yesAt;
  noAnimation.fGetTransform()->position = noAt;
  lockedQuad.fSetTexture(settings.lockedSprite.fGetTexture());
  lockedQuad.fSetSize(static_cast<float>(PZ_BOARD_SETTINGS::fToPixel(size.x)),
                      static_cast<float>(PZ_BOARD_SETTINGS::fToPixel(size.y)));
  lockedQuad.fSetHotSpot(settings.lockedSprite.fGetHotSpot(), 0.0f, 0.0f);
  endEffect.fLoad();
  endEffect.fSetSize(size.x, size.y);
  if (marked) {
    // Loading sizes an animation to its sheet's cell: the sign is fitted again.
    mistakeSign.fLoad();
    fPlaceMistakeSign();
  }
}

void PZ_ELEMENT::fUnloadResources() {
  yesAnimation.fUnload();
  noAnimation.fUnload();
  lockedQuad.fSetTexture(fDefaultTexture());
  endEffect.fUnload();
  mistakeSign.fUnload();
}

void PZ_ELEMENT::fStartEndEffect() { endEffect.fStart(0.0f); }

void PZ_ELEMENT::fDrawYes() {
  if (fGetShown() == FILLED) yesAnimation.fDraw();
}

void PZ_ELEMENT::fDrawNo() {
  if (fGetShown() == EMPTY) noAnimation.fDraw();
}

void PZ_ELEMENT::fDrawLocked() {
  if (fGetShown() == GIVEN || fIsBlocked()) lockedQuad.fDrawWorld();
}

void PZ_ELEMENT::fDrawEndEffect() {
  if (fGetShown() == FILLED && endEffect.fIsPlaying()) endEffect.fDraw();
}

void PZ_ELEMENT::fDrawMistake() {
  if (marked && revealDelay <= 0.0f) mistakeSign.fDraw();
}

}  // namespace game
