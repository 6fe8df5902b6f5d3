#include "tools/contentcheck/BoardScreen.h"

#include "engine/objects/G_TEXT_HELPERS.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace contentkit {

namespace {

const std::string kLook = "data/share/main/GameProcess ";

// Parses a resource into `document`; the document element, or a null node.
pugi::xml_node fParse(pugi::xml_document& document, const std::string* bytes) {
  if (!bytes || !document.load_buffer(bytes->data(), bytes->size())) return {};
  return document.document_element();
}

// The first two numbers of a text ("x y" or a TRANSFORM's twelve numbers).
std::pair<float, float> fPair(const char* text) {
  float x = 0, y = 0;
  std::istringstream(text) >> x >> y;
  return {x, y};
}

// Pictures of GUI controls hold one cell per state side by side.
int fCells(const std::string& element) { return element == "BUTTON5" || element == "CHECKBOX" ? 5 : 1; }

int fHotSpot(const pugi::xml_node& sprite) {
  const pugi::xml_node hotSpot = sprite.child("HOT_SPOT");
  return hotSpot ? MRV_GF::fHotSpotFromName(hotSpot.child_value()) : 4;
}

}  // namespace

BoardScreen::BoardScreen(const ResourceTree& tree, const std::string& tutorialFile) : mTree(tree) {
  fReadButtons();
  fReadAmbient();
  fReadTutorial(tutorialFile);
  // The clue numbers, and the counts of a dragged stroke (the highlight's font and shift).
  mLook = fReadLook(levelkit::kNumbersLook, levelkit::fReadClueSpacing);
  mCountLook = fReadLook(levelkit::kAmbientLook, levelkit::fReadStrokeCountLook);
}

std::vector<levelkit::ScreenArea> BoardScreen::fControlsOf(int levelId) const {
  std::vector<levelkit::ScreenArea> controls = mControls;
  const auto taught = mTutorial.find(levelId);
  if (taught != mTutorial.end())
    controls.insert(controls.end(), taught->second.begin(), taught->second.end());
  return controls;
}

const std::string* BoardScreen::fBytes(const std::string& name) const { return mTree.fFind(name).bytes; }

std::optional<BoardScreen::Size> BoardScreen::fPicture(const std::string& name) const {
  const std::string* bytes = fBytes(name);
  const auto size = bytes ? fPngSize(*bytes) : std::nullopt;
  if (!size) return std::nullopt;
  return Size{size->first, size->second};
}

std::optional<BoardScreen::Size> BoardScreen::fFrame(const pugi::xml_node& sprite) const {
  std::optional<Size> size = fPicture(sprite.child_value("FILE"));
  const auto [columns, rows] = fPair(sprite.child("ANIMATION").attribute("grid").as_string("1 1"));
  if (size && columns >= 1 && rows >= 1) *size = {size->width / int(columns), size->height / int(rows)};
  return size;
}

std::optional<levelkit::Rect> BoardScreen::fMarkAround(const pugi::xml_node& sprite) const {
  std::optional<Size> size = fFrame(sprite);
  if (const pugi::xml_node given = sprite.child("SIZE")) {
    const auto [width, height] = fPair(given.child_value());
    size = Size{int(width), int(height)};
  }
  if (!size) return std::nullopt;
  const int hotSpot = fHotSpot(sprite);
  const float left = -static_cast<float>(size->width) * static_cast<float>(hotSpot % 3) / 2.0f;
  const float top = -static_cast<float>(size->height) * static_cast<float>(hotSpot / 3) / 2.0f;
  return levelkit::Rect{left, top, left + float(size->width), top + float(size->height)};
}

