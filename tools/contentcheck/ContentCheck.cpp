/*
 * Checks a tree of staged game resources and collects every problem it finds as a "where: what"
 * line, together with the references that resolved. fCheckContent makes a Checker whose fRun
 * parses each XML resource once into a cache keyed "group file". It then runs a fixed series of
 * checks over configuration, references, fonts, animations, sounds, windows, formats, levels,
 * trophies, the shop and the look files. Earlier checks fill state that later ones read: the text
 * table, the font and sound names, the edition's file names, the windows and their page lists, the
 * pack count, the level ids and the mistake slots. Each level is measured against one BoardScreen
 * built from the tutorial file, and the free helpers at the top parse numbers, UTF-8 text and
 * printf directives.
 */
#include "tools/contentcheck/ContentCheck.h"

#include "tools/contentcheck/BoardScreen.h"
#include "tools/contentcheck/ContentRules.h"

#include "engine/sound/MR_SOUND_MEMORY.h"
#include "game/play/fPictureTextKey.h"
#include "tools/levels/BoardPlan.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace contentkit {

namespace {

using MRV_GF::G_WINDOW_CONFIRM;

// A question's answers as its faults name them.
const std::string kYes = std::to_string(G_WINDOW_CONFIRM::ID_YES);
const std::string kNo = std::to_string(G_WINDOW_CONFIRM::ID_NO);
const std::string kCancel = std::to_string(G_WINDOW_CONFIRM::ID_CANCEL);

// A tail longer than the text gives false before compare runs, so compare is never asked for a
// start before the text begins.
bool fEndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A linear search, used with the short rule lists and hot spot names.
bool fContains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Goes byte by byte through unsigned char, so bytes above 0x7F never reach toupper as negative
// values. Element names are compared upper-cased, so "wlabel" and "WLabel" both count as WLABEL.
std::string fUpper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A whole decimal number, or nothing.
std::optional<long> fInteger(const std::string& text) {
  // Empty text gives nothing instead of stol's exception. stol accepts leading blanks and a sign,
  // but any trailing character leaves used short: "12" gives 12, while "12a" and "1.5" give
  // nothing. A value beyond the range of long throws and also gives nothing.
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long value = std::stol(text, &used);
    if (used == text.size()) return value;
  } catch (...) {
  }
  return std::nullopt;
}

// Numbers separated by blanks ("cols rows", "x y").
std::vector<long> fIntegers(const std::string& text) {
  // A word that is not a whole number empties the whole result, so "4 x" gives {}. Callers test
  // the count (two for a grid, four for a colour) and so reject it; blank text also gives {}.
  std::vector<long> values;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    const auto value = fInteger(word);
    if (!value) return {};
    values.push_back(*value);
  }
  return values;
}

// strchr also matches the terminating null, so the text[0] test keeps an empty value false. Null
// is false, and only the first character counts: "yes", "True" and "1" are true, while "false",
// "0" and "" are not.
bool fTrue(const char* text) { return text && std::strchr("1tTyY", text[0]) && text[0]; }

// The code points of a UTF-8 text, control characters left out.
std::set<std::uint32_t> fCodes(const std::string& text) {
  std::set<std::uint32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const auto c = std::uint8_t(text[i]);
    // The lead byte sets the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four, and any other byte counts as one byte of its own value. For "é" (C3 A9),
    // C3>>5 is 6, so two bytes; C3 & (0x7F>>2) is 3, and (3<<6)|(A9&0x3F) is 0xE9.
    const int length = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 1;
    std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
    // A sequence cut off at the end of the text keeps only the bits read so far. i then moves past
    // the end and the outer loop stops.
    for (int k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (std::uint8_t(text[i + k]) & 0x3F);
    // Codes below 32, such as tab and newline, are left out, so no font needs glyphs for them; the
    // blank, 32, is kept.
    if (code >= 32) codes.insert(code);
    i += length;
  }
  return codes;
}

std::string fUtf8(std::uint32_t code) {
  // Encodes a code point as one, two or three UTF-8 bytes so that a missing glyph can be quoted in
  // a problem. 0xE9 becomes C3 A9 (0xC0|3, then 0x80|0x29).
  std::string out;
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
  return out;
}

// The conversions of a printf format ("s", "i", ...) in order; "%%" is a literal percent
// sign. Nothing when a directive is cut off.
std::optional<std::string> fDirectives(const std::string& text) {
  std::string conversions;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // A percent sign as the last character is a cut-off directive, as in "50%".
    if (++i >= text.size()) return std::nullopt;
    if (text[i] == '%') continue;
    while (i < text.size() && std::strchr("-+ #0123456789.hlLqjzt", text[i])) ++i;
    // Flags, width, precision and length letters are skipped, and the first other character is the
    // conversion: "%5.2f of %ld%%" gives "fd". Text that ends inside the flags, as "%5" does,
    // gives nothing.
    if (i >= text.size()) return std::nullopt;
    conversions += text[i];
  }
  return conversions;
}

std::string fDescribeDirectives(const std::vector<std::string>& alternatives) {
  // Joins the allowed conversion strings for a message: {"i", ""} reads "one %i or no directive".
  std::string out;
  for (const std::string& d : alternatives)
    out += (out.empty() ? "" : " or ") + (d.empty() ? std::string("no directive") : "one %" + d);
  return out;
}

// Visits every element of a subtree, the root included.
template <typename Visit>
void fWalk(pugi::xml_node node, const Visit& visit) {
  // The node is visited before its element children, in document order, so a visitor that keeps
  // its first match (as fControl does) keeps the first in reading order. Text and comment children
  // are never visited.
  visit(node);
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) fWalk(child, visit);
  }
}

// True when the bytes decode as Ogg Vorbis of one or two channels and some length.
bool fDecodesAsSound(const std::string& bytes) {
  // The memory record gives the callbacks from MRV::fSoundMemoryCallbacks the string's address and
  // size, so the bytes are decoded where they lie.
  MRV::MS_SOUND_MEMORY memory;
  memory.data = reinterpret_cast<const unsigned char*>(bytes.data());
  memory.size = long(bytes.size());
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, MRV::fSoundMemoryCallbacks()) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  // -1 asks ov_info for the current bitstream and ov_pcm_total for the whole stream. A stream that
  // opens but holds no samples, or more than two channels, fails.
  const bool good = info && (info->channels == 1 || info->channels == 2) && ov_pcm_total(&file, -1) > 0;
  // Reached only after a successful open; it releases the decoder's state before the result is
  // returned.
  ov_clear(&file);
  return good;
}

class Checker {
 public:
  // Only a reference to the tree is kept, so the tree must outlive the checker. The nodes stored
  // in mWindows point into documents owned by mDocs.
  explicit Checker(const ResourceTree& tree) : mTree(tree) {}

  // The order is a chain of dependencies. fParseAll fills the document cache that every step
  // reads, fReadTexts fills the text table before any key is checked, and fCheckConfiguration
  // records the edition files. fCheckFonts and fCheckSounds collect the names that look files and
  // windows are tested against, and fCheckScenes records the windows and page lists.
  // fCheckLookFiles sets the mistake slots for fCheckPlayer, and fCheckCatalogue sets the pack
  // count and level ids for fCheckTutorial and fCheckTrophies.
  CheckReport fRun() {
    fParseAll();
    fCheckNamedFiles();
    fCheckFoldersRegistered();
    fReadTexts();
    fCheckConfiguration();
    fCheckReferences();
    fCheckFonts();
    fCheckAnimations();
    fCheckSpellings();
    fCheckSounds();
    fCheckScenes();
    fCheckFormats();
    fCheckPageLists();
    fCheckLookFiles();
    fCheckCatalogue();
    fCheckPlayer();
    fCheckTutorial();
    fCheckTrophies();
    fCheckStore();
    fCheckLeaderboards();
    fCheckCursorAndLoading();
    return mReport;
  }

 private:
  // Each problem is one line, "where: what". Nothing stops the run, so one file can show up in
  // many problems.
  void fFail(const std::string& where, const std::string& what) {
    mReport.problems.push_back(where + ": " + what);
  }

