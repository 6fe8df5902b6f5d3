/*
 * Tests reading and writing particle descriptions through fReadParticlesXml and
 * fWriteParticlesXml, and the G_PARTICLES effect that owns a system and its texture. Most cases
 * build an MC_PARTICLE_SYSTEM_EX on gTexture, parse a snippet with fParse, read it against kScreen
 * and compare getters. Refusals are checked by capturing stderr and looking for a "particle
 * description:" line that names the setting and its text. SpriteWorld serves textures and XML
 * files, and its reference counts show when an effect takes or gives back a texture.
 */
#include "engine/objects/G_PARTICLES.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/MR_PARTICLES_XML.h"
#include "engine/objects/SpriteWorld.h"
#include "support/CommaLocale.h"
#include "support/HostileNumbers.h"

using namespace MRV;
using MRV_GF::G_PARTICLES;
using sprite_test::SpriteWorld;

namespace {

// The returned node points into document, so callers keep the document alive as long as they use
// the node. A parse failure fails the test but still returns the empty root.
pugi::xml_node fParse(pugi::xml_document& document, const std::string& text) {
  EXPECT_TRUE(document.load_string(text.c_str())) << text;
  return document.document_element();
}

// Every system starts on this texture; a system whose description held no texture attribute still
// reports &gTexture after reading.
MC_TEXTURE gTexture(nullptr, MS_POINT2I(8, 8));

// Names every setting the reader knows, with values that differ from the defaults checked in the
// next test, so each read shows in a getter.
const char* kFollow =
    "<particles_follow texture=\"pics spark.png\" multiply=\"false\" maxCount=\"300\" spreadAngle=\"0.6\" "
    "frequency=\"60\" gravity=\"0 30\" area=\"4\">"
    "<lifetime>0.8</lifetime><velocity>0 -60</velocity><tangent>1.5</tangent><radial>-2</radial>"
    "<startSize>14</startSize><endSize>2</endSize>"
    "<startColor>ff0000ff</startColor><averColor>ffffd040</averColor><endColor>00ff8000</endColor>"
    "</particles_follow>";

// Circle and rectangle areas are centred on this screen's middle, (512, 384).
const MS_POINT2I kScreen(1024, 768);

}  // namespace

// multiply="false" gives ALPHA without ADDITIVE; frequency 60 gives a period of 1/60; the
// two-number gravity and velocity become vectors with z 0; a one-number area makes a circle of
// radius 4. The texture attribute replaces gTexture with world.fDefaultTexture().
TEST(ParticleDescription, EverySettingIsRead) {
  SpriteWorld world;
  pugi::xml_document document;
  MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
  MRV_GF::fReadParticlesXml(&system, fParse(document, kFollow), kScreen);
  EXPECT_EQ(system.fGetTexture(), world.fDefaultTexture());
  EXPECT_FALSE(system.fGetKey().fHas(MS_RENDER_STATE::ADDITIVE));
  EXPECT_TRUE(system.fGetKey().fHas(MS_RENDER_STATE::ALPHA));
  EXPECT_EQ(system.fGetMaximum(), 300);
  EXPECT_FLOAT_EQ(system.fGetSpread(), 0.6f);
  EXPECT_FLOAT_EQ(system.fGetFrequency(), 60.0f);
  EXPECT_FLOAT_EQ(system.fGetPeriod(), 1.0f / 60.0f);
  EXPECT_EQ(system.fGetGravity(), MS_VECTOR3(0, 30, 0));
  EXPECT_FALSE(system.fIsRectEmitter());
  EXPECT_EQ(system.fGetRadius(), 4.0f);
  EXPECT_FLOAT_EQ(system.fGetTemplate().lifetime, 0.8f);
  EXPECT_EQ(system.fGetVelocity(), MS_VECTOR3(0, -60, 0));
  EXPECT_FLOAT_EQ(system.fGetTangentialAcceleration(), 1.5f);
  EXPECT_FLOAT_EQ(system.fGetRadialAcceleration(), -2.0f);
  EXPECT_FLOAT_EQ(system.fGetStartSize(), 14.0f);
  EXPECT_FLOAT_EQ(system.fGetEndSize(), 2.0f);
  // Colours with a high alpha byte come through whole.
  EXPECT_EQ(system.fGetStartColor().fToARGB(), 0xff0000ffu);
  EXPECT_EQ(system.fGetAverageColor().fToARGB(), 0xffffd040u);
  EXPECT_EQ(system.fGetEndColor().fToARGB(), 0x00ff8000u);
}

