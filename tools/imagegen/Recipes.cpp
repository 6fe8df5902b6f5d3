#include "tools/imagegen/Recipes.h"

#include "tools/imagegen/Compose.h"
#include "tools/imagegen/Shapes.h"
#include "tools/levels/LevelRules.h"
#include "tools/levels/LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

namespace imagekit {

namespace {

// One calm palette for the whole game, built on a colour-blind-safe set: filled cells are
// dark ink, unknown cells light paper, crosses a mid-tone X, so the three differ in
// lightness and shape, never by hue alone.
namespace palette {
const Rgba kPaper = fHex(0xF4EFE3);
const Rgba kPaperLine = fHex(0xCBC3B0);
const Rgba kInk = fHex(0x263545);
const Rgba kInkSoft = fHex(0x4A5D70);
const Rgba kCross = fHex(0xD55E00);
const Rgba kBlue = fHex(0x0072B2);
const Rgba kSky = fHex(0x56B4E9);
const Rgba kGold = fHex(0xE69F00);
const Rgba kLightGold = fHex(0xF6CD5B);
const Rgba kGreen = fHex(0x009E73);
const Rgba kPink = fHex(0xCC79A7);
const Rgba kPanel = fHex(0xFBF8F1);
const Rgba kBackTop = fHex(0xDDE7EE);
const Rgba kBackBottom = fHex(0xB3C6D4);
const Rgba kWhite = fHex(0xFFFFFF);
const Rgba kShadow = fHex(0x1B2733, 0.35f);
}  // namespace palette
using namespace palette;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kCell = 24;
constexpr int kFrame = 48;  // the cell the effect pictures are drawn for

float fEase(float t) { return t * t * (3 - 2 * t); }

// A picture of one plain fill.
Canvas fFilled(int w, int h, const Paint& paint) {
  Canvas c(w, h);
  c.fFill(fRect(0, 0, float(w), float(h)), paint);
  return c;
}

Canvas fFilled(int w, int h, const Rgba& colour) { return fFilled(w, h, fSolid(colour)); }

// A raised rounded body with a soft shadow, a top-to-bottom gradient and a thin rim.
void fRaised(Canvas& c, float x, float y, float w, float h, float radius, const Rgba& top,
             const Rgba& bottom) {
  const Shape body = fRoundRect(x, y, w, h, radius);
  fShadow(c, body, 0, 2, 2, kShadow);
  c.fFill(body, fLinear({0, y}, top, {0, y + h}, bottom));
  c.fFill(fOutline(fOffset(body, -1), 1.2f), fWithAlpha(kWhite, 0.35f));
}

void fPanel(Canvas& c, float radius) {
  const float w = c.fWidth() - 12.0f, h = c.fHeight() - 12.0f;
  const Shape body = fRoundRect(6, 4, w, h, radius);
  fShadow(c, body, 0, 3, 3, kShadow);
  c.fFill(body, fLinear({0, 4}, kPanel, {0, 4 + h}, fMix(kPanel, kPaper, 0.8f)));
  c.fFill(fOutline(body, 2.5f), kInkSoft);
  c.fFill(fOutline(fOffset(body, -6), 1.0f), fWithAlpha(kPaperLine, 0.8f));
}

// A round button with an icon, five states.
Canvas fIconButton(const std::function<Shape(float, float, float)>& icon, const Rgba& face) {
  return fButtonStrip(64, 64, [&](Canvas& c) {
    fRaised(c, 6, 5, 52, 52, 26, fMix(face, kWhite, 0.25f), face);
    c.fFill(icon(32, 31, 28), kWhite);
  });
}

Canvas fTextButton(int w, int h, const Rgba& face) {
  return fButtonStrip(w / 5, h, [&](Canvas& c) {
    fRaised(c, 4, 3, c.fWidth() - 8.0f, c.fHeight() - 9.0f, (c.fHeight() - 9.0f) / 2,
            fMix(face, kWhite, 0.3f), face);
  });
}

// A cell of the board at (x, y): paper, or ink when filled.
void fBoardCell(Canvas& c, float x, float y, float size, bool filled) {
  c.fFill(fRect(x, y, size, size), filled ? kInk : kPaper);
}

}  // namespace

// A level picture drawn as a small solved board.
Canvas fBoardPicture(const PuzzlePicture& p, int w, int h, bool withGrid) {
  Canvas c(w, h);
  const float cell = std::floor(std::min((w - 8.0f) / p.columns, (h - 8.0f) / p.rows));
  const float x0 = std::floor((w - cell * p.columns) / 2), y0 = std::floor((h - cell * p.rows) / 2);
  c.fFill(fRect(x0 - 3, y0 - 3, cell * p.columns + 6, cell * p.rows + 6), kInkSoft);
  for (int r = 0; r < p.rows; ++r) {
    for (int col = 0; col < p.columns; ++col)
      fBoardCell(c, x0 + col * cell, y0 + r * cell, cell, p.cells[r * p.columns + col] == '#');
  }
  if (withGrid) {
    for (int i = 1; i < p.columns; ++i)
      c.fFill(fRect(x0 + i * cell - 0.5f, y0, i % 5 ? 1.0f : 2.0f, cell * p.rows),
              fWithAlpha(kPaperLine, 0.9f));
    for (int i = 1; i < p.rows; ++i)
      c.fFill(fRect(x0, y0 + i * cell - 0.5f, cell * p.columns, i % 5 ? 1.0f : 2.0f),
              fWithAlpha(kPaperLine, 0.9f));
  }
  return c;
}

namespace {

// A board with its clue numbers at one step of being solved: 0 nothing revealed, 1 the
// filled cells of the top rows, 2 those rows fully settled with crosses, 3 all solved.
Canvas fHelpBoard(const PuzzlePicture& p, int step) {
  Canvas c(280, 268);
  const float cell = 36, x0 = 86, y0 = 78;
  auto filled = [&](int r, int col) { return p.cells[r * p.columns + col] == '#'; };
  auto runs = [&](bool row, int index) {
    std::vector<int> list;
    int run = 0;
    const int length = row ? p.columns : p.rows;
    for (int k = 0; k <= length; ++k) {
      const bool on = k < length && (row ? filled(index, k) : filled(k, index));
      if (on)
        ++run;
      else if (run > 0)
        list.push_back(run), run = 0;
    }
    return list;
  };
  for (int r = 0; r < p.rows; ++r) {
    const std::vector<int> list = runs(true, r);
    for (size_t i = 0; i < list.size(); ++i)
      c.fFill(fDigit(list[i], x0 - 16 - 20 * float(list.size() - 1 - i), y0 + r * cell + cell / 2, 18, 3),
              kInk);
  }
  for (int col = 0; col < p.columns; ++col) {
    const std::vector<int> list = runs(false, col);
    for (size_t i = 0; i < list.size(); ++i)
      c.fFill(fDigit(list[i], x0 + col * cell + cell / 2, y0 - 18 - 22 * float(list.size() - 1 - i), 18, 3),
              kInk);
  }
  c.fFill(fRect(x0 - 3, y0 - 3, cell * p.columns + 6, cell * p.rows + 6), kInkSoft);
  for (int r = 0; r < p.rows; ++r) {
    for (int col = 0; col < p.columns; ++col) {
      const float x = x0 + col * cell, y = y0 + r * cell;
      const bool shown = step == 3 || (step >= 1 && r < 2 + step);
      c.fFill(fRect(x + 0.5f, y + 0.5f, cell - 1, cell - 1), shown && filled(r, col) ? kInk : kPaper);
      if (shown && !filled(r, col) && step >= 2)
        c.fFill(fCross(x + cell / 2, y + cell / 2, cell * 0.45f, 4), kCross);
    }
  }
  return c;
}

// A full-screen background: a soft gradient with a faint pattern of cells.
Canvas fBackground(const Rgba& top, const Rgba& bottom, int seed) {
  Canvas c(1024, 768);
  c.fFill(fRect(0, 0, 1024, 768), fLinear({0, 0}, top, {0, 768}, bottom));
  c.fMap([&](Rgba p, int x, int y) {
    const int cx = x / 32, cy = y / 32;
    const float n = fTileNoise(float(cx), float(cy), 32, 24, 4, seed);
    const bool inCell = x % 32 > 2 && y % 32 > 2;
    return inCell && n > 0.62f ? fMix(p, kWhite, 0.12f) : p;
  });
  return c;
}

Canvas fCoinFrame(float t, int size) {
  Canvas c(size, size);
  const float squeeze = std::abs(std::cos(t * kPi));
  const float s = size / 2.0f;
  const float rx = std::max(1.5f, (s - 2) * squeeze);
  const Shape coin = [=](float x, float y) {
    const float dx = (x - s) / rx, dy = (y - s) / (s - 2);
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, s - 2);
  };
  c.fFill(coin, fLinear({0, 0}, kLightGold, {0, float(size)}, kGold));
  c.fFill(fOutline(coin, 1.5f), fHex(0xB87800));
  if (squeeze > 0.4f) c.fFill(fIntersect(fStar(s, s, size * 0.5f), coin), fWithAlpha(kWhite, 0.7f * squeeze));
  return c;
}

Canvas fStarIcon(int w, int h, bool earned) {
  Canvas c(w, h);
  const Shape star = fStar(w / 2.0f, h / 2.0f, std::min(w, h) * 0.92f);
  if (earned) {
    fShadow(c, star, 0, 1, 1, kShadow);
    c.fFill(star, fLinear({0, 0}, kLightGold, {0, float(h)}, kGold));
  } else {
    c.fFill(star, fWithAlpha(kInkSoft, 0.25f));
    c.fFill(fOutline(star, 1.5f), fWithAlpha(kInkSoft, 0.6f));
  }
  return c;
}

// A star not yet earned on a coloured level tile: a dark well with a light rim, which
// shows on the blue tile and on the gold one alike.
Canvas fStarSlot(int w, int h) {
  Canvas c(w, h);
  const Shape star = fStar(w / 2.0f, h / 2.0f, std::min(w, h) * 0.92f);
  c.fFill(star, fWithAlpha(kInk, 0.45f));
  c.fFill(fOutline(star, 1.5f), fWithAlpha(kWhite, 0.85f));
  return c;
}

Canvas fSideBySide(const std::vector<Canvas>& cells) {
  Canvas c(cells[0].fWidth() * int(cells.size()), cells[0].fHeight());
  for (size_t i = 0; i < cells.size(); ++i) c.fPaste(cells[i], int(i) * cells[0].fWidth(), 0);
  return c;
}

void fAddGame(std::vector<Recipe>& list) {
  const std::string game = "data/share/image/game";
  auto add = [&](std::string file, int w, int h, std::string layout, std::function<Canvas()> make) {
    list.push_back({Destination::Resources, game, std::move(file), w, h, std::move(layout), std::move(make)});
  };
  // The one picture the level format requires and nothing draws.
  add(levelkit::kSelectionPicture, kCell, kCell, "translucent square", [] {
    Canvas c(kCell, kCell);
    c.fFill(fRoundRect(1, 1, 22, 22, 3), fWithAlpha(kSky, 0.35f));
    return c;
  });
  // The cell pictures of effects.xml are drawn for a 48-pixel cell and scaled to each
  // level's cell size when it loads: shapes drawn in units of the cell (u) keep their
  // proportions at every size.
  constexpr float u = kFrame / 24.0f;
  add("cell_yes.png", 6 * kFrame, kFrame, "6 frames: the ink square grows; last frame final", [u] {
    return fSheet(6, kFrame, kFrame, [u](Canvas& c, float t) {
      const float s = (4 + 20 * fEase(t)) * u;
      c.fFill(fRoundRect(12 * u - s / 2, 12 * u - s / 2, s, s, 3 * u * (1 - t)), kInk);
    });
  });
  add("cell_no.png", 6 * kFrame, kFrame, "6 frames: the cross is drawn; last frame final", [u] {
    return fSheet(6, kFrame, kFrame, [u](Canvas& c, float t) {
      const float a = std::min(1.0f, t * 2), b = std::max(0.0f, t * 2 - 1);
      c.fFill(fSegment({6 * u, 6 * u}, {(6 + 12 * a) * u, (6 + 12 * a) * u}, 3 * u), kCross);
      if (b > 0) c.fFill(fSegment({18 * u, 6 * u}, {(18 - 12 * b) * u, (6 + 12 * b) * u}, 3 * u), kCross);
    });
  });
  // A veil, not a cover: the tutorial locks cells the player has already
  // opened, and their fill or cross must still show through.
  add("cell_locked.png", kFrame, kFrame, "translucent hatch over a locked cell", [u] {
    Canvas c(kFrame, kFrame);
    const float size = 24 * u;
    c.fFill(fRect(0, 0, size, size), fWithAlpha(fHex(0xE3DCCB), 0.35f));
    for (int i = -24; i < 24; i += 6)
      c.fFill(fIntersect(fSegment({float(i) * u, size}, {(float(i) + 24) * u, 0}, 1.5f * u),
                         fRect(0, 0, size, size)),
              fWithAlpha(kInkSoft, 0.45f));
    return c;
  });
  add("cell_end.png", 8 * kFrame, kFrame, "8 frames of a shine sweeping over a cell, ending clear", [u] {
    return fSheet(8, kFrame, kFrame, [u](Canvas& c, float t) {
      const float x = (-12 + 48 * t) * u;
      c.fFill(
          fIntersect(fSegment({x - 6 * u, 30 * u}, {x + 6 * u, -6 * u}, 8 * u), fRect(0, 0, 24 * u, 24 * u)),
          fWithAlpha(kWhite, 0.7f * std::sin(t * kPi)));
    });
  });
  add("num_cross.png", 144, 24, "6 frames of a strike line over a clue number", [] {
    return fSheet(6, 24, 24, [](Canvas& c, float t) {
      c.fFill(fSegment({5, 18}, {5 + 14 * fEase(t), 6}, 2.5f), kCross);
    });
  });
  {
    // The frame around the board, cut into its nine pieces of 16. The game lays the
    // frame half a corner (8 pixels) past every edge of the board, so the band is drawn
    // in the outer 8 pixels of each piece only: the frame sits outside the cells and
    // covers none of them, whatever the cell size.
    auto frame = std::make_shared<std::vector<Canvas>>();
    auto pieces = [frame] {
      if (frame->empty()) {
        Canvas c(48, 48);
        const Shape cells = fRect(8, 8, 32, 32);
        const Shape band = fSubtract(fRoundRect(1, 1, 46, 46, 7), cells);
        fShadow(c, fSubtract(fRoundRect(1, 1, 46, 46, 7), fOffset(cells, 1)), 0, 1, 1, kShadow);
        c.fFill(band, kInkSoft);
        c.fFill(fIntersect(fOutline(fRoundRect(3, 3, 42, 42, 5), 1), fSubtract(band, cells)),
                fWithAlpha(kWhite, 0.35f));
        // Whatever the shadow's blur spread inwards is taken off again.
        c.fMap(
            [](Rgba colour, int x, int y) { return x >= 8 && x < 40 && y >= 8 && y < 40 ? Rgba{} : colour; });
        *frame = fNineCut(c, 16);
      }
      return *frame;
    };
    const char* names[] = {"brd_ul", "brd_up", "brd_ur", "brd_lt", nullptr,
                           "brd_rt", "brd_dl", "brd_dn", "brd_dr"};
    for (int i = 0; i < 9; ++i) {
      if (names[i])
        add(std::string(names[i]) + ".png", 16, 16, "board frame piece: band in the outer half (edges tile)",
            [pieces, i] { return pieces()[i]; });
    }
  }
  add("ruler_bg.png", 512, 130, "ruler band behind the clue numbers (tiles along its length)", [] {
    Canvas c(512, 130);
    c.fFill(fRect(0, 0, 512, 130),
            fLinear({0, 0}, fWithAlpha(kPanel, 0.0f), {0, 130}, fWithAlpha(kPanel, 0.85f)));
    c.fFill(fRect(0, 128, 512, 2), kPaperLine);
    return c;
  });
  // The ticks stand on the board's edge; the frame covers their first 8 pixels.
  add("tick.png", 2, 14, "cell tick of the ruler", [] { return fFilled(2, 14, kPaperLine); });
  add("tick_block.png", 2, 22, "block tick of the ruler", [] { return fFilled(2, 22, kInkSoft); });
  add("hl_h.png", 512, kCell, "row highlight", [] { return fFilled(512, kCell, fWithAlpha(kSky, 0.22f)); });
  add("hl_v.png", kCell, 512, "column highlight",
      [] { return fFilled(kCell, 512, fWithAlpha(kSky, 0.22f)); });
  // The sign also marks a mistaken cell of the board: a light rim keeps it apart from the
  // cross or the fill beneath it.
  add("err_sign.png", 240, 40, "6 frames: a mistake sign pops in", [] {
    return fSheet(6, 40, 40, [](Canvas& c, float t) {
      const float s = 30 * (t < 0.7f ? t / 0.7f * 1.15f : 1.15f - 0.15f * (t - 0.7f) / 0.3f);
      c.fFill(fCircle(20, 20, s / 2 + 3), kWhite);
      c.fFill(fCircle(20, 20, s / 2), kCross);
      c.fFill(fCross(20, 20, s * 0.4f, s * 0.12f), kWhite);
    });
  });
  // A slot past the allowed mistakes: a padlock on a grey disc, so the
  // free slots (the rings of the panel) read as the mistakes left.
  add("err_lock.png", 40, 40, "locked mistake slot: a padlock on a grey disc", [] {
    Canvas c(40, 40);
    c.fFill(fCircle(20, 20, 15), fWithAlpha(kInkSoft, 0.25f));
    c.fFill(fRing(20, 15, 5, 2.5f), fWithAlpha(kInkSoft, 0.8f));
    c.fFill(fRoundRect(12, 17, 16, 12, 2), fWithAlpha(kInkSoft, 0.8f));
    return c;
  });
  // The panel draws a ring where each of its six slots lies (slot centres
  // 46 pixels apart from x 35), so the mistakes still allowed show empty.
  add("err_bg.png", 300, 56, "mistake panel with six empty slot rings", [] {
    Canvas c(300, 56);
    fPanel(c, 20);
    for (int slot = 0; slot < 6; ++slot)
      c.fFill(fRing(35.0f + 46.0f * static_cast<float>(slot), 28, 13, 2.5f), fWithAlpha(kInkSoft, 0.5f));
    return c;
  });
  add("hint_btn.png", 400, 80, "5 frames: bulb button with 0-4 hints", [] {
    return fSheet(5, 80, 80, [](Canvas& c, float t) {
      const int hints = int(std::lround(t * 4));
      fRaised(c, 6, 5, 68, 68, 34, fMix(kGold, kWhite, 0.3f), kGold);
      c.fFill(fBulb(36, 38, 40), kWhite);
      c.fFill(fCircle(60, 20, 13), kInk);
      c.fFill(fDigit(hints, 60, 20, 14, 2.5f), kWhite);
    });
  });
  add("hint_glow.png", 100, 100, "glow behind the hint button", [] {
    Canvas c(100, 100);
    c.fFill(fCircle(50, 50, 50),
            fRadial({50, 50}, 50, fWithAlpha(kLightGold, 0.8f), fWithAlpha(kLightGold, 0)));
    return c;
  });
  add("store_btn.png", 400, 80, "5 button cells: shop bag", [] {
    return fButtonStrip(80, 80, [](Canvas& c) {
      fRaised(c, 6, 5, 68, 68, 34, fMix(kGreen, kWhite, 0.3f), kGreen);
      c.fFill(fBag(40, 40, 36), kWhite);
    });
  });
  add("pause_btn.png", 320, 64, "5 button cells: pause bars",
      [] { return fIconButton([](float x, float y, float s) { return fPauseBars(x, y, s); }, kBlue); });
  add("reset_btn.png", 64, 64, "grey cancel mark, tinted by the game", [] {
    Canvas c(64, 64);
    c.fFill(fCircle(32, 32, 28), fWithAlpha(kWhite, 0.85f));
    c.fFill(fRing(32, 32, 28, 3), fHex(0x9AA5B0));
    c.fFill(fCross(32, 32, 22, 6), fHex(0x9AA5B0));
    return c;
  });
  add("tool_switch.png", 360, 72, "check box: 0-2 cross tool states, 3 fill tool overlay, 4 unused", [] {
    Canvas states = fButtonStrip(
        72, 72,
        [](Canvas& c) {
          fRaised(c, 6, 5, 60, 60, 12, kPanel, fMix(kPanel, kPaper, 0.9f));
          c.fFill(fCross(36, 35, 26, 6), kCross);
        },
        3);
    Canvas c(360, 72);
    c.fPaste(states, 0, 0);
    Canvas fill(72, 72);
    fRaised(fill, 6, 5, 60, 60, 12, kPanel, fMix(kPanel, kPaper, 0.9f));
    fill.fFill(fRoundRect(22, 21, 28, 28, 4), kInk);
    c.fPaste(fill, 216, 0);
    return c;
  });
  add("hint_fly.png", 192, 48, "4 frames: a twinkling bulb in flight", [] {
    return fSheet(4, 48, 48, [](Canvas& c, float t) {
      fGlow(c, fCircle(24, 22, 12 + 3 * std::sin(t * kPi)), 4, fWithAlpha(kLightGold, 0.9f));
      c.fFill(fBulb(24, 24, 28), kWhite);
    });
  });
  add("spark.png", 16, 16, "particle", [] {
    Canvas c(16, 16);
    c.fFill(fCircle(8, 8, 8), fRadial({8, 8}, 8, kWhite, fWithAlpha(kLightGold, 0)));
    return c;
  });
  add("glow.png", 32, 32, "soft round glow", [] {
    Canvas c(32, 32);
    c.fFill(fCircle(16, 16, 16), fRadial({16, 16}, 16, fWithAlpha(kWhite, 0.9f), fWithAlpha(kWhite, 0)));
    return c;
  });
  add("coin.png", 256, 32, "8 frames of a spinning coin", [] {
    return fSheet(8, 32, 32, [](Canvas& c, float t) { c.fPaste(fCoinFrame(t * 7 / 8, 32), 0, 0); });
  });
  add("tut_arrow.png", 256, 64, "4 frames: a bobbing pointer arrow", [] {
    return fSheet(4, 64, 64, [](Canvas& c, float t) {
      const float dy = 6 * std::sin(t * kPi);
      const Shape arrow = fArrow(32, 28 + dy, 44, kPi / 2);
      fShadow(c, arrow, 0, 2, 2, kShadow);
      c.fFill(arrow, kGold);
      c.fFill(fOutline(arrow, 2), fHex(0xA66F00));
    });
  });
  // Drawn for a 48-pixel cell and scaled to the level's cell: the ring pulses out to the
  // cell's edge.
  add("tut_cell.png", 4 * kFrame, kFrame, "4 frames: a pulsing ring on a cell", [] {
    return fSheet(4, kFrame, kFrame, [](Canvas& c, float t) {
      const float inset = 8 - 6 * t;
      c.fFill(fOutline(fRoundRect(inset, inset, kFrame - 2 * inset, kFrame - 2 * inset, 8), 4),
              fWithAlpha(kGold, 1 - 0.6f * t));
    });
  });
  add("tut_panel.png", 700, 120, "tutorial message panel", [] {
    Canvas c(700, 120);
    fPanel(c, 18);
    c.fFill(fCircle(52, 58, 30), kGold);
    c.fFill(fBulb(52, 60, 36), kWhite);
    return c;
  });
}

void fAddGui(std::vector<Recipe>& list, const std::vector<PuzzlePicture>& pictures) {
  const std::string gui = "data/share/image/gui";
  auto add = [&](std::string file, int w, int h, std::string layout, std::function<Canvas()> make) {
    list.push_back({Destination::Archive, gui, std::move(file), w, h, std::move(layout), std::move(make)});
  };
  add("ear_tile.png", 64, 64, "side-bar texture, tiles both ways", [] {
    Canvas c(64, 64);
    c.fMap([](Rgba, int x, int y) {
      const float n = fTileNoise(x + 0.5f, y + 0.5f, 64, 64, 4, 3);
      return fMix(fHex(0x33475A), fHex(0x425A70), n);
    });
    return c;
  });
  add("ear_line.png", 12, 64, "side-bar edge band (tiles vertically)", [] {
    Canvas c(12, 64);
    c.fFill(fRect(0, 0, 12, 64), fLinear({0, 0}, kInk, {12, 0}, fWithAlpha(kInk, 0)));
    c.fFill(fRect(0, 0, 2, 64), kGold);
    return c;
  });
  add("white.png", 4, 4, "opaque white, tinted by colour", [] { return fFilled(4, 4, kWhite); });
  add("bg_title.png", 1024, 768, "title background", [] { return fBackground(kBackTop, kBackBottom, 1); });
  add("bg_frame.png", 1024, 768, "background of the browsers",
      [] { return fBackground(fHex(0xE6EDE4), fHex(0xBFCFBF), 2); });
  add("logo.png", 640, 200, "game logo in puzzle cells", [] {
    Canvas c(640, 200);
    const float cell = 16;
    fCellText(c, "PIXEL", (640 - fCellTextWidth("PIXEL", cell)) / 2 - 40, 12, cell, kInk);
    fCellText(c, "CROSS", (640 - fCellTextWidth("CROSS", cell)) / 2 + 40, 108, cell, kBlue);
    const Shape star = fStar(560, 44, 56);
    fShadow(c, star, 1, 2, 2, kShadow);
    c.fFill(star, fLinear({0, 16}, kLightGold, {0, 72}, kGold));
    return c;
  });
  add("btn_wide.png", 1100, 64, "5 cells of 220x64: normal, hover, pressed, selected, disabled",
      [] { return fTextButton(1100, 64, kBlue); });
  add("btn_mid.png", 800, 52, "5 cells of 160x52", [] { return fTextButton(800, 52, kBlue); });
  const std::pair<const char*, std::function<Shape(float, float, float)>> icons[] = {
      {"btn_prev.png", [](float x, float y, float s) { return fChevron(x - 2, y, s, kPi); }},
      {"btn_next.png", [](float x, float y, float s) { return fChevron(x + 2, y, s, 0); }},
      {"btn_close.png", [](float x, float y, float s) { return fCross(x, y, s * 0.55f, s * 0.17f); }},
      {"btn_back.png", [](float x, float y, float s) { return fArrow(x, y, s, kPi); }},
      {"btn_shop.png", [](float x, float y, float s) { return fBag(x, y, s); }},
      {"btn_trophy.png", [](float x, float y, float s) { return fCup(x, y, s); }},
      {"btn_options.png", [](float x, float y, float s) { return fCog(x, y, s); }},
      {"btn_packs.png", [](float x, float y, float s) { return fGrid(x, y, s * 0.9f); }},
      {"btn_help.png", [](float x, float y, float s) { return fQuestion(x, y, s); }},
      {"btn_home.png", [](float x, float y, float s) { return fHouse(x, y, s); }},
  };
  for (const auto& [file, icon] : icons) {
    const auto shape = icon;
    add(file, 320, 64, "5 cells of 64x64 with the icon", [shape] { return fIconButton(shape, kBlue); });
  }
  const std::tuple<const char*, int, int> panels[] = {
      {"panel_dialog.png", 560, 300}, {"panel_big.png", 780, 580}, {"panel_finish.png", 620, 480},
      {"panel_popup.png", 560, 200},  {"panel_bar.png", 1024, 80}, {"panel_small.png", 220, 64},
      {"panel_shop.png", 920, 580}};
  for (const auto& [file, w, h] : panels) {
    const int pw = w, ph = h;
    add(file, w, h, "dialog body", [pw, ph] {
      Canvas c(pw, ph);
      fPanel(c, std::min(22.0f, ph / 3.0f));
      return c;
    });
  }
  add("checkbox.png", 240, 48, "5 cells: 0-2 box states, 3 tick overlay, 4 unused", [] {
    Canvas c(240, 48);
    c.fPaste(fButtonStrip(
                 48, 48,
                 [](Canvas& cell) {
                   fRaised(cell, 6, 5, 36, 36, 7, kPanel, fMix(kPanel, kPaper, 0.9f));
                   cell.fFill(fOutline(fRoundRect(6, 5, 36, 36, 7), 2), kInkSoft);
                 },
                 3),
             0, 0);
    Canvas tick(48, 48);
    tick.fFill(fCheck(24, 23, 22, 5), kGreen);
    c.fPaste(tick, 144, 0);
    return c;
  });
  // The simple slider draws the left half across the whole track and the right half
  // from the track's start up to the thumb.
  add("slider_track.png", 640, 24, "2 halves: empty part, filled part", [] {
    Canvas c(640, 24);
    c.fFill(fRoundRect(4, 7, 312, 10, 5), fWithAlpha(kInkSoft, 0.3f));
    c.fFill(fRoundRect(324, 7, 312, 10, 5), kBlue);
    return c;
  });
  add("slider_thumb.png", 28, 40, "slider thumb", [] {
    Canvas c(28, 40);
    fRaised(c, 3, 3, 22, 32, 8, kPanel, fMix(kPanel, kPaperLine, 0.5f));
    c.fFill(fOutline(fRoundRect(3, 3, 22, 32, 8), 2), kBlue);
    return c;
  });
  add("edit_bg.png", 420, 56, "name entry box", [] {
    Canvas c(420, 56);
    c.fFill(fRoundRect(4, 4, 412, 48, 10), kWhite);
    c.fFill(fOutline(fRoundRect(4, 4, 412, 48, 10), 2.5f), kBlue);
    return c;
  });
  add("list_bg.png", 420, 280, "list box of 7 rows of 40", [] {
    Canvas c(420, 280);
    c.fFill(fRoundRect(2, 2, 416, 276, 10), kWhite);
    for (int i = 1; i < 7; ++i) c.fFill(fRect(12, i * 40.0f, 396, 1), fWithAlpha(kPaperLine, 0.7f));
    c.fFill(fOutline(fRoundRect(2, 2, 416, 276, 10), 2), kInkSoft);
    return c;
  });
  add("list_sel.png", 420, 40, "selected row", [] {
    Canvas c(420, 40);
    c.fFill(fRoundRect(4, 3, 412, 34, 8), fWithAlpha(kSky, 0.45f));
    return c;
  });
  // The 13-cell slider reads: decrease button 0-2, increase button 3-5, thumb 6-8 (each
  // normal, hover, pressed), start cap 9, track 10, end cap 11, fill 12. Every cell is
  // drawn for a slider running left to right; the slider turns them along its line. The
  // track and the fill tile along their height, so they are bands running down the cell.
  add("scroller13.png", 416, 32,
      "13 cells of 32: decrease 0-2, increase 3-5, thumb 6-8, caps 9 and 11, "
      "track 10, fill 12",
      [] {
        const Rgba states[3] = {kInkSoft, kBlue, fMix(kBlue, kInk, 0.5f)};
        Canvas strip(416, 32);
        auto cell = [&strip](int index, const std::function<void(Canvas&)>& draw) {
          Canvas c(32, 32);
          draw(c);
          strip.fPaste(c, index * 32, 0);
        };
        for (int s = 0; s < 3; ++s) {
          cell(s, [&](Canvas& c) { c.fFill(fChevron(15, 16, 18, kPi), states[s]); });
          cell(3 + s, [&](Canvas& c) { c.fFill(fChevron(17, 16, 18, 0), states[s]); });
          cell(6 + s, [&](Canvas& c) { c.fFill(fRoundRect(6, 5, 20, 22, 6), states[s]); });
        }
        const Rgba track = fWithAlpha(kInkSoft, 0.3f);
        cell(9, [&](Canvas& c) { c.fFill(fRoundRect(10, 10, 34, 12, 6), track); });
        cell(10, [&](Canvas& c) { c.fFill(fRect(10, 0, 12, 32), track); });
        cell(11, [&](Canvas& c) { c.fFill(fRoundRect(-12, 10, 34, 12, 6), track); });
        cell(12, [&](Canvas& c) { c.fFill(fRect(12, 0, 8, 32), kSky); });
        return strip;
      });
  add("dots.png", 32, 16, "2 cells: current page, other page", [] {
    Canvas c(32, 16);
    c.fFill(fCircle(8, 8, 6), kBlue);
    c.fFill(fCircle(24, 8, 4.5f), fWithAlpha(kInkSoft, 0.4f));
    return c;
  });
  add("level_tile.png", 360, 120, "3 cells: open, next, locked overlay", [] {
    Canvas c(360, 120);
    Canvas open(120, 120), next(120, 120), lock(120, 120);
    // The game prints the level number in white: both tiles are dark enough for it.
    fRaised(open, 8, 6, 104, 104, 16, fMix(kBlue, kSky, 0.5f), kBlue);
    fRaised(next, 8, 6, 104, 104, 16, kGold, fMix(kGold, kCross, 0.35f));
    lock.fFill(fRoundRect(8, 6, 104, 104, 16), fWithAlpha(kInk, 0.45f));
    lock.fFill(fPadlock(60, 58, 50), kWhite);
    c.fPaste(open, 0, 0);
    c.fPaste(next, 120, 0);
    c.fPaste(lock, 240, 0);
    return c;
  });
  add("star_small.png", 48, 24, "2 cells: missing, earned", [] {
    return fSideBySide({fStarSlot(24, 24), fStarIcon(24, 24, true)});
  });
  for (int i = 0; i < int(pictures.size()); ++i) {
    const PuzzlePicture picture = pictures[i];
    add("pack_" + std::to_string(i) + ".png", 240, 180, "pack thumbnail drawn from a level picture",
        [picture] {
          Canvas c(240, 180);
          fRaised(c, 6, 6, 228, 166, 14, kPanel, fMix(kPanel, kPaper, 0.9f));
          c.fPaste(fBoardPicture(picture, 150, 150, false), 45, 14);
          return c;
        });
  }
  add("pack_closed.png", 240, 180, "closed pack", [] {
    Canvas c(240, 180);
    fRaised(c, 6, 6, 228, 166, 14, fHex(0xC7CDD3), fHex(0xA9B2BB));
    c.fFill(fPadlock(120, 90, 80), kWhite);
    return c;
  });
  add("pack_glow.png", 260, 200, "highlight around a pack tile", [] {
    Canvas c(260, 200);
    fGlow(c, fOutline(fRoundRect(14, 14, 232, 172, 16), 4), 5, fWithAlpha(kGold, 0.9f));
    return c;
  });
  for (int earned = 0; earned < 2; ++earned) {
    add(earned ? "tr_open.png" : "tr_closed.png", 460, 96,
        earned ? "unlocked trophy tile" : "locked trophy tile", [earned] {
          Canvas c(460, 96);
          fRaised(c, 4, 4, 452, 86, 14, earned ? kPanel : fHex(0xE2E5E8), earned ? kPaper : fHex(0xCDD2D7));
          c.fFill(fCircle(48, 47, 32), earned ? kGold : fWithAlpha(kInkSoft, 0.35f));
          c.fFill(fCup(48, 50, 40), kWhite);
          if (!earned) c.fFill(fPadlock(72, 70, 26), kInkSoft);
          return c;
        });
  }
  add("icon_coin.png", 32, 32, "currency icon", [] { return fCoinFrame(0, 32); });
  add("icon_star.png", 32, 32, "star icon", [] { return fStarIcon(32, 32, true); });
  add("icon_heart.png", 32, 32, "heart icon", [] {
    Canvas c(32, 32);
    c.fFill(fHeart(16, 17, 28), fLinear({0, 0}, fHex(0xE07BB0), {0, 32}, kPink));
    return c;
  });
  add("shop_tile.png", 340, 220, "shop item tile", [] {
    Canvas c(340, 220);
    fPanel(c, 18);
    return c;
  });
  const std::tuple<const char*, Rgba, std::function<Shape()>> goods[] = {
      {"shop_hint.png", kGold, [] { return fBulb(48, 50, 56); }},
      {"shop_errors.png", kCross, [] { return fCross(48, 48, 30, 9); }},
      {"shop_health.png", kPink, [] { return fHeart(48, 50, 56); }},
      {"shop_refill.png", kGreen, [] { return fUnion(fBulb(40, 50, 48), fStar(70, 28, 26)); }},
      {"shop_refill_health.png", kGreen, [] { return fUnion(fHeart(40, 52, 48), fStar(70, 28, 26)); }},
      {"shop_soldout.png", fHex(0x9AA5B0), [] { return fCheck(48, 48, 40, 9); }},
  };
  for (const auto& [file, colour, shape] : goods) {
    const Rgba face = colour;
    const auto icon = shape;
    add(file, 96, 96, "shop item picture", [face, icon] {
      Canvas c(96, 96);
      fRaised(c, 6, 6, 84, 84, 42, fMix(face, kWhite, 0.3f), face);
      c.fFill(icon(), kWhite);
      return c;
    });
  }
  add("star_big.png", 128, 64, "2 cells: not earned, earned", [] {
    return fSideBySide({fStarIcon(64, 64, false), fStarIcon(64, 64, true)});
  });
  // Four steps of playing a small board: read the clues, fill the full rows, cross out
  // the empty cells, finish the picture. The board is cut to its clues and cells, so the
  // picture leaves room on its help page for a text of four lines.
  const PuzzlePicture teach = pictures[0];
  for (int page = 0; page < 4; ++page) {
    add("help_" + std::to_string(page + 1) + ".png", 520, 240, "help page example board", [teach, page] {
      Canvas c(520, 240);
      fPanel(c, 16);
      c.fPaste(fHelpBoard(teach, page).fCrop(0, 40, 280, 228), 40, 6);
      const Shape icon = page == 0   ? fQuestion(390, 120, 100)
                         : page == 1 ? fRoundRect(345, 75, 90, 90, 10)
                         : page == 2 ? fCross(390, 120, 70, 16)
                                     : fStar(390, 120, 118);
      c.fFill(icon, page == 2 ? kCross : page == 3 ? kGold : kInk);
      return c;
    });
  }
  add("cursor.png", 32, 32, "pointer, tip at (0,0)", [] {
    Canvas c(32, 32);
    const Shape arrow = fPolygon({{1, 1}, {1, 24}, {7, 18}, {11, 28}, {15, 26}, {11, 17}, {19, 17}});
    fShadow(c, arrow, 1, 2, 1, kShadow);
    c.fFill(arrow, kWhite);
    c.fFill(fOutline(arrow, 1.5f), kInk);
    return c;
  });
}

void fAddScreens(std::vector<Recipe>& list) {
  auto add = [&](std::string folder, std::string file, int w, int h, std::string layout,
                 std::function<Canvas()> make) {
    list.push_back({Destination::Resources, std::move(folder), std::move(file), w, h, std::move(layout),
                    std::move(make)});
  };
  const std::string back = "data/share/image/back";
  // One light tint per pack behind its boards: top colour, bottom colour, pattern seed.
  const std::tuple<std::uint32_t, std::uint32_t, int> packTints[] = {
      {0xE9EEF2, 0xC5D3DE, 4},  {0xEEEBE3, 0xD6CBB6, 5},  {0xE4EFEA, 0xB9D3C6, 8},  {0xEFE6EC, 0xD3BCCB, 9},
      {0xEEF0E0, 0xD2D9B4, 10}, {0xE3EEF5, 0xB6CFE2, 11}, {0xF3ECE2, 0xE0CBB3, 12}, {0xE8E7F3, 0xC4C2DE, 13},
  };
  for (int pack = 0; pack < int(std::size(packTints)); ++pack) {
    const auto [top, bottom, seed] = packTints[pack];
    add(back, "bg_pack" + std::to_string(pack) + ".png", 1024, 768,
        "background behind the boards of pack " + std::to_string(pack + 1),
        [top, bottom, seed] { return fBackground(fHex(top), fHex(bottom), seed); });
  }
  add(back, "load_bg.png", 1024, 768, "loading screen background",
      [] { return fBackground(kBackTop, kBackBottom, 6); });
  add(back, "load_logo.png", 600, 200, "loading screen logo", [] {
    Canvas c(600, 200);
    fCellText(c, "LOADING", (600 - fCellTextWidth("LOADING", 13)) / 2, 68, 13, kInk);
    return c;
  });
  add(back, "load_spin.png", 512, 64, "8 frames of a spinner of cells", [] {
    return fSheet(8, 64, 64, [](Canvas& c, float t) {
      const int lead = int(std::lround(t * 7));
      for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4 - kPi / 2;
        const float fade = float((lead - i + 8) % 8) / 8;
        c.fFill(fRoundRect(32 + 20 * std::cos(a) - 5, 32 + 20 * std::sin(a) - 5, 10, 10, 2),
                fWithAlpha(kInk, 1 - fade * 0.85f));
      }
    });
  });
  add("data/splash", "splash_team.png", 1024, 768, "team splash", [] {
    Canvas c = fBackground(kInk, fHex(0x1A2530), 7);
    const float cell = 18;
    fCellText(c, "MADE", (1024 - fCellTextWidth("MADE", cell)) / 2, 270, cell, kPaper);
    fCellText(c, "HERE", (1024 - fCellTextWidth("HERE", cell)) / 2, 400, cell, kGold);
    return c;
  });
}