  // A parsed XML resource; null (reported once) when it is missing or broken.
  const pugi::xml_document* fXml(const std::string& name, const std::string& askedBy = "") {
    // Documents are cached under "group file", or under the bare file for a group with an empty
    // name, as fParseAll stores them; a name given in that form is found at once.
    auto it = mDocs.find(name);
    if (it != mDocs.end()) return it->second.get();
    // Otherwise the tree resolves the name. A missing resource is reported only when askedBy names
    // who needs it; a call with no askedBy gets null without a problem.
    const Lookup found = mTree.fFind(name);
    if (!found.bytes) {
      if (!askedBy.empty()) fFail(askedBy, "\"" + name + "\" is missing: " + found.reason);
      return nullptr;
    }
    // Without a blank, find returns npos and npos + 1 wraps to 0, so the whole name is the file.
    // For example, "game.xml" found in group "data/share/main/other" is looked up as
    // "data/share/main/other game.xml".
    const std::string file = name.substr(name.find(' ') + 1);  // the whole name when bare
    it = mDocs.find(found.group.empty() ? file : found.group + " " + file);
    // A file that resolves but is not cached failed to parse. fParseAll has already reported it,
    // so null comes back without a second problem.
    return it == mDocs.end() ? nullptr : it->second.get();
  }

  std::string fText(const std::string& key) const {
    // An unknown key reads as empty text; fNeedShownText tells the two cases apart by testing
    // mTexts.count first.
    auto it = mTexts.find(key);
    return it == mTexts.end() ? std::string() : it->second;
  }

  void fNeedKey(const std::string& where, const std::string& key) {
    // Only presence counts here, so a key with empty text passes; fNeedShownText does not let that
    // through.
    if (!mTexts.count(key))
      fFail(where, "the text key \"" + key + "\" is not in strings.xml (the game would show \"etwas\")");
  }

  // A text the player reads: its key must be in the table with a text that is not empty.
  void fNeedShownText(const std::string& where, const std::string& key) {
    // A missing key gets only the missing-key problem, never the empty-text one as well.
    if (!mTexts.count(key))
      fNeedKey(where, key);
    else if (fText(key).empty())
      fFail(where, "the text of \"" + key + "\" is empty, so the player reads nothing there");
  }

  // Every wide label of a layout, those inside buttons included, shows its text as it is.
  void fNeedShownTexts(const std::string& where, pugi::xml_node gui) {
    // The kind is matched without regard to case, and a WLABEL without TEXT is passed over.
    // fCheckControl already requires the key to exist; this adds that its text is not empty.
    fWalk(gui, [&](pugi::xml_node node) {
      if (fUpper(node.name()) == "WLABEL" && node.attribute("TEXT"))
        fNeedShownText(where, node.attribute("TEXT").value());
    });
  }

  void fNeedFontName(const std::string& where, const std::string& name) {
    // mFontNames is filled by fCheckFonts. Before that step, or without a readable fonts.xml,
    // every name would be reported.
    if (!mFontNames.count(name))
      fFail(where, "the font \"" + name + "\" is not in the font library fonts.xml");
  }

  std::optional<std::pair<int, int>> fTextureSize(const std::string& name) {
    // The picture's width and height read from its PNG bytes. Nothing comes back when the name
    // does not resolve or fPngSize cannot read the bytes.
    const Lookup found = mTree.fFind(name);
    return found.bytes ? fPngSize(*found.bytes) : std::nullopt;
  }

  // --- files and parsing -------------------------------------------------------------

  void fParseAll() {
    // Every ".xml" file of every group is parsed, and other files are left to the checks that read
    // them. A document that fails to parse, or parses with no root element, is reported with the
    // parser's message and byte offset and is not cached, so later lookups return null for it.
    for (const ResourceGroup& group : mTree.fGroups()) {
      for (const auto& [file, bytes] : group.files) {
        if (!fEndsWith(file, ".xml")) continue;
        const std::string name = group.name.empty() ? file : group.name + " " + file;
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result = doc->load_buffer(bytes.data(), bytes.size());
        if (!result || !doc->document_element()) {
          fFail(name, std::string("does not parse: ") + result.description() + " at byte " +
                          std::to_string(result.offset));
          continue;
        }
        mDocs[name] = std::move(doc);
      }
    }
  }

  // Registering a folder does not take its sub-folders: every folder holding game files
  // must be a group of its own (splashes are read by path and need none).
  void fCheckFoldersRegistered() {
    std::set<std::string> registered(rules::kEarlyGroups.begin(), rules::kEarlyGroups.end());
    registered.insert("data/splash");
    if (const pugi::xml_document* game = fXml("game.xml"))
      registered.insert("data/" +
                        std::string(game->document_element().child("lang").attribute("value").value()));
    if (const pugi::xml_document* list = fXml("data/share/main/other resource_list.xml")) {
      for (pugi::xml_node entry : list->document_element().children())
        registered.insert(entry.attribute("value").value());
    }
    std::set<std::string> folders;
    for (const std::string& path : mTree.fPlainFiles()) {
      const size_t slash = path.rfind('/');
      // A file with no slash lies in folder "", which is reported unless "" is registered.
      const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
      // The set keeps each unregistered folder once, however many files it holds.
      if (!registered.count(folder)) folders.insert(folder);
    }
    for (const std::string& folder : folders)
      fFail("data/share/main/other resource_list.xml",
            "the folder \"" + folder + "\" holds files but is not registered");
  }

  void fCheckNamedFiles() {
    // Each name in rules::kNamedFiles must resolve, and the tree's reason says why one did not.
    for (const std::string& name : rules::kNamedFiles) {
      const Lookup found = mTree.fFind(name);
      if (!found.bytes) fFail(name, "the game reads this file, but it is missing: " + found.reason);
    }
  }

  void fReadTexts() {
    const pugi::xml_document* doc = fXml("strings.xml");
    if (!doc) return;
    // The table is a spreadsheet saved as XML. In each Row the first cell holds the key and the
    // next cell the text, each read as the text of the cell's first child.
    pugi::xml_node table = doc->child("Workbook").child("Worksheet").child("Table");
    if (!table) {
      fFail("strings.xml", "no Workbook/Worksheet/Table");
      return;
    }
    for (pugi::xml_node row = table.child("Row"); row; row = row.next_sibling()) {
      pugi::xml_node keyCell = row.first_child();
      pugi::xml_node valueCell = keyCell.next_sibling();
      const std::string key = keyCell.first_child().text().get();
      // Rows with an empty key are skipped. The first row of a key wins, so a later duplicate
      // never replaces it and is not reported.
      if (key.empty() || mTexts.count(key)) continue;
      // A row with a key but no second cell still makes the key present, with the text "Value not
      // loaded".
      mTexts[key] = valueCell ? valueCell.first_child().text().get() : "Value not loaded";
    }
  }

  // --- configuration and editions ------------------------------------------------------

  void fCheckConfiguration() {
    if (const pugi::xml_document* game = fXml("game.xml")) {
      pugi::xml_node root = game->document_element();
      // game.xml must give company, product, edition and lang, each as a child element with a
      // value attribute.
      for (const char* child : {"company", "product", "edition", "lang"}) {
        if (!root.child(child) || !root.child(child).attribute("value"))
          fFail("game.xml", std::string("needs <") + child + " value=\"...\"/>");
      }
      for (const char* folder : {"company", "product"}) {
        const std::string value = root.child(folder).attribute("value").value();
        // Company and product serve as folder names, so a value that is empty or holds a slash,
        // blank or backslash is refused: "My Game" fails and "MyGame" passes.
        if (value.empty() || value.find_first_of("/ \\") != std::string::npos)
          fFail("game.xml",
                std::string(folder) + " \"" + value + "\" names a folder: plain, no blank or slash");
      }
      // mEdition chooses which element of editions.xml is read below.
      mEdition = root.child("edition").attribute("value").value();
      const std::string lang = root.child("lang").attribute("value").value();
      // The language names a group data/<lang> that must exist in the tree. Every key in
      // rules::kCodeKeys must be in strings.xml, reported under "game code".
      if (!mTree.fGroup("data/" + lang))
        fFail("game.xml", "the language folder data/" + lang + " does not exist");
      for (const std::string& key : rules::kCodeKeys) fNeedKey("game code", key);
    }
    const pugi::xml_document* editions = fXml("data/share/main/other editions.xml");
    if (!editions) return;
    bool matched = false;
    for (pugi::xml_node edition : editions->document_element().children()) {
      // Only elements are considered, and only the first one whose type matches is read. Later
      // matches are skipped, so a repeated edition type is neither checked nor reported.
      if (edition.type() != pugi::node_element || edition.attribute("type").value() != mEdition || matched)
        continue;
      matched = true;
      const std::string where = "data/share/main/other editions.xml (edition " + mEdition + ")";
      if (std::string(edition.name()) != "edition")
        fFail(where, "the matching element must be named \"edition\"");
      // Each pair in rules::kEditionChildren is a child element and an attribute that the edition
      // must give.
      for (const auto& [child, attribute] : rules::kEditionChildren) {
        if (!edition.child(child.c_str()) || !edition.child(child.c_str()).attribute(attribute.c_str()))
          fFail(where, "needs <" + child + " " + attribute + "=\"...\"/>");
      }
      // A missing child records an empty file name; fCheckLeaderboards takes an empty name as no
      // leaderboard file.
      for (const char* file : {"scenes", "store", "tutorial", "trophies", "player", "leaderboard"})
        mEditionFiles[file] = edition.child(file).attribute("file").value();
    }
    // When no edition matches, mEditionFiles stays empty, and every later step that reads an
    // edition file looks up an empty name.
    if (!matched)
      fFail("data/share/main/other editions.xml", "no edition has type \"" + mEdition + "\" of game.xml");
  }