// A picture of that size placed at `at` by its hot spot (0 top left .. 8 bottom right).
void BoardScreen::fAdd(const std::string& name, Point at, std::optional<Size> size, int hotSpot) {
  if (!size) {
    mProblems.push_back("the game screen: the picture of " + name +
                        " is missing, so boards are not measured "
                        "against it");
    return;
  }
  const float left = at.x - static_cast<float>(size->width) * static_cast<float>(hotSpot % 3) / 2.0f;
  const float top = at.y - static_cast<float>(size->height) * static_cast<float>(hotSpot / 3) / 2.0f;
  mControls.push_back({name, {left, top, left + float(size->width), top + float(size->height)}});
}

void BoardScreen::fReadButtons() {
  fReadControlFile("pause.xml", "the pause button");
  fReadControlFile("store_button.xml", "the shop button");
  fReadControlFile("hint_button.xml", "the hint button");
  fReadControlFile("reset_selection.xml", "the cancel button");
}

// A control's pictures hang under its TRANSFORM: a GUI button, or a sprite and an
// animation, each offset by its own position.
void BoardScreen::fReadControlFile(const std::string& file, const std::string& name) {
  pugi::xml_document document;
  const pugi::xml_node root = fParse(document, fBytes(kLook + file));
  if (!root) return;  // the named-file check reports it
  const auto [x, y] = fPair(root.child_value("TRANSFORM"));
  if (const pugi::xml_node button = root.child("BUTTON5")) {
    const auto [dx, dy] = fPair(button.child_value("POSITION"));
    std::optional<Size> size = fPicture(button.attribute("TEXTURE").value());
    if (size) size->width /= 5;
    fAdd(name, {x + dx, y + dy}, size, 4);
  }
  if (const pugi::xml_node sprite = root.child("button_sprite")) {
    const auto [dx, dy] = fPair(sprite.child_value("POS"));
    std::optional<Size> size = fPicture(sprite.child_value("FILE"));
    if (size) size->width /= 5;  // one frame per number of hints held
    fAdd(name, {x + dx, y + dy}, size, 4);
  }
  for (const char* child : {"hint", "sprite"}) {
    const pugi::xml_node picture = root.child(child);
    if (!picture) continue;
    const auto [dx, dy] = fPair(picture.child_value("POS"));
    fAdd(name, {x + dx, y + dy}, fFrame(picture), fHotSpot(picture));
  }
}

void BoardScreen::fReadAmbient() {
  pugi::xml_document document;
  const pugi::xml_node root = fParse(document, fBytes(kLook + "ambient.xml"));
  if (!root) return;
  if (const pugi::xml_node check = root.child("check_mode").first_child()) {
    const auto [x, y] = fPair(check.child_value("POSITION"));
    std::optional<Size> size = fPicture(check.attribute("TEXTURE").value());
    if (size) size->width /= fCells(check.name());
    fAdd("the tool switch", {x, y}, size, 4);
  }
  fReadMistakePanel(root.child("error_panel"));
  fReadCounter(root.child("sunime"));
  // The frame is as large as the board plus half its corners, centred on it.
  const pugi::xml_node border = root.child("border");
  const auto corner = [&](const char* piece) {
    return fPicture(border.attribute(piece).value()).value_or(Size{});
  };
  const int across =
      std::max(corner("ul").width, corner("dl").width) + std::max(corner("ur").width, corner("dr").width);
  const int down =
      std::max(corner("ul").height, corner("ur").height) + std::max(corner("dl").height, corner("dr").height);
  mFrameReach = static_cast<float>(std::max(across / 2, down / 2)) / 2.0f;
}

// The panel's background and every slot a sign or a lock can take.
void BoardScreen::fReadMistakePanel(const pugi::xml_node& panel) {
  if (!panel) return;
  if (const pugi::xml_node background = panel.child("background")) {
    const auto [x, y] = fPair(background.child_value("POS"));
    fAdd("the mistake panel", {x, y}, fFrame(background), fHotSpot(background));
  }
  const auto [x, y] = fPair(panel.attribute("pos").value());
  const auto [columns, rows] = fPair(panel.attribute("grid").value());
  const auto [gapX, gapY] = fPair(panel.attribute("interval").value());
  const pugi::xml_node sign = panel.child("sprite");
  const std::optional<Size> slot = fFrame(sign);
  if (!slot) return fAdd("the mistake panel's signs", {x, y}, slot, 4);
  for (int row = 0; row < int(rows); ++row) {
    for (int column = 0; column < int(columns); ++column)
      fAdd("the mistake panel's slot " + std::to_string(row * int(columns) + column + 1),
           {x + float(column) * (float(slot->width) + gapX), y + float(row) * (float(slot->height) + gapY)},
           slot, fHotSpot(sign));
  }
}