// A texture attribute first resets the system to defaults (maximum 8096, lifetime 2, gravity 0
// 140, velocity 0 150, sizes 4 and 20, additive), and any given settings then override them.
// Without one nothing is read, not even maxCount. The no-texture case expects the same values, so
// a freshly built system already holds them. A lifetime of 0 or below leaves 2.
TEST(ParticleDescription, OnlyTheTextureGivesTheDefaultsAndNoTextureReadsNothing) {
  SpriteWorld world;
  struct Case {
    const char* xml;
    int maximum;
    float lifetime;
    MC_TEXTURE* texture;
  } cases[] = {
      {"<p texture=\"pics spark.png\"/>", 8096, 2.0f, nullptr},
      {"<p maxCount=\"5\"><lifetime>9</lifetime></p>", 8096, 2.0f, &gTexture},  // no texture: untouched
      {"<p texture=\"x\"><lifetime>0</lifetime></p>", 8096, 2.0f, nullptr},     // a lifetime must be above 0
      {"<p texture=\"x\"><lifetime>-1</lifetime></p>", 8096, 2.0f, nullptr},
      {"<p texture=\"x\" maxCount=\"12\"><lifetime>0.25</lifetime></p>", 12, 0.25f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document document;
    MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
    MRV_GF::fReadParticlesXml(&system, fParse(document, c.xml), kScreen);
    EXPECT_EQ(system.fGetMaximum(), c.maximum);
    EXPECT_FLOAT_EQ(system.fGetTemplate().lifetime, c.lifetime);
    // A null texture in the table means the world's default texture is expected.
    EXPECT_EQ(system.fGetTexture(), c.texture ? c.texture : world.fDefaultTexture());
    EXPECT_EQ(system.fGetGravity(), MS_VECTOR3(0, 140, 0));
    EXPECT_EQ(system.fGetVelocity(), MS_VECTOR3(0, 150, 0));
    EXPECT_EQ(system.fGetStartSize(), 4.0f);
    EXPECT_EQ(system.fGetEndSize(), 20.0f);
    EXPECT_TRUE(system.fGetKey().fHas(MS_RENDER_STATE::ADDITIVE));
  }
}

// A setting a damaged description gives as a number no effect can use is
// refused and named, and the system keeps its own value: a count, angle, rate
// or size of NaN or beyond an int reached the emitter's arithmetic.
TEST(ParticleDescription, HostileNumbersAreRefusedNamedAndTheSystemsValueKept) {
  // Each setting is fed every string from test::fHostileNumbers(). The test checks that stderr
  // names the setting with that exact text and that the getter still matches a system that never
  // read anything.
  SpriteWorld world;
  using Read = std::function<float(const MC_PARTICLE_SYSTEM_EX&)>;
  struct Case {
    const char* name;
    bool child;         // an element's text rather than an attribute
    bool pair;          // "x y", each axis named
    const char* field;  // how the refusal names it
    Read read;
  } cases[] = {
      {"maxCount", false, false, "p maxCount",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return static_cast<float>(s.fGetMaximum()); }},
      {"spreadAngle", false, false, "p spreadAngle",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetSpread(); }},
      {"frequency", false, false, "p frequency",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetFrequency(); }},
      {"gravity", false, true, "p gravity x",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetGravity().y; }},
      {"lifetime", true, false, "lifetime",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetTemplate().lifetime; }},
      {"velocity", true, true, "velocity x",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetVelocity().y; }},
      {"tangent", true, false, "tangent",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetTangentialAcceleration(); }},
      {"radial", true, false, "radial",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetRadialAcceleration(); }},
      {"startSize", true, false, "startSize",
       [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetStartSize(); }},
      {"endSize", true, false, "endSize", [](const MC_PARTICLE_SYSTEM_EX& s) { return s.fGetEndSize(); }},
  };
  // The earlier test shows the defaults a texture attribute brings equal a new system's values, so
  // comparing with fresh covers a value refused after that reset.
  const MC_PARTICLE_SYSTEM_EX fresh(&gTexture, nullptr);
  for (const Case& c : cases) {
    for (const std::string& hostile : test::fHostileNumbers()) {
      // Pair settings carry the bad value on both axes; field names the x axis, which is the
      // refusal this test looks for.
      const std::string value = c.pair ? hostile + " " + hostile : hostile;
      // The texture attribute is required, since without it the reader touches nothing and no
      // refusal would be made. Child settings go in as element text, the others as attributes of
      // the root p.
      const std::string xml =
          c.child ? "<p texture=\"t\"><" + std::string(c.name) + ">" + value + "</" + c.name + "></p>"
                  : "<p texture=\"t\" " + std::string(c.name) + "=\"" + value + "\"/>";
      SCOPED_TRACE(xml);
      pugi::xml_document document;
      MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
      // Capture must begin before the read and GetCapturedStderr ends it, so each case sees only
      // its own messages.
      testing::internal::CaptureStderr();
      MRV_GF::fReadParticlesXml(&system, fParse(document, xml), kScreen);
      const std::string said = testing::internal::GetCapturedStderr();
      // Attribute refusals are prefixed with the element name p, as in "p maxCount", while child
      // elements are named alone, as in "lifetime".
      EXPECT_NE(said.find(std::string("particle description: ") + c.field + " \"" + hostile + "\""),
                std::string::npos)
          << said;
      EXPECT_EQ(c.read(system), c.read(fresh));
    }
  }
}