  // --- references ------------------------------------------------------------------------

  // Values that name a resource; level files in the catalogue and splash paths follow
  // their own rules and are checked where they are read.
  static bool fIsReference(pugi::xml_node element, const std::string& attribute, const std::string& value) {
    // Only values ending in .png, .xml or .ogg count, and none that hold a newline, so a
    // multi-line text that happens to end in ".png" is not taken for a file name.
    if (value.find('\n') != std::string::npos ||
        !(fEndsWith(value, ".png") || fEndsWith(value, ".xml") || fEndsWith(value, ".ogg")))
      return false;
    const std::string name = element.name();
    // Level files resolve against their pack's folder in fCheckLevel, and splash paths are tested
    // as plain files in fCheckCursorAndLoading.
    if (name == "level" && attribute == "file") return false;
    // This exclusion needs FILE exactly two levels below <splashes>, as in splashes/splash/FILE.
    if (name == "FILE" && std::string(element.parent().parent().name()) == "splashes") return false;
    return true;
  }

  void fCheckReferences() {
    // Every cached document is scanned, and each problem names the document by its cache key.
    for (const auto& [file, doc] : mDocs) {
      if (std::string(doc->document_element().name()) == "font")
        continue;  // glyph tables: their page file name is never read
      const std::string where = file;
      fWalk(doc->document_element(), [&](pugi::xml_node node) {
        for (pugi::xml_attribute a : node.attributes()) fCheckReference(where, node, a.name(), a.value());
        const std::string text = node.text().get();
        // Element text is tested only when the element's first child is text. An empty attribute
        // name marks the text in the message.
        if (node.first_child().type() == pugi::node_pcdata) fCheckReference(where, node, "", text);
      });
    }
  }

  void fCheckReference(const std::string& where, pugi::xml_node node, const std::string& attribute,
                       const std::string& value) {
    if (!fIsReference(node, attribute, value)) return;
    // A value that resolves is recorded with its group in the report's resolved list. One that
    // does not becomes a problem naming the element, the attribute, the value and the tree's
    // reason.
    const Lookup found = mTree.fFind(value);
    if (found.bytes)
      mReport.resolved.emplace_back(value, found.group);
    else
      fFail(where, "<" + std::string(node.name()) + (attribute.empty() ? "" : " " + attribute) +
                       "> names \"" + value + "\", which does not resolve: " + found.reason);
  }

  // --- fonts -----------------------------------------------------------------------------

  void fCheckFonts() {
    const std::string library = "data/share/font fonts.xml";
    const pugi::xml_document* doc = fXml(library);
    if (!doc) return;
    if (std::string(doc->document_element().name()) != "fonts")
      fFail(library, "the root element must be named \"fonts\"");
    std::map<std::string, std::set<std::uint32_t>> fonts;
    // Each entry needs name, texture and xml attributes; an entry that lacks one is reported and
    // skipped.
    for (pugi::xml_node entry : doc->document_element().children()) {
      const std::string name = entry.attribute("name").value();
      const std::string texture = entry.attribute("texture").value(), xml = entry.attribute("xml").value();
      if (name.empty() || texture.empty() || xml.empty()) {
        fFail(library, "every font needs name, texture and xml");
        continue;
      }
      // A font name listed twice keeps the glyphs of its first entry, and the repeat is not
      // reported here.
      if (mFontNames.insert(name).second) fonts[name] = fGlyphCodes(xml, texture);
    }
    // The code points of every text in strings.xml go into one set, so each font must draw every
    // character that any text uses, whatever texts it is actually used for.
    std::set<std::uint32_t> used;
    for (const auto& [key, value] : mTexts) {
      const std::set<std::uint32_t> codes = fCodes(value);
      used.insert(codes.begin(), codes.end());
    }
    for (const auto& [name, codes] : fonts) {
      std::string missing;
      for (std::uint32_t code : used) {
        // Missing characters are gathered as UTF-8 in code-point order: a font lacking "é" (E9)
        // and "ß" (DF) reports "ßé".
        if (!codes.count(code)) missing += fUtf8(code);
      }
      if (!missing.empty())
        fFail(library, "the font \"" + name + "\" lacks characters the texts use: \"" + missing + "\"");
    }
  }

  std::set<std::uint32_t> fGlyphCodes(const std::string& xml, const std::string& texture) {
    std::set<std::uint32_t> codes;
    const pugi::xml_document* doc = fXml(xml);
    const auto size = fTextureSize(texture);
    if (!doc || !size) return codes;  // the reference check names what is missing
    if (std::string(doc->document_element().name()) != "font") {
      fFail(xml, "a glyph table's root element must be named \"font\"");
      return codes;
    }
    // Glyphs start at the first child of <chars> and continue through its later <char> siblings.
    pugi::xml_node first = doc->document_element().child("chars").first_child();
    for (pugi::xml_node glyph = first; glyph; glyph = glyph.next_sibling("char")) {
      // The id attribute is the glyph's code point. Its rectangle must lie within the page: on a
      // 256x256 page, x 250 with width 10 reaches 260 and is reported.
      codes.insert(glyph.attribute("id").as_uint());
      const int x = glyph.attribute("x").as_int(), y = glyph.attribute("y").as_int();
      if (x < 0 || y < 0 || x + glyph.attribute("width").as_int() > size->first ||
          y + glyph.attribute("height").as_int() > size->second)
        fFail(xml, "glyph " + std::to_string(glyph.attribute("id").as_uint()) + " lies outside its page");
    }
    if (!codes.count('?')) fFail(xml, "has no '?', the glyph drawn for missing characters");
    return codes;
  }

  // --- animations ------------------------------------------------------------------------

  void fCheckAnimations() {
    for (const auto& [file, doc] : mDocs) {
      // Every <ANIMATION> element of any document is checked, whatever its parent is.
      fWalk(doc->document_element(), [&](pugi::xml_node node) {
        if (std::string(node.name()) == "ANIMATION") fCheckAnimation(file, node);
      });
    }
  }

  void fCheckAnimation(const std::string& where, pugi::xml_node animation) {
    // The owner names the parent element in messages, as "<sprite> animation".
    const std::string owner = "<" + std::string(animation.parent().name()) + "> animation";
    const std::vector<long> grid = fIntegers(animation.attribute("grid").value());
    const auto frames = fInteger(animation.attribute("frames").value());
    const auto fps = fInteger(animation.attribute("fps").value());
    // A bad grid ends the check here, so the frame limit and the divisions below never meet a zero
    // or missing dimension.
    if (grid.size() != 2 || grid[0] < 1 || grid[1] < 1) {
      fFail(where,
            owner + ": grid \"" + animation.attribute("grid").value() + "\" needs two numbers of at least 1");
      return;
    }
    // Frames may fill at most the grid: "4 2" allows 1..8, so frames="9" is reported, and so is a
    // missing or non-numeric value.
    if (!frames || *frames < 1 || *frames > grid[0] * grid[1])
      fFail(where, owner + ": frames \"" + animation.attribute("frames").value() + "\" must be 1.." +
                       std::to_string(grid[0] * grid[1]));
    if (!fps || *fps < 1)
      fFail(where, owner + ": fps \"" + animation.attribute("fps").value() +
                       "\" must be a whole number of at least 1");
    // The picture is the parent's FILE child and must split into equal cells. A 130x64 picture on
    // a "4 2" grid fails (130 % 4 is 2), while 128x64 gives 32x32 frames. A picture that cannot be
    // measured is not tested here.
    const auto size = fTextureSize(animation.parent().child_value("FILE"));
    if (size && (size->first % grid[0] != 0 || size->second % grid[1] != 0))
      fFail(where, owner + ": the " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                       " picture does not split into a grid of " + std::to_string(grid[0]) + "x" +
                       std::to_string(grid[1]));
  }