// How the icon's board of 5x5 cells fills a square of `side` pixels, in whole
// pixels so that every line stays sharp: a clear margin, the frame, the cells
// and the lines between them (2 margins + 2 frames + 5 cells + 4 lines).
struct IconGrid {
  int side, margin, frame, cell, line;
};

// The game's icon: a small solved board (a heart, two cells crossed out) as
// the game draws its boards, ink on paper with light lines, in a blue frame.
Canvas fGameIcon(const IconGrid& g) {
  static const char* const kPicture[5] = {".#.#.", "#####", "#####", ".###.", "x.#.x"};
  Canvas c(g.side, g.side);
  const float outer = float(g.side - 2 * g.margin);
  const float inner = outer - 2.0f * float(g.frame);
  c.fFill(fRoundRect(float(g.margin), float(g.margin), outer, outer, 1.5f * float(g.frame)), kBlue);
  c.fFill(fRect(float(g.margin + g.frame), float(g.margin + g.frame), inner, inner), kPaperLine);
  const float size = float(g.cell);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const float x = float(g.margin + g.frame + column * (g.cell + g.line));
      const float y = float(g.margin + g.frame + row * (g.cell + g.line));
      const char mark = kPicture[row][column];
      c.fFill(fRect(x, y, size, size), mark == '#' ? kInk : kPaper);
      // A cross needs room: on the smallest board the crossed cell is plain orange.
      if (mark == 'x' && g.cell < 4) c.fFill(fRect(x, y, size, size), kCross);
      if (mark == 'x' && g.cell >= 4)
        c.fFill(fCross(x + size / 2, y + size / 2, size * 0.9f, std::max(1.2f, size / 4)), kCross);
    }
  }
  return c;
}