// One number makes a circle of that radius at the screen centre; two make a width by height
// rectangle centred there; later pieces are ignored. The text is split on single blanks, so " 40"
// has an empty first piece read as width 0: left and right 512, top 384 - 20 = 364. "100 20" gives
// left 512 - 50 = 462 and top 384 - 10 = 374.
TEST(ParticleDescription, AreaIsARectangleOrACircleOnTheScreenCentre) {
  struct Case {
    const char* area;
    bool rect;
    float left, top, right, bottom, radius;
    const char* refused;  // the size stderr names, or null
  } cases[] = {
      {"40", false, 512, 384, 0, 0, 40, nullptr},
      {"40 ", false, 512, 384, 0, 0, 40, nullptr},  // a trailing blank adds no piece
      {"100 20", true, 462, 374, 562, 394, 0, nullptr},
      {"100 20 7", true, 462, 374, 562, 394, 0, nullptr},
      {" 40", true, 512, 364, 512, 404, 0, nullptr},  // an empty first piece is a width of 0
      {"", false, 1, 2, 0, 0, 3, nullptr},            // nothing: the area stays
      {"65536 -65536", true, 512 - 32768, 384 + 32768, 512 + 32768, 384 - 32768, 0, nullptr},
      // A size a damaged file gives beyond the data's pixels (the emitter
      // turns its edges into whole numbers) or as no number is refused: 0.
      {"1e10 -1e10", true, 512, 384, 512, 384, 0, "1e10"},
      {"65537 20", true, 512, 374, 512, 394, 0, "65537"},
      {"1e10", false, 512, 384, 0, 0, 0, "1e10"},
      {"nan inf", true, 512, 384, 512, 384, 0, "nan"},
      {"wide 20", true, 512, 374, 512, 394, 0, "wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("area '") + c.area + "'");
    MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
    // This earlier circle lets the empty-area case show that nothing changed: for a circle, left
    // and top report the centre.
    system.fSetEmitterCircle(1, 2, 3);
    pugi::xml_document document;
    testing::internal::CaptureStderr();
    MRV_GF::fReadParticlesXml(
        &system, fParse(document, std::string("<p texture=\"t\" area=\"") + c.area + "\"/>"), kScreen);
    const std::string said = testing::internal::GetCapturedStderr();
    // A clean area must print nothing at all, not merely nothing about the area.
    if (c.refused != nullptr) {
      EXPECT_NE(said.find(std::string("particle description: p area \"") + c.refused + "\""),
                std::string::npos)
          << said;
    } else {
      EXPECT_EQ(said, "");
    }
    // 65536 is still taken (half is 32768) and a negative height leaves top below bottom. A
    // refused size becomes 0, while the other piece is kept, as with "wide 20".
    EXPECT_EQ(system.fIsRectEmitter(), c.rect);
    EXPECT_FLOAT_EQ(system.fGetLeft(), c.left);
    EXPECT_FLOAT_EQ(system.fGetTop(), c.top);
    EXPECT_FLOAT_EQ(system.fGetRight(), c.right);
    EXPECT_FLOAT_EQ(system.fGetBottom(), c.bottom);
    EXPECT_FLOAT_EQ(system.fGetRadius(), c.radius);
  }
  // The centre is the given screen's, whatever its size.
  MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
  pugi::xml_document document;
  // On an 801 by 600 screen the centre x is 400, not 400.5: left is 400 - 50 = 350 and top 300 -
  // 10 = 290.
  MRV_GF::fReadParticlesXml(&system, fParse(document, "<p texture=\"t\" area=\"100 20\"/>"),
                            MS_POINT2I(801, 600));
  EXPECT_FLOAT_EQ(system.fGetLeft(), 350.0f);
  EXPECT_FLOAT_EQ(system.fGetTop(), 290.0f);
}

// An area is read and written in the "C" locale, whatever the process's: a
// locale whose decimal point is a comma once cut its sizes at the point.
TEST(ParticleDescription, AnAreaReadsAndWritesItsFractionsWhateverTheLocale) {
  // fFindCommaLocale returns an empty name when no such locale exists, and setlocale returns null
  // when it cannot switch; either case skips the test.
  const std::string name = fFindCommaLocale();
  if (name.empty() || std::setlocale(LC_ALL, name.c_str()) == nullptr)
    GTEST_SKIP() << "no comma-decimal locale is installed or can be built here";
  MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
  pugi::xml_document document;
  MRV_GF::fReadParticlesXml(&system, fParse(document, "<p texture=\"t\" area=\"40.5 20.25\"/>"), kScreen);
  pugi::xml_document written;
  pugi::xml_node root = written.append_child("r");
  MRV_GF::fWriteParticlesXml(&system, root, "t");
  // The process goes back to the "C" locale before any expectation, so later tests and the failure
  // messages do not run under the comma locale.
  std::setlocale(LC_ALL, "C");
  EXPECT_FLOAT_EQ(system.fGetRight() - system.fGetLeft(), 40.5f);
  EXPECT_FLOAT_EQ(system.fGetBottom() - system.fGetTop(), 20.25f);
  // Area sizes are written with six decimals, under a child element always named particles
  // whatever the root's name.
  EXPECT_STREQ(root.child("particles").attribute("area").value(), "40.500000 20.250000");
}

// Each description is read, written under a new root with the texture name passed apart, read back
// from the written element, and every getter is compared. The area is written as the radius alone
// for a circle ("4.000000"), as width and height for a rectangle, and as a bare "0" for an empty
// circle. Only the rectangle's width is compared, since both reads centre it on kScreen.
TEST(ParticleDescription, WrittenDescriptionsReadBackTheSameSettings) {
  struct Case {
    const char* xml;
    const char* area;
  } cases[] = {
      {kFollow, "4.000000"},
      {"<p texture=\"pics spark.png\" frequency=\"0.5\" area=\"100 20\" multiply=\"true\"/>",
       "100.000000 20.000000"},
      {"<p texture=\"pics spark.png\" area=\"0\"/>", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document source;
    MC_PARTICLE_SYSTEM_EX original(&gTexture, nullptr);
    MRV_GF::fReadParticlesXml(&original, fParse(source, c.xml), kScreen);

    pugi::xml_document written;
    pugi::xml_node root = written.append_child("effects");
    MRV_GF::fWriteParticlesXml(&original, root, "pics spark.png");
    pugi::xml_node element = root.child("particles");
    ASSERT_TRUE(element);
    EXPECT_STREQ(element.attribute("texture").value(), "pics spark.png");
    EXPECT_STREQ(element.attribute("area").value(), c.area);

    MC_PARTICLE_SYSTEM_EX copy(&gTexture, nullptr);
    MRV_GF::fReadParticlesXml(&copy, element, kScreen);
    EXPECT_FLOAT_EQ(copy.fGetFrequency(), original.fGetFrequency());
    EXPECT_EQ(copy.fGetMaximum(), original.fGetMaximum());
    EXPECT_FLOAT_EQ(copy.fGetSpread(), original.fGetSpread());
    EXPECT_EQ(copy.fGetGravity(), original.fGetGravity());
    EXPECT_EQ(copy.fGetVelocity(), original.fGetVelocity());
    EXPECT_EQ(copy.fGetKey().value, original.fGetKey().value);
    EXPECT_FLOAT_EQ(copy.fGetTemplate().lifetime, original.fGetTemplate().lifetime);
    EXPECT_FLOAT_EQ(copy.fGetTangentialAcceleration(), original.fGetTangentialAcceleration());
    EXPECT_FLOAT_EQ(copy.fGetRadialAcceleration(), original.fGetRadialAcceleration());
    EXPECT_FLOAT_EQ(copy.fGetStartSize(), original.fGetStartSize());
    EXPECT_FLOAT_EQ(copy.fGetEndSize(), original.fGetEndSize());
    EXPECT_EQ(copy.fGetStartColor().fToARGB(), original.fGetStartColor().fToARGB());
    EXPECT_EQ(copy.fGetAverageColor().fToARGB(), original.fGetAverageColor().fToARGB());
    EXPECT_EQ(copy.fGetEndColor().fToARGB(), original.fGetEndColor().fToARGB());
    EXPECT_EQ(copy.fIsRectEmitter(), original.fIsRectEmitter());
    EXPECT_FLOAT_EQ(copy.fGetRadius(), original.fGetRadius());
    EXPECT_FLOAT_EQ(copy.fGetRight() - copy.fGetLeft(), original.fGetRight() - original.fGetLeft());
  }
  // Colours are written as bare hexadecimal.
  pugi::xml_document document;
  MC_PARTICLE_SYSTEM_EX system(&gTexture, nullptr);
  pugi::xml_node root = document.append_child("r");
  MRV_GF::fWriteParticlesXml(&system, root, "t");
  // A new system's colours are written as bare hexadecimal, and its gravity with three decimals,
  // not the area's six.
  EXPECT_STREQ(root.child("particles").child_value("endColor"), "88fff700");
  EXPECT_STREQ(root.child("particles").attribute("gravity").value(), "0.000 140.000");
  // A null system writes nothing, so root still holds only the one particles element.
  MRV_GF::fWriteParticlesXml(nullptr, root, "t");
  EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 1);

  // The detached form returns its own document rooted at a particles element, or null for a null
  // system.
  auto detached = MRV_GF::fWriteParticlesXmlDetached(&system, "t");
  ASSERT_TRUE(detached);
  EXPECT_STREQ(detached->document_element().name(), "particles");
  EXPECT_STREQ(detached->document_element().attribute("texture").value(), "t");
  EXPECT_EQ(MRV_GF::fWriteParticlesXmlDetached(nullptr, "t"), nullptr);
}

// Building from XML reads the description but takes no texture until fLoad, which takes one
// reference. Copying and assigning each take their own reference and the settings but no live
// particles: the copy counts 0 after the original emitted 5. Leaving a scope returns that copy's
// reference.
TEST(ParticleEffect, LoadsItsTextureAndCopiesHoldTheirOwnReference) {
  SpriteWorld world;
  ASSERT_TRUE(world.fOk());
  pugi::xml_document document;
  {
    G_PARTICLES effect(fParse(document, kFollow));
    EXPECT_EQ(effect.fGetTextureName(), "pics spark.png");
    EXPECT_FALSE(effect.fIsLoaded());
    effect.fLoad();
    ASSERT_TRUE(effect.fIsLoaded());
    EXPECT_EQ(effect.fGetSystem().fGetTextureHeight(), 8);
    EXPECT_EQ(world.fReferences("pics spark.png"), 1);
    effect.fGetSystem().fStart();
    effect.fGetSystem().fEmitCount(5);
    {
      G_PARTICLES copy(effect);
      EXPECT_TRUE(copy.fIsLoaded());
      EXPECT_EQ(world.fReferences("pics spark.png"), 2);
      EXPECT_EQ(copy.fGetSystem().fGetCount(), 0);
      EXPECT_EQ(copy.fGetSystem().fGetMaximum(), 300);
      EXPECT_FLOAT_EQ(copy.fGetSystem().fGetStartSize(), 14.0f);
      G_PARTICLES assigned;
      assigned = copy;
      EXPECT_EQ(world.fReferences("pics spark.png"), 3);
    }
    EXPECT_EQ(world.fReferences("pics spark.png"), 1);
    // Reading again gives the loaded texture back first.
    effect.fReadXml(document.document_element());
    EXPECT_FALSE(effect.fIsLoaded());
    EXPECT_EQ(world.fReferences("pics spark.png"), 0);
    effect.fLoad();
  }
  EXPECT_EQ(world.fReferences("pics spark.png"), 0);

  // Unknown textures leave the effect unloaded; an unloaded copy stays so.
  G_PARTICLES missing(fParse(document, "<p texture=\"pics none.png\"/>"));
  // An unknown file leaves the effect unloaded and a copy of it too; without a texture attribute
  // the name is empty and fLoad does nothing.
  missing.fLoad();
  EXPECT_FALSE(missing.fIsLoaded());
  G_PARTICLES copy(missing);
  EXPECT_FALSE(copy.fIsLoaded());
  G_PARTICLES nameless(fParse(document, "<p maxCount=\"3\"/>"));
  EXPECT_EQ(nameless.fGetTextureName(), "");
  nameless.fLoad();
  EXPECT_FALSE(nameless.fIsLoaded());
}

// Building from a name reads that XML from the repository and returns the document at once. A
// missing file keeps the settings. fSetResource on a loaded effect swaps one texture reference for
// the other; on an unloaded one it only reads.
TEST(ParticleEffect, DescriptionsComeFromTheRepository) {
  SpriteWorld world({{"trail.xml", "<trail texture=\"pics spark.png\" maxCount=\"77\" area=\"10 10\"/>"},
                     {"burst.xml", "<burst texture=\"pics box.png\" maxCount=\"9\"/>"}});
  ASSERT_TRUE(world.fOk());
  G_PARTICLES effect(std::string("pics trail.xml"));
  EXPECT_EQ(effect.fGetTextureName(), "pics spark.png");
  EXPECT_EQ(effect.fGetSystem().fGetMaximum(), 77);
  EXPECT_EQ(world.fReferences("pics trail.xml"), 0) << "the document is given back";
  effect.fReadXmlResource("pics missing.xml");
  EXPECT_EQ(effect.fGetSystem().fGetMaximum(), 77);

  effect.fLoad();
  effect.fSetResource("pics burst.xml");
  EXPECT_TRUE(effect.fIsLoaded());
  EXPECT_EQ(effect.fGetTextureName(), "pics box.png");
  EXPECT_EQ(world.fReferences("pics spark.png"), 0);
  EXPECT_EQ(world.fReferences("pics box.png"), 1);
  effect.fUnload();
  effect.fSetResource("pics trail.xml");
  EXPECT_FALSE(effect.fIsLoaded());
  EXPECT_EQ(effect.fGetSystem().fGetMaximum(), 77);
}

// The rectangle call takes a centre and size: after setting x to 300, left is 300 - 10 = 290 while
// top stays 50 - 5 = 45. Moving an axis keeps the size, and a circle's left and top report its
// centre and keep its radius.
TEST(ParticleEffect, EmitterAxesMoveTheCentre) {
  G_PARTICLES effect;
  MC_PARTICLE_SYSTEM_EX& system = effect.fGetSystem();
  system.fSetEmitterRect(100, 50, 20, 10);
  effect.fSetEmitterX(300);
  EXPECT_FLOAT_EQ(system.fGetLeft(), 290.0f);
  EXPECT_FLOAT_EQ(system.fGetTop(), 45.0f);
  effect.fSetEmitterY(0);
  EXPECT_FLOAT_EQ(system.fGetTop(), -5.0f);
  EXPECT_FLOAT_EQ(system.fGetRight(), 310.0f);
  system.fSetEmitterCircle(7, 8, 2);
  effect.fSetEmitterX(30);
  EXPECT_FLOAT_EQ(system.fGetLeft(), 30.0f);
  EXPECT_FLOAT_EQ(system.fGetTop(), 8.0f);
  effect.fSetEmitterY(40);
  EXPECT_FLOAT_EQ(system.fGetTop(), 40.0f);
  EXPECT_FLOAT_EQ(system.fGetRadius(), 2.0f);
}