  // --- colours and hot spots --------------------------------------------------------------

  static bool fIsHexColour(std::string text) {
    // An optional 0x or 0X prefix is dropped, and exactly eight hex digits must remain:
    // "0xFF336699" and "ff336699" pass, while "#ff336699" and "FF3366" fail.
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2);
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
             return std::isxdigit(static_cast<unsigned char>(c));
           });
  }

  static bool fIsDecimalColour(const std::string& text) {
    // Exactly four whole numbers from 0 to 255, separated by blanks, as in "255 0 128 64". A hex
    // spelling yields no integers and fails.
    const std::vector<long> values = fIntegers(text);
    return values.size() == 4 &&
           std::all_of(values.begin(), values.end(), [](long v) { return v >= 0 && v <= 255; });
  }

  // Colours come in two spellings that must not be mixed up, and hot spots are names
  // everywhere except on wide labels.
  void fCheckSpellings() {
    // The nine hot spot names. A HOT_SPOT element and any fntHotSpot attribute must use one of
    // them, while a WLABEL's HOT_SPOT attribute is a number, tested in fCheckControl.
    static const std::vector<std::string> hotSpots = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                      "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (const auto& [file, doc] : mDocs) {
      fWalk(doc->document_element(), [&, where = file](pugi::xml_node node) {
        const std::string name = node.name();
        // Only the WLABEL test ignores case. fntColor, the background colours, HOT_SPOT and
        // fntHotSpot are matched on their exact spellings.
        const bool wide = fUpper(name) == "WLABEL";
        if (wide && node.attribute("FONT_COLOR") && !fIsHexColour(node.attribute("FONT_COLOR").value()))
          fFail(where, "WLABEL " + std::string(node.attribute("ID").value()) +
                           ": FONT_COLOR is hex AARRGGBB, not \"" + node.attribute("FONT_COLOR").value() +
                           "\"");
        if (node.attribute("fntColor") && !fIsHexColour(node.attribute("fntColor").value()))
          fFail(where, "<" + name + "> fntColor is hex AARRGGBB");
        for (const char* attribute : {"START_COLOR", "END_COLOR"}) {
          // START_COLOR and END_COLOR are tested only on <background>, where they must be decimal;
          // on other elements they are not looked at.
          if (name == "background" && node.attribute(attribute) &&
              !fIsDecimalColour(node.attribute(attribute).value()))
            fFail(where, std::string("<background> ") + attribute + " is four decimals \"a r g b\"");
        }
        if (name == "HOT_SPOT" && !fContains(hotSpots, node.text().get()))
          fFail(where, "<HOT_SPOT> \"" + std::string(node.text().get()) + "\" is no hot spot name");
        if (node.attribute("fntHotSpot") && !fContains(hotSpots, node.attribute("fntHotSpot").value()))
          fFail(where, "<" + name + "> fntHotSpot \"" + node.attribute("fntHotSpot").value() +
                           "\" is no hot spot name");
      });
    }
  }

  // --- sounds ----------------------------------------------------------------------------

  void fCheckSounds() {
    const std::string file = "data/share/main/other sound.xml";
    const pugi::xml_document* doc = fXml(file);
    if (!doc) return;
    if (std::string(doc->document_element().name()) != "sound")
      fFail(file, "the root element must be named \"sound\"");
    int music = 0;
    // sound.xml holds groups named by their name attribute. Names from the "sounds" group go into
    // mSoundNames, against which rules::kCodeSounds and the windows' click sounds are checked.
    for (pugi::xml_node group : doc->document_element().children()) {
      const std::string groupName = group.attribute("name").value();
      for (pugi::xml_node sound : group.children()) {
        if (groupName == "sounds") mSoundNames.insert(sound.attribute("name").value());
        // Every child of the "music" group counts toward the playlist and must be streamed, judged
        // by fTrue, so "true", "1" and "yes" all pass.
        if (groupName == "music") {
          ++music;
          if (!fTrue(sound.attribute("streamed").value()))
            fFail(file, std::string("music \"") + sound.attribute("name").value() + "\" must be streamed");
        }
        // Each sound of any group whose path resolves must decode; a path that does not resolve is
        // left to the reference check.
        const Lookup found = mTree.fFind(sound.attribute("path").value());
        if (found.bytes && !fDecodesAsSound(*found.bytes))
          fFail(file,
                std::string("\"") + sound.attribute("path").value() + "\" does not decode as Ogg Vorbis");
      }
    }
    // The count covers every child of the "music" group, so fewer than two tracks is reported.
    if (music < 2) fFail(file, "the group \"music\" needs at least two tracks for its playlist");
    for (const std::string& name : rules::kCodeSounds) {
      if (!mSoundNames.count(name))
        fFail(file, "the group \"sounds\" lacks \"" + name + "\", which the game plays");
    }
  }

  // --- windows ---------------------------------------------------------------------------

  void fCheckScenes() {
    // The scene list is named by the edition, and fXml reports a missing one against "edition".
    const std::string scenes = mEditionFiles["scenes"];
    const pugi::xml_document* doc = fXml(scenes, "edition");
    if (!doc) return;
    std::map<std::string, std::string> fileOf;
    for (pugi::xml_node entry : doc->document_element().children()) {
      // Entries without a file attribute are passed over. Each window file is looked up with the
      // scene list as the asker, so a missing file is reported there.
      if (!entry.attribute("file")) continue;
      const std::string file = entry.attribute("file").value();
      const pugi::xml_document* window = fXml(file, scenes);
      if (!window) continue;
      pugi::xml_node root = window->document_element();
      const std::string type = root.attribute("_type").value(), name = root.attribute("_name").value();
      // A window whose _type is not in rules::kWindowClasses, or that has no _name, is reported
      // and not recorded, so none of its layout, sounds or page lists is checked.
      if (!fContains(rules::kWindowClasses, type)) {
        fFail(file, "_type \"" + type + "\" is no window class the game makes; the window is skipped");
        continue;
      }
      if (!root.attribute("_name")) {
        fFail(file, "has no _name; the window is skipped");
        continue;
      }
      // For a repeated name the first file wins; the later one is reported, naming the earlier,
      // and is not checked.
      if (fileOf.count(name)) {
        fFail(file, "the window name \"" + name + "\" appears twice (also in " + fileOf[name] + ")");
        continue;
      }
      fileOf[name] = file;
      // mWindows, mWindowClass and fileOf are filled for every accepted window before the rules
      // run, so later steps can find windows by name.
      mWindows[name] = root;
      mWindowClass[name] = type;
      fCheckWindow(file, name, type, root);
    }
    // Each window in rules::kWindows must exist unless it is listed in rules::kWindowsLeftOut. It
    // must have the rule's class when one is given, and it must hold each listed control ID
    // somewhere in its GUI, nested controls included.
    for (const rules::WindowRule& rule : rules::kWindows) {
      auto found = mWindows.find(rule.name);
      if (found == mWindows.end()) {
        if (!fContains(rules::kWindowsLeftOut, rule.name))
          fFail(scenes, "no window \"" + rule.name + "\", which the game opens, hides or looks for by name");
        continue;
      }
      if (!rule.windowClass.empty() && mWindowClass[rule.name] != rule.windowClass)
        fFail(fileOf[rule.name], "the window \"" + rule.name + "\" must be of class " + rule.windowClass +
                                     ", not " + mWindowClass[rule.name]);
      const std::set<long> ids = fControlIds(found->second.child("GUI"));
      for (int id : rule.ids) {
        if (!ids.count(id))
          fFail(fileOf[rule.name], "the window \"" + rule.name + "\" lacks control " + std::to_string(id) +
                                       ", which the game uses");
      }
    }
  }

  static std::set<long> fControlIds(pugi::xml_node gui) {
    std::set<long> ids;
    fWalk(gui, [&](pugi::xml_node node) {
      // Only IDs that parse as whole numbers are collected, so an ID like "5a" counts as absent.
      if (const auto id = fInteger(node.attribute("ID").value())) ids.insert(*id);
    });
    return ids;
  }

  static pugi::xml_node fControl(pugi::xml_node gui, long id) {
    pugi::xml_node found;
    fWalk(gui, [&](pugi::xml_node node) {
      // The first node in document order with the ID is kept. With no match the result is an empty
      // node, whose name is "".
      if (!found && fInteger(node.attribute("ID").value()) == id) found = node;
    });
    return found;
  }

  void fCheckWindow(const std::string& file, const std::string& name, const std::string& type,
                    pugi::xml_node root) {
    // Layout, click sounds, the question rules and the second-chance rule are checked per window.
    // A page list is only noted here and read later in fCheckPageLists and fCheckPackTiles, once
    // every window's class is known.
    fCheckGui(file, root.child("GUI"));
    for (pugi::xml_node item : root.child("sounds").children()) {
      const std::string sound = item.attribute("sound").value();
      if (!mSoundNames.count(sound))
        fFail(file, "a click plays the sound \"" + sound + "\", which the group \"sounds\" lacks");
    }
    // Both classes are question dialogs and get the same test.
    if (type == "G_WINDOW_CONFIRM" || type == "PZ_WINDOW_CONFIRM_EX") fCheckQuestion(file, name, root);
    // Any control carrying ID_NO in Confirm_SecondChance is reported, whatever its kind.
    if (name == "Confirm_SecondChance" && fControl(root.child("GUI"), G_WINDOW_CONFIRM::ID_NO))
      fFail(file, "answer " + kNo +
                      " of \"Confirm_SecondChance\" leaves the lost level paused for good: give it buttons " +
                      kYes + " and " + kCancel + " only");
    if (pugi::xml_node pages = root.child("gPages"))
      mPageLists.emplace_back(pages.attribute("file").value(), name);
  }

  // A question closes only through one of its answers and shows its message in a wide label.
  void fCheckQuestion(const std::string& file, const std::string& name, pugi::xml_node root) {
    bool closes = false;
    // The dialog can close when at least one of the three answer IDs belongs to a control whose
    // kind is in rules::kClickable. A control with an answer ID but another kind does not count.
    for (long id : {G_WINDOW_CONFIRM::ID_YES, G_WINDOW_CONFIRM::ID_NO, G_WINDOW_CONFIRM::ID_CANCEL}) {
      pugi::xml_node control = fControl(root.child("GUI"), id);
      closes = closes || (control && fContains(rules::kClickable, fUpper(control.name())));
    }
    if (!closes)
      fFail(file, "the dialog \"" + name + "\" has no button " + kYes + ", " + kNo + " or " + kCancel +
                      " and can never be closed");
    // With no control carrying ID_MESSAGE, the empty node's name "" upper-cases to "", so a
    // missing message is reported the same way as one of the wrong kind.
    if (fUpper(fControl(root.child("GUI"), G_WINDOW_CONFIRM::ID_MESSAGE).name()) != "WLABEL")
      fFail(file, "the dialog \"" + name + "\" needs its message as WLABEL " +
                      std::to_string(G_WINDOW_CONFIRM::ID_MESSAGE));
  }

  // Controls of a layout, their children (CONTEXT) included.
  void fCheckGui(const std::string& where, pugi::xml_node gui) {
    // decorative holds the first enabled decorative control met so far at this level of the
    // layout. Each nested level starts with none, because the recursion makes a fresh call.
    pugi::xml_node decorative;
    for (pugi::xml_node control : gui.children()) {
      if (control.type() != pugi::node_element) continue;
      const std::string kind = fUpper(control.name());
      // These children describe their parent instead of being controls, so they need no ID and get
      // no control checks.
      if (kind == "CONTEXT" || kind == "TRANSFORM" || kind == "SIZE" || kind == "POSITION" ||
          kind == "SCRIPTS" || kind == "ITEMS" || kind == "INPUT_AREA")
        continue;
      const std::string label = kind + " " + control.attribute("ID").value();
      // Every control needs a numeric ID, and the label keeps the raw value for messages.
      if (!fInteger(control.attribute("ID").value())) fFail(where, kind + " needs a whole-number ID");
      if (fContains(rules::kDecorative, kind) && !fIsDisabled(control) && !decorative) decorative = control;
      // Each clickable control that follows an enabled decoration at the same level is reported.
      // Only the first such decoration is named.
      if (fContains(rules::kClickable, kind) && decorative)
        fFail(where, fUpper(decorative.name()) + " " + decorative.attribute("ID").value() + " sits before " +
                         label + " and takes its pointer input: give the decoration ENABLE=\"false\"");
      fCheckControl(where, kind, label, control);
      // Nested controls under CONTEXT are checked the same way. Without a CONTEXT child the empty
      // node has no children and the call does nothing.
      fCheckGui(where, control.child("CONTEXT"));
    }
  }

  static bool fIsDisabled(pugi::xml_node control) {
    // Only an ENABLE attribute that is present and not true disables a control: an absent ENABLE
    // counts as enabled, while "false" or "0" disables.
    return control.attribute("ENABLE") && !fTrue(control.attribute("ENABLE").value());
  }

  void fCheckControl(const std::string& where, const std::string& kind, const std::string& label,
                     pugi::xml_node control) {
    // The attributes each control kind must give; kinds not listed need none.
    static const std::map<std::string, std::vector<const char*>> required = {
        {"WLABEL", {"FONT", "FONT_TEXTURE"}},
        {"LABEL", {"TEXTURE", "FONT"}},
        {"IMAGE", {"TEXTURE"}},
        {"BUTTON5", {"TEXTURE"}},
        {"BUTTON2", {"TEXTURE"}},
        {"PANEL", {"TEXTURE"}},
        {"CHECKBOX", {"TEXTURE"}},
        {"CHECKBOX_IOS", {"TX_PANEL", "TX_BTN"}},
        {"SIMPLESLIDER", {"PROGRESS", "RUNNER"}},
        {"LINEBOX", {"TEXTURE", "FONT", "FONT_TEXTURE"}},
        {"LISTBOX", {"LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}},
    };
    auto needs = required.find(kind);
    if (needs != required.end()) {
      for (const char* attribute : needs->second) {
        if (!control.attribute(attribute)) fFail(where, label + " needs " + attribute);
      }
    }
    if (kind == "WLABEL") {
      // A WLABEL's TEXT must be a key of strings.xml, and its HOT_SPOT, unlike elsewhere, must be
      // a whole number.
      if (control.attribute("TEXT")) fNeedKey(where, control.attribute("TEXT").value());
      if (control.attribute("HOT_SPOT") && !fInteger(control.attribute("HOT_SPOT").value()))
        fFail(where, label + ": HOT_SPOT is a number 0-8 here");
    }
    if (kind == "BUTTON5" || kind == "CHECKBOX") {
      // BUTTON5 and CHECKBOX pictures hold five frames side by side, so the width must divide by
      // 5. A 300-wide picture gives 60-pixel cells and 302 is reported; a picture that cannot be
      // measured is not tested here.
      const auto size = fTextureSize(control.attribute("TEXTURE").value());
      if (size && size->first % 5 != 0) fFail(where, label + ": the picture is not 5 equal cells wide");
    }
  }

  // --- formats ---------------------------------------------------------------------------

  void fCheckFormat(const std::string& where, const std::string& key,
                    const std::vector<std::string>& allowed) {
    if (!mTexts.count(key)) return;  // reported as a missing key
    // The text's conversions, in order, must equal one of the allowed strings exactly. With {"i"},
    // "+%i" passes, "+%d" and "%i of %i" fail, and "100%" fails because its directive is cut off.
    const auto found = fDirectives(fText(key));
    if (!found || !fContains(allowed, *found))
      fFail(where, "the text of \"" + key + "\" is printed as a format and must hold " +
                       fDescribeDirectives(allowed) + " (a percent sign is written %%)");
  }

  void fCheckFormats() {
    for (const rules::FormatRule& rule : rules::kFormats) {
      // A rule with no window names a key that the game code formats itself. Otherwise the key is
      // the TEXT of the rule's label in that window.
      if (rule.window.empty()) {
        fCheckFormat("game code", rule.key, rule.directives);
        continue;
      }
      auto window = mWindows.find(rule.window);
      // fCheckScenes has already reported a missing window, so its rule is skipped.
      if (window == mWindows.end()) continue;
      pugi::xml_node label = fControl(window->second.child("GUI"), rule.labelId);
      if (!label.attribute("TEXT")) {
        fFail("window " + rule.window,
              "label " + std::to_string(rule.labelId) + " needs the key of its format");
        continue;
      }
      fCheckFormat("window " + rule.window, label.attribute("TEXT").value(), rule.directives);
    }
  }

  // --- page lists ------------------------------------------------------------------------

  void fCheckPageLists() {
    for (const auto& [file, doc] : mDocs) {
      pugi::xml_node root = doc->document_element();
      // Any document whose root carries turn_type counts as a page list.
      if (!root.attribute("turn_type")) continue;
      const std::string turn = root.attribute("turn_type").value();
      // A turn type starting with "SLIDE" needs turn_time or turn_speed; the type itself is not
      // tested against a list of names.
      if (turn.rfind("SLIDE", 0) == 0 && !root.attribute("turn_time") && !root.attribute("turn_speed"))
        fFail(file, "the page list slides (" + turn + ") but gives neither turn_time nor turn_speed");
      // Each page's GUI is checked as a layout.
      for (pugi::xml_node item : root.children()) fCheckGui(file, item.child("GUI"));
    }
    // Of the lists named by windows, only help windows are tested further. Their lists must turn
    // MOMENTAL, which an absent turn_type counts as, and every wide label on every page must show
    // a non-empty text.
    for (const auto& [file, window] : mPageLists) {
      const pugi::xml_document* doc = fXml(file, "window " + window);
      if (!doc || mWindowClass[window] != "PZ_WINDOW_HELP") continue;
      if (std::string(doc->document_element().attribute("turn_type").as_string("MOMENTAL")) != "MOMENTAL")
        fFail(file, "the help window never updates its list, so its pages must turn MOMENTAL");
      for (pugi::xml_node page : doc->document_element().children()) fNeedShownTexts(file, page.child("GUI"));
    }
  }

  // --- catalogue and levels --------------------------------------------------------------

  void fCheckCatalogue() {
    const std::string file = "data/share/main/other packs_description.xml";
    const pugi::xml_document* packs = fXml(file);
    const pugi::xml_document* player = fXml(mEditionFiles["player"], "edition");
    if (!packs || !player) return;
    std::vector<std::string> paths;
    for (pugi::xml_node pack : packs->document_element().children()) {
      const std::string id = pack.attribute("id").value();
      // Each pack must give all five attributes, and every missing one is reported.
      for (const char* attribute : {"id", "key", "stars2pass", "price", "path"}) {
        if (!pack.attribute(attribute)) fFail(file, "pack " + id + " lacks " + attribute + " and is dropped");
      }
      // Ids must count up from 0 in document order, because each id is compared with the number of
      // packs read before it: the third pack must say id="2". A non-numeric id fails the same
      // test.
      if (fInteger(id) != long(paths.size()))
        fFail(file, "pack ids must run 0, 1, 2, ... in order; found " + id);
      fNeedKey(file, pack.attribute("key").value());
      const std::string path = pack.attribute("path").value();
      // The pack path must be a group of the tree. Paths are kept by position, so the level files
      // of pack n resolve against paths[n].
      if (!mTree.fGroup(path))
        fFail(file, "pack " + id + ": the level folder \"" + path + "\" is not registered");
      paths.push_back(path);
    }
    mPackCount = int(paths.size());
    const std::string where = mEditionFiles["player"];
    // One BoardScreen serves every level, and its own problems are reported once, under "the game
    // screen".
    const BoardScreen screen(mTree, mEditionFiles["tutorial"]);
    for (const std::string& problem : screen.fProblems()) fFail("the game screen", problem);
    size_t index = 0;
    std::set<long> levelIds;
    // The player's catalogue lists packs in the same order as packs_description.xml. index pairs
    // them by position, and the id attribute is only compared with it.
    for (pugi::xml_node pack : player->document_element().child("packs").children("pack")) {
      if (index >= paths.size()) {
        fFail(where, "the catalogue lists more packs than packs_description.xml");
        break;
      }
      if (fInteger(pack.attribute("id").value()) != long(index))
        fFail(where, "pack " + std::string(pack.attribute("id").value()) + " is out of order");
      std::optional<long> previous;
      // Level ids within a pack must rise by one, as 7, 8, 9, and be unique across all packs. A
      // level without a numeric id is reported and skipped, and previous stays where it was.
      for (pugi::xml_node level : pack.children()) {
        const auto id = fInteger(level.attribute("id").value());
        if (!id) {
          fFail(where, "a level without id drops its whole pack");
          continue;
        }
        if (previous && *id != *previous + 1)
          fFail(where, "level ids in a pack must follow each other: " + std::to_string(*id) + " after " +
                           std::to_string(*previous));
        if (!levelIds.insert(*id).second) fFail(where, "level id " + std::to_string(*id) + " is used twice");
        previous = id;
        fCheckLevel(paths[index] + " " + level.attribute("file").value(), where, int(*id), screen);
      }
      ++index;
    }
    if (index < paths.size()) fFail(where, "the catalogue lacks packs of packs_description.xml");
    // The first child of the first pack is the first level. lock reads "true" when absent, so only
    // an explicit false value passes.
    pugi::xml_node first = player->document_element().child("packs").child("pack").first_child();
    if (!first || fTrue(first.attribute("lock").as_string("true")))
      fFail(where, "the first level of the first pack must say lock=\"false\" (absent means locked)");
    // The ids feed fCheckTutorial. fCheckPackTiles runs here because it needs mPackCount, set
    // above.
    mLevelIds = levelIds;
    fCheckPackTiles();
  }

  // The pack list makes one tile per element of its page list, tile n for pack n: a pack
  // past the last tile never shows.
  void fCheckPackTiles() {
    for (const auto& [file, window] : mPageLists) {
      if (mWindowClass[window] != "PZ_WINDOW_PACK") continue;
      const pugi::xml_document* doc = fXml(file, "window " + window);
      if (!doc) continue;
      // Every element child of the list's root is one tile; text and comments do not count. With 5
      // packs and 4 tiles, pack 4 never shows.
      int tiles = 0;
      for (pugi::xml_node tile = doc->document_element().first_child(); tile; tile = tile.next_sibling())
        tiles += tile.type() == pugi::node_element ? 1 : 0;
      if (tiles < mPackCount)
        fFail(file, "the catalogue has " + std::to_string(mPackCount) + " packs but the list only " +
                        std::to_string(tiles) + " pack tiles: the packs past them never show");
    }
  }

  void fCheckLevel(const std::string& name, const std::string& listedIn, int id, const BoardScreen& screen) {
    // A missing or broken level file is reported against the player catalogue that lists it.
    const pugi::xml_document* doc = fXml(name, listedIn);
    if (!doc) return;
    levelkit::Level level;
    // The level's name is the file part after the blank, and source keeps the full lookup name.
    level.name = name.substr(name.find(' ') + 1);
    level.source = name;
    levelkit::Placement at;
    // fReadLevelXml fills the level and its placement and returns what it could not read; each of
    // those becomes a problem of the level.
    const std::vector<std::string> unread = levelkit::fReadLevelXml(doc->document_element(), level, at);
    for (const std::string& problem : unread) fFail(name, problem);
    // Each of fCheckLevel's errors starts with its own location up to ": ". Only the part after it
    // is kept, since the problem already names the level.
    for (const std::string& error : levelkit::fCheckLevel(level))
      fFail(name, error.substr(error.find(": ") + 2));
    // The root's name attribute is the picture's name, and game::fPictureTextKey turns it into the
    // key whose text the player reads.
    const std::string picture = doc->document_element().attribute("name").value();
    if (picture.empty())
      fFail(name,
            "the level gives its picture no name (root attribute \"name\"), so the result cannot name it");
    else
      fNeedShownText(name, game::fPictureTextKey(picture));
    // A level that was not fully read is not measured, since its board and placement are
    // incomplete.
    if (!unread.empty()) return;
    // Numbers the game refuses are not measured on the screen; a board too large for it
    // the level check has named already.
    const std::string outOfRange = game::PZ_BOARD_FIT::fNumbersProblem(
        levelkit::fBoardAxis(level, at, true), levelkit::fBoardAxis(level, at, false));
    if (!outOfRange.empty()) {
      // Only a refusal that the size check has not already named is reported. Either way the level
      // is not measured further.
      if (levelkit::fCheckBoardSize(level).empty()) fFail(name, "the game refuses the level: " + outOfRange);
      return;
    }
    const std::string refused = levelkit::fGameRefusal(level, at);
    // fCheckBoardOnScreen always runs first, and the game's refusal is reported only when it found
    // nothing. A level with on-screen faults, or with no clue look to measure, does not also get
    // the refusal message.
    if (!fCheckBoardOnScreen(name, level, at, id, screen) && !refused.empty())
      fFail(name, "the game refuses the level: " + refused);
    // Stroke counts are checked even for a refused or misplaced board, using the marks in the
    // level's <settings>.
    fCheckStrokeCounts(name, level, at, doc->document_element().child("settings"), screen);
  }

  // The count on every cell of a dragged stroke stands inside the ring of its mark, for
  // each tool's mark at the level's cell size, measured with the staged highlight font.
  void fCheckStrokeCounts(const std::string& name, const levelkit::Level& level,
                          const levelkit::Placement& at, const pugi::xml_node& settings,
                          const BoardScreen& screen) {
    if (!screen.fCountLook()) return;  // the screen's problems say why
    for (const char* sprite : {"selection_yes", "selection_no"}) {
      // Each tool's mark is measured from its sprite description in <settings>. A sprite that
      // yields no measurable mark is skipped.
      const std::optional<levelkit::Rect> mark = screen.fMarkAround(settings.child(sprite));
      if (!mark) continue;  // the reference check reports a missing picture
      // An empty fault means every count fits inside the mark; otherwise the fault is reported
      // with the sprite named.
      const std::string fault = levelkit::fStrokeCountFault(level, at, *screen.fCountLook(), *mark);
      if (!fault.empty()) fFail(name, std::string("<") + sprite + ">: " + fault);
    }
  }

  // The board, its frame and its clue panels lie inside the play area clear of every
  // control, and no two clue numbers touch, measured with the staged clue font. True
  // when something was found.
  bool fCheckBoardOnScreen(const std::string& name, const levelkit::Level& level,
                           const levelkit::Placement& at, int id, const BoardScreen& screen) {
    if (!screen.fClueLook()) return true;  // the screen's problems say why
    const levelkit::ClueLook& look = *screen.fClueLook();
    // Clue clashes come first. Then the board's shape, with the frame reach, is tested against the
    // fixed play area of levelkit::fGameScreen and the controls shown on this level, which include
    // the tutorial panels for a level it teaches.
    std::vector<std::string> faults = levelkit::fClueClashes(level, at, look);
    const levelkit::BoardShape shape = levelkit::fBoardShape(level, at, look, screen.fFrameReach());
    for (std::string& fault :
         levelkit::fCheckPlacement(shape, levelkit::fGameScreen().playArea, screen.fControlsOf(id)))
      faults.push_back(std::move(fault));
    for (const std::string& fault : faults) fFail(name, fault);
    // True on any fault; fCheckLevel uses this to hold back the refusal message.
    return !faults.empty();
  }

  void fCheckPlayer() {
    const std::string where = mEditionFiles["player"];
    const pugi::xml_document* doc = fXml(where);
    if (!doc) return;
    pugi::xml_node root = doc->document_element();
    // These three attributes must be written out; the message states that a missing one reads as
    // 0.
    for (const char* attribute : {"sound_volume", "music_volume", "game_cursor"}) {
      if (!root.attribute(attribute))
        fFail(where, std::string("give ") + attribute + " explicitly: absent reads as 0");
    }
    std::map<std::string, long> items;
    // Item counts by name. A missing item reads as 0 through operator[], so a player without a
    // "health" item fails the heart check.
    for (pugi::xml_node item : root.child("playeritems").children())
      items[item.attribute("name").value()] = item.attribute("count").as_int();
    if (items["health"] < 1 || root.child("health").attribute("count").as_int() < 1)
      fFail(where,
            "the player needs at least one heart (item \"health\" and <health count>) to start a level");
    // The hint count picks one of the hint button's five frames, so only 0..4 can be drawn.
    if (items["start_hint"] > 4)
      fFail(where, "start_hint above 4 draws outside the hint button's five frames");
    // The mistake limit is compared only when ambient.xml gave a two-number grid. fCheckLookFiles
    // runs before this step and sets mErrorSlots.
    if (mErrorSlots && items["errors"] > *mErrorSlots)
      fFail(where, "errors " + std::to_string(items["errors"]) + " exceeds the " +
                       std::to_string(*mErrorSlots) + " mistake slots of ambient.xml");
    // The element name "statisctic" is matched as it stands. A missing min_level_time reads as 0
    // and is reported.
    if (root.child("statisctic").attribute("min_level_time").as_double() <= 0)
      fFail(where, "statisctic min_level_time must start high: 0 would never be replaced");
  }

  void fCheckTutorial() {
    const std::string where = mEditionFiles["tutorial"];
    const pugi::xml_document* doc = fXml(where, "edition");
    if (!doc) return;
    pugi::xml_node root = doc->document_element();
    if (std::string(root.name()) != "tutorial") fFail(where, "the root element must be named \"tutorial\"");
    // Each tutorial level's id must be a level of the catalogue; a missing id reads as 0.
    for (pugi::xml_node level : root.children("level")) {
      if (!mLevelIds.count(level.attribute("id").as_int()))
        fFail(where, std::string("level ") + level.attribute("id").value() + " is not in the catalogue");
      // Each step's GUI is checked as a layout, and every wide label in it must show a non-empty
      // text.
      for (pugi::xml_node step : level.children("step")) {
        fCheckGui(where, step.child("GUI"));
        fNeedShownTexts(where, step.child("GUI"));
      }
    }
  }

  // --- trophies and shop -----------------------------------------------------------------

  std::string fTrophyType(const std::string& name) const {
    // Pack trophies tr_pack_1 to tr_pack_N, where N is the number of packs, report a float. Other
    // names take their type from rules::kTrophies, and an unknown name gets "".
    for (int n = 1; n <= mPackCount; ++n) {
      if (name == "tr_pack_" + std::to_string(n)) return "float";
    }
    for (const auto& [known, type] : rules::kTrophies) {
      if (known == name) return type;
    }
    return "";
  }

  void fCheckTrophies() {
    const std::string where = mEditionFiles["trophies"];
    const pugi::xml_document* doc = fXml(where, "edition");
    if (!doc) return;
    if (std::string(doc->document_element().name()) != "trophies")
      fFail(where, "the root element must be named \"trophies\"");
    for (pugi::xml_node trophy : doc->document_element().children()) {
      const std::string name = trophy.attribute("name").value();
      // Both the trophy's name and its desc must be text keys.
      fNeedKey(where, name);
      fNeedKey(where, trophy.attribute("desc").value());
      const std::string type = fTrophyType(name);
      if (type.empty())
        fFail(where, "trophy \"" + name + "\": the game never reports a value under this name");
      pugi::xml_node condition = trophy.child("condition");
      int count = 0;
      // Counting starts at the first <condition> and runs through every later child of the trophy.
      // One condition followed by another child counts 2, and no condition counts 0.
      for (pugi::xml_node c = condition; c; c = c.next_sibling()) ++count;
      if (count != 1) {
        fFail(where, "trophy \"" + name + "\" needs exactly one condition, has " + std::to_string(count));
        continue;
      }
      if (condition.attribute("name"))
        fFail(where, "trophy \"" + name + "\": the condition must have no name (events carry none)");
      const std::string valueType = condition.attribute("value_type").value();
      // value_type is compared only for a known name, since an unknown trophy has already been
      // reported.
      if (!type.empty() && valueType != type)
        fFail(where, "trophy \"" + name + "\": value_type must be " + type + ", the type the game reports");
      const std::string op = condition.attribute("operator").value();
      // For int and uint conditions using == or >=, a value of 0 is refused; an absent value also
      // reads as 0.
      if ((valueType == "int" || valueType == "uint") && (op == "==" || op == ">=") &&
          condition.attribute("value").as_llong() == 0)
        fFail(where, "trophy \"" + name + "\": a threshold of 0 divides by zero");
    }
    // The all-trophy waits for every pack's trophy.
    for (int n = 1; n <= mPackCount; ++n) {
      // Pack n-1 (ids start at 0) owns tr_pack_n, so with 3 packs tr_pack_1, tr_pack_2 and
      // tr_pack_3 must all exist.
      const std::string name = "tr_pack_" + std::to_string(n);
      bool found = false;
      for (pugi::xml_node trophy : doc->document_element().children())
        found = found || name == trophy.attribute("name").value();
      if (!found)
        fFail(where, "pack " + std::to_string(n - 1) + " has no trophy \"" + name +
                         "\", so tr_all_trophy can never be won");
    }
  }

  void fCheckStore() {
    const std::string where = mEditionFiles["store"];
    const pugi::xml_document* doc = fXml(where, "edition");
    if (!doc) return;
    // Every element below the root is an offer, nested ones included; only the root itself is
    // skipped.
    fWalk(doc->document_element(), [&](pugi::xml_node item) {
      if (item == doc->document_element()) return;
      const std::string name = item.attribute("name").value();
      // The name must be in rules::kSellableItems, and both the name and the annotation must be
      // text keys.
      if (!fContains(rules::kSellableItems, name))
        fFail(where, "the shop sells \"" + name + "\", which gives the buyer nothing");
      fNeedKey(where, name);
      fNeedKey(where, item.attribute("annotation").value());
      if (item.attribute("price").as_int() <= 0)
        fFail(where, "the offer of \"" + name + "\" needs a price above 0");
      // An offer needs a value attribute or a true endless flag. A missing price reads as 0 and is
      // reported with the non-positive ones above.
      if (!item.attribute("value") && !fTrue(item.attribute("endless").value()))
        fFail(where, "the offer of \"" + name + "\" needs a value or endless=\"true\"");
    });
  }

  void fCheckLeaderboards() {
    const std::string where = mEditionFiles["leaderboard"];
    if (where.empty()) return;  // optional
    const pugi::xml_document* doc = fXml(where, "edition");
    if (!doc) return;
    // Each child of the root must give both name and leaderboard_id.
    for (pugi::xml_node board : doc->document_element().children()) {
      if (!board.attribute("name") || !board.attribute("leaderboard_id"))
        fFail(where, "every leaderboard needs name and leaderboard_id");
    }
  }

  // --- look files, cursor, loading screen ------------------------------------------------

  void fCheckLookFiles() {
    if (const pugi::xml_document* effects = fXml("data/share/main/GameProcess effects.xml")) {
      pugi::xml_node root = effects->document_element();
      // Each of the three effects needs a speed above 0, and a missing speed reads as 0.
      for (const char* part : {"hint_fly", "end_level_effect", "bonus_effect"}) {
        if (root.child(part).attribute("speed").as_float() <= 0)
          fFail("data/share/main/GameProcess effects.xml",
                std::string("<") + part + "> needs a speed above 0");
      }
      // The bonus text is a key whose text must be a format holding exactly one %i.
      const std::string bonus =
          root.child("bonus_effect").child("font").child("text").attribute("value").value();
      fNeedKey("data/share/main/GameProcess effects.xml", bonus);
      fCheckFormat("data/share/main/GameProcess effects.xml", bonus, {"i"});
    }
    for (const rules::LookPart& part : rules::kLookParts) {
      const std::string file = "data/share/main/GameProcess " + part.file;
      const pugi::xml_document* doc = fXml(file);
      if (!doc) continue;
      // Each rules::kLookParts entry names a GameProcess file, an element path below its root
      // (empty means the root) and the attributes read there. A missing file is skipped here.
      pugi::xml_node element = part.element.empty()
                                   ? doc->document_element()
                                   : doc->document_element().first_element_by_path(part.element.c_str());
      if (!element) {
        fFail(file, "lacks <" + part.element + ">");
        continue;
      }
      for (const std::string& attribute : part.attributes) {
        if (!element.attribute(attribute.c_str()))
          fFail(file, "<" + std::string(element.name()) + "> lacks " + attribute + ", and the game reads it");
      }
    }
    // Font names in every GameProcess file (font, fntName, font_extra_text) and in every window
    // (fntName, font_extra_text) must be in fonts.xml.
    for (const auto& [file, doc] : mDocs) {
      if (file.rfind("data/share/main/GameProcess ", 0) != 0) continue;
      fWalk(doc->document_element(), [&](pugi::xml_node node) {
        for (const char* attribute : {"font", "fntName", "font_extra_text"}) {
          if (node.attribute(attribute)) fNeedFontName(file, node.attribute(attribute).value());
        }
      });
    }
    for (const auto& [name, window] : mWindows) {
      fWalk(window, [&](pugi::xml_node node) {
        for (const char* attribute : {"fntName", "font_extra_text"}) {
          if (node.attribute(attribute)) fNeedFontName("window " + name, node.attribute(attribute).value());
        }
      });
    }
    if (const pugi::xml_document* ambient = fXml("data/share/main/GameProcess ambient.xml")) {
      // The mistake panel's grid gives its slot count: "5 1" gives 5. Any other form leaves
      // mErrorSlots empty, and fCheckPlayer then does not compare errors.
      const std::vector<long> grid =
          fIntegers(ambient->document_element().child("error_panel").attribute("grid").value());
      if (grid.size() == 2) mErrorSlots = int(grid[0] * grid[1]);
    }
  }

  void fCheckCursorAndLoading() {
    const std::string cursor = "data/share/main/other gCursor.xml";
    if (const pugi::xml_document* doc = fXml(cursor)) {
      pugi::xml_node root = doc->document_element();
      if (!root.attribute("file") || !root.child("file") ||
          std::string(root.attribute("file").value()) != root.child_value("file"))
        fFail(cursor, "give the cursor picture both as attribute file and as child <file>, the same");
    }
    const std::string loading = "data/share/main/other screen_loading.xml";
    if (const pugi::xml_document* doc = fXml(loading)) {
      const pugi::xml_node splashes = doc->document_element().child("splashes");
      // Only a loading screen that has splashes gets its time tested, and an absent
      // time_per_splash counts as 2.0 s.
      if (splashes.first_child() &&
          splashes.attribute("time_per_splash").as_double(2.0) < rules::kShortestSplash)
        fFail(loading, "time_per_splash " + std::string(splashes.attribute("time_per_splash").value()) +
                           " is too short to read a splash: give at least " +
                           std::to_string(int(rules::kShortestSplash)) + " s (a key or click skips it)");
      for (pugi::xml_node splash : splashes.children()) {
        const std::string path = splash.child_value("FILE");
        // Splash paths are looked up as plain files, not resource names, so each must appear in
        // fPlainFiles exactly as written.
        if (!mTree.fPlainFiles().count(path))
          fFail(loading, "the splash \"" + path + "\" is not a plain file under Resources");
      }
    }
    const std::string data = "data data.xml";
    if (const pugi::xml_document* doc = fXml(data)) {
      for (const char* part : {"ear_tile", "ear_line"}) {
        // The ear_tile and ear_line pictures of data.xml must resolve into one of
        // rules::kEarlyGroups; an unresolved picture is left to the reference check.
        const Lookup found =
            mTree.fFind(doc->document_element().child("ear").child(part).child_value("FILE"));
        if (found.bytes && !fContains(rules::kEarlyGroups, found.group))
          fFail(data, std::string(part) + " lies in \"" + found.group +
                          "\", which is registered only after the side bars are loaded");
      }
    }
  }

  const ResourceTree& mTree;
  CheckReport mReport;
  // Parsed documents keyed "group file", or the bare file for a group with an empty name; they own
  // the nodes held in mWindows.
  std::map<std::string, std::unique_ptr<pugi::xml_document>> mDocs;
  // strings.xml keys mapped to their texts, with the first row of each key winning.
  std::map<std::string, std::string> mTexts;
  std::set<std::string> mFontNames;
  std::set<std::string> mSoundNames;
  std::string mEdition;
  // Edition file names by role (scenes, store, tutorial, trophies, player, leaderboard), empty
  // when the edition does not give one.
  std::map<std::string, std::string> mEditionFiles;
  // Accepted windows by _name, each mapped to the root node of its window file.
  std::map<std::string, pugi::xml_node> mWindows;
  std::map<std::string, std::string> mWindowClass;
  std::vector<std::pair<std::string, std::string>> mPageLists;  // list file, window
  std::set<long> mLevelIds;
  // The number of packs in packs_description.xml, 0 until fCheckCatalogue has run.
  int mPackCount = 0;
  // The mistake panel's slot count, empty until ambient.xml gives a two-number grid.
  std::optional<int> mErrorSlots;
};

}  // namespace

// Each call builds a new Checker, so no state carries over between runs, and the tree is read
// through a const reference only.
CheckReport fCheckContent(const ResourceTree& tree) { return Checker(tree).fRun(); }

}  // namespace contentkit