// The window's icon at the sizes desktops show: 16 (title bars, task bars),
// 32 (window switchers) and 48.
void fAddProgram(std::vector<Recipe>& list) {
  const IconGrid grids[] = {{16, 0, 1, 2, 1}, {32, 1, 3, 4, 1}, {48, 0, 2, 8, 1}};
  for (const IconGrid& grid : grids) {
    const std::string side = std::to_string(grid.side);
    list.push_back({Destination::Program, "program", "icon_" + side + ".png", grid.side, grid.side,
                    "the game's icon, a small solved board, for window lists (built into the program)",
                    [grid] { return fGameIcon(grid); }});
  }
}

// The ring of a stroke mark on an n-pixel cell, within its outer BoardRules::kMarkRing
// pixels (their last one for the smoothing), where the stroke's count never reaches.
Shape fMarkRing(float n) {
  constexpr float ring = float(levelkit::BoardRules::kMarkRing);
  return fOutline(fRoundRect(ring / 2, ring / 2, n - ring, n - ring, 4), ring - 1);
}

}  // namespace

std::vector<Recipe> fBoardRecipes(const std::vector<int>& cellSizes) {
  std::vector<Recipe> list;
  const std::string game = levelkit::kBoardImageGroup;
  const int block = levelkit::BoardRules::kBlockPicture;
  for (int cell : cellSizes) {
    const float n = float(cell);
    const int side = block * cell;
    list.push_back({Destination::Resources, game, levelkit::fBlockPicture(block, cell), side, side,
                    "one 5x5 block of " + std::to_string(cell) +
                        "-pixel cells: paper, thin inner lines, thick "
                        "outline",
                    [cell, side, block] {
                      // Whole pixels only: a one-pixel line starts each cell after the first,
                      // and the block's outline takes its two outer pixels.
                      Canvas c(side, side);
                      c.fFill(fRect(0, 0, float(side), float(side)), kPaper);
                      for (int i = 1; i < block; ++i) {
                        c.fFill(fRect(float(i * cell), 0, 1, float(side)), kPaperLine);
                        c.fFill(fRect(0, float(i * cell), float(side), 1), kPaperLine);
                      }
                      c.fFill(fSubtract(fRect(0, 0, float(side), float(side)),
                                        fRect(2, 2, float(side - 4), float(side - 4))),
                              kInkSoft);
                      return c;
                    }});
    list.push_back({Destination::Resources, game, levelkit::fSelectionPicture(true, cell), cell, cell,
                    "stroke mark of the fill tool on a " + std::to_string(cell) + "-pixel cell", [cell, n] {
                      Canvas c(cell, cell);
                      c.fFill(fRoundRect(3, 3, n - 6, n - 6, 3), fWithAlpha(kInk, 0.45f));
                      c.fFill(fMarkRing(n), kBlue);
                      return c;
                    }});
    list.push_back({Destination::Resources, game, levelkit::fSelectionPicture(false, cell), cell, cell,
                    "stroke mark of the cross tool on a " + std::to_string(cell) + "-pixel cell", [cell, n] {
                      Canvas c(cell, cell);
                      c.fFill(fCross(n / 2, n / 2, n / 2, std::max(3.0f, n / 8)), fWithAlpha(kCross, 0.6f));
                      c.fFill(fMarkRing(n), kCross);
                      return c;
                    }});
  }
  return list;
}