// The counter prints up to five digits from its anchor.
void BoardScreen::fReadCounter(const pugi::xml_node& counter) {
  if (!counter) return;
  const auto [x, y] = fPair(counter.attribute("pos").value());
  const std::optional<levelkit::FontDigits> font =
      fFontDigits(counter.attribute("fntName").value(), kLook + "ambient.xml");
  if (!font) return;
  const int hotSpot = MRV_GF::fHotSpotFromName(counter.attribute("fntHotSpot").value());
  fAdd("the coin counter", {x, y}, Size{font->fNumberWidth(99999), font->lineHeight}, hotSpot);
}

// Every picture of every step's window on the levels the tutorial teaches.
void BoardScreen::fReadTutorial(const std::string& file) {
  pugi::xml_document document;
  const pugi::xml_node root = fParse(document, fBytes(file));
  if (!root) return;
  for (pugi::xml_node level : root.children("level")) {
    std::vector<levelkit::ScreenArea> before;
    before.swap(mControls);
    for (pugi::xml_node step : level.children("step")) {
      for (pugi::xml_node control : step.child("GUI").children()) {
        if (!control.attribute("TEXTURE")) continue;
        const auto [x, y] = fPair(control.child_value("POSITION"));
        std::optional<Size> size = fPicture(control.attribute("TEXTURE").value());
        if (size) size->width /= fCells(control.name());
        fAdd("the tutorial's " + std::string(control.name()) + " " + control.attribute("ID").value(), {x, y},
             size, 4);
      }
    }
    mControls.swap(before);
    // Steps that show the same panel in the same place count it once.
    std::vector<levelkit::ScreenArea>& taught = mTutorial[level.attribute("id").as_int()];
    for (const levelkit::ScreenArea& area : before) {
      const bool known = std::any_of(taught.begin(), taught.end(), [&](const levelkit::ScreenArea& other) {
        return other.name == area.name && other.rect.fText() == area.rect.fText();
      });
      if (!known) taught.push_back(area);
    }
  }
}

std::optional<levelkit::FontDigits> BoardScreen::fFontDigits(const std::string& fontName,
                                                             const std::string& where) {
  const std::string* library = fBytes(levelkit::kFontLibrary);
  const std::string table = library ? levelkit::fFontTableName(*library, fontName) : "";
  const std::string* glyphs = table.empty() ? nullptr : fBytes(table);
  if (!glyphs) {
    mProblems.push_back(where + ": the font \"" + fontName + "\" cannot be measured");
    return std::nullopt;
  }
  try {
    return levelkit::fReadFontDigits(*glyphs, table);
  } catch (const std::exception& error) {
    mProblems.push_back(error.what());
    return std::nullopt;
  }
}

// A look file, read by `read`, with the digits of the font it names; none when either
// cannot be read (its problem is listed).
template <class Look>
std::optional<Look> BoardScreen::fReadLook(const char* file,
                                           Look (*read)(const std::string& text, const std::string& where)) {
  const std::string* bytes = fBytes(file);
  if (!bytes) return std::nullopt;  // the named-file check reports it
  try {
    Look look = read(*bytes, file);
    const std::optional<levelkit::FontDigits> digits = fFontDigits(look.fontName, file);
    if (!digits) return std::nullopt;
    look.digits = *digits;
    return look;
  } catch (const std::exception& error) {
    mProblems.push_back(error.what());
    return std::nullopt;
  }
}

}  // namespace contentkit