std::vector<Recipe> fRecipes(const std::vector<PuzzlePicture>& pictures) {
  std::vector<Recipe> list;
  fAddGame(list);
  fAddGui(list, pictures);
  fAddScreens(list);
  fAddProgram(list);
  return list;
}

namespace {

// Orders tried when packing the windows' atlases: they are held long enough
// for the smallest texture to be worth the search.
constexpr int kPackingOrders = 2000;

// The windows' atlas: the pages of the fonts the windows write with, and the
// pictures they draw between their texts (dim layer, buttons with labels,
// level tiles, icons, page dots, the pointer). The fonts are held from the
// start, and so is this atlas: it holds nothing large besides them. The
// windows' panels and backgrounds, drawn first under everything else, keep
// their own textures, and the tiles of the shop, the trophies and the packs
// have atlases of their own, held only while their lists are (a list draws
// its tiles' pictures and texts kind by kind).
AtlasRecipe fWindowsAtlas() {
  return {"data/share/image/gui",
          "gui_atlas.png",
          "gui_atlas.xml",
          {"data/share/font bold_32", "data/share/font bold_20", "data/share/font sans_20",
           "data/share/font small_14"},
          {"btn_wide.png", "btn_mid.png", "level_tile.png", "btn_prev.png", "btn_next.png", "btn_close.png",
           "btn_back.png", "panel_small.png", "star_big.png", "icon_coin.png", "icon_star.png",
           "icon_heart.png", "cursor.png", "star_small.png", "dots.png", "white.png"},
          Destination::Archive,
          2048,
          kPackingOrders};
}

// The browsers' menu bar: its buttons are drawn one after the other.
AtlasRecipe fMenuAtlas() {
  return {"data/share/image/gui",
          "menu_atlas.png",
          "menu_atlas.xml",
          {},
          {"btn_packs.png", "btn_trophy.png", "btn_help.png", "btn_shop.png", "btn_options.png"},
          Destination::Archive,
          1024};
}

// The shop's tiles and the pictures of its offers.
AtlasRecipe fShopAtlas() {
  return {"data/share/image/gui",
          "shop_atlas.png",
          "shop_atlas.xml",
          {},
          {"shop_tile.png", "shop_hint.png", "shop_errors.png", "shop_health.png", "shop_refill.png",
           "shop_refill_health.png", "shop_soldout.png"},
          Destination::Archive,
          512,
          kPackingOrders};
}

// A trophy's tile, locked and won: the trophy list draws them one after the other.
AtlasRecipe fTrophyAtlas() {
  return {"data/share/image/gui",
          "trophy_atlas.png",
          "trophy_atlas.xml",
          {},
          {"tr_open.png", "tr_closed.png"},
          Destination::Archive,
          512};
}

// The pack list's pictures: a pack's tile shows one or two of them under its texts.
AtlasRecipe fPacksAtlas(int packCount) {
  AtlasRecipe packs{"data/share/image/gui",
                    "packs_atlas.png",
                    "packs_atlas.xml",
                    {},
                    {"pack_glow.png"},
                    Destination::Archive,
                    512,
                    kPackingOrders};
  for (int pack = 0; pack < packCount; ++pack) packs.files.push_back("pack_" + std::to_string(pack) + ".png");
  packs.files.push_back("pack_closed.png");
  return packs;
}

}  // namespace

std::vector<AtlasRecipe> fAtlasRecipes(const std::vector<int>& cellSizes, int packCount) {
  AtlasRecipe board{
      levelkit::kBoardImageGroup,
      "board_atlas.png",
      "board_atlas.xml",
      {},
      {"brd_ul.png",    "brd_up.png",   "brd_ur.png",    "brd_lt.png",     "brd_rt.png",    "brd_dl.png",
       "brd_dn.png",    "brd_dr.png",   "tick.png",      "tick_block.png", "err_bg.png",    "err_lock.png",
       "err_sign.png",  "hint_btn.png", "hint_glow.png", "store_btn.png",  "reset_btn.png", "tool_switch.png",
       "pause_btn.png", "hint_fly.png", "coin.png"},
      Destination::Resources,
      512,
      kPackingOrders};
  AtlasRecipe stroke{levelkit::kBoardImageGroup,
                     "stroke_atlas.png",
                     "stroke_atlas.xml",
                     {"data/share/font sans_14"},
                     {"num_cross.png"}};
  // The largest marks first: they pack beside the font's page.
  std::vector<int> sizes = cellSizes;
  std::sort(sizes.rbegin(), sizes.rend());
  for (int cell : sizes)
    for (bool fill : {true, false}) stroke.files.push_back(levelkit::fSelectionPicture(fill, cell));
  return {board, stroke, fWindowsAtlas(), fMenuAtlas(), fShopAtlas(), fTrophyAtlas(), fPacksAtlas(packCount)};
}

}  // namespace imagekit
