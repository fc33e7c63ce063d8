/*
 * Turns a particles XML document into three tables: emiter templates, affectors and system
 * templates, keyed by the hash of their names. Read checks the root and then makes one pass for
 * each kind, with systems last because they look up the other two by name. An element that fails a
 * check is reported on stderr and skipped, and the rest of the document is still read. The limits
 * on life, life rates, merges and counts bound how long particles live and how much work a system
 * does each step.
 */
#include "Rendering/Particles/CParticleFileReader.h"

#include "Rendering/Particles/Affectors/CFooAffector.h"
#include "Rendering/Particles/Affectors/CIncremental.h"
#include "Rendering/Particles/Affectors/CMerge.h"
#include "Rendering/Particles/Affectors/CMerge3.h"
#include "Rendering/Particles/Affectors/CPointMass.h"
#include "Rendering/Particles/Affectors/CRandom.h"
#include "Rendering/Particles/Affectors/CSprayAffector.h"
#include "Rendering/Particles/Emitters/SEmiterTemplate.h"
#include "Rendering/Particles/SParticleSystemTemplate.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace part {

using affector::IAffector;
using emiter::SEmiterTemplate;

namespace {

typedef rapidxml::xml_node<char> Node;

// The tables hold no names as keys, so each store and each lookup has to go through this same
// hash.
EffectHandle Hash(const std::string& name)
{
    return StringUtils::GetStringHash(name);
}

// Each pass walks the root's children of one name in document order.
template <typename Visit>
void ForEachChild(const CXml& xml, const char* name, Visit visit)
{
    for (Node* node = xml.GetChild(xml.GetRootNode(), name); node; node = xml.GetSibl(node, name))
        visit(node);
}

// The child's two attributes, each 0 when absent; nothing without the child.
void ReadRange(const CXml& xml, Node* node, const char* child, float& minimum, float& maximum,
               const char* minName = "min", const char* maxName = "max")
{
    // A child that is present replaces both values, so one with only "min" sets the maximum to 0.
    // Without the child the caller's defaults stand.
    if (Node* range = xml.GetChild(node, child)) {
        minimum = xml.GetFloat(range, minName, 0.0f);
        maximum = xml.GetFloat(range, maxName, 0.0f);
    }
}

void ReadMods(const CXml& xml, Node* node, SEmiterTemplate& t)
{
    // "mods": the per-particle rates, each a "min"/"max" pair, and "force",
    // the first velocity in pixels per second.
    Node* mods = xml.GetChild(node, "mods");
    if (!mods)
        return;
    ReadRange(xml, mods, "life", t.modsMin.lifeRate, t.modsMax.lifeRate);
    ReadRange(xml, mods, "rotation", t.modsMin.rotationRate, t.modsMax.rotationRate);
    ReadRange(xml, mods, "size", t.modsMin.sizeRate, t.modsMax.sizeRate);
    // One "force" element feeds both axes, so it is read twice under different attribute names.
    ReadRange(xml, mods, "force", t.modsMin.forceX, t.modsMax.forceX, "x-min", "x-max");
    ReadRange(xml, mods, "force", t.modsMin.forceY, t.modsMax.forceY, "y-min", "y-max");
}

void ReadLooks(const CXml& xml, Node* node, SEmiterTemplate& t)
{
    ReadRange(xml, node, "life", t.lifeMin, t.lifeMax);
    ReadRange(xml, node, "rotation", t.rotationMin, t.rotationMax);
    ReadRange(xml, node, "size", t.sizeMin, t.sizeMax);
    // "color": r, g, b, each cut to its low 8 bits; alpha follows the life.
    if (Node* color = xml.GetChild(node, "color")) {
        // The mask wraps instead of clamping: 300 becomes 44 and 256 becomes 0.
        const sf::Color c(static_cast<sf::Uint8>(xml.GetInt(color, "r", 0) & 0xff),
                          static_cast<sf::Uint8>(xml.GetInt(color, "g", 0) & 0xff),
                          static_cast<sf::Uint8>(xml.GetInt(color, "b", 0) & 0xff), 255);
        // Both ends get the same colour, so the file sets a single colour and not a range.
        t.colorMin = c;
        t.colorMax = c;
    }
    // "circle": particles start on a sector (radians) at a radius (map units).
    if (Node* circle = xml.GetChild(node, "circle")) {
        t.circle = true;
        t.angleMin = xml.GetFloat(circle, "ang-min", 0.0f);
        t.angleMax = xml.GetFloat(circle, "ang-max", 0.0f);
        t.radiusMin = xml.GetFloat(circle, "radius-min", 0.0f);
        t.radiusMax = xml.GetFloat(circle, "radius-max", 0.0f);
    }
    ReadMods(xml, node, t);
}

// Elements left out keep their rate of 0. The life value is subtracted in Modify, so a positive
// one shortens life. The caller owns the result, as with the other Make functions.
IAffector* MakeIncremental(const CXml& xml, Node* node)
{
    affector::CIncremental* a = new affector::CIncremental();
    if (Node* n = xml.GetChild(node, "life"))
        a->mLifeRate = xml.GetFloat(n, "value", 0.0f);
    if (Node* n = xml.GetChild(node, "size"))
        a->mSizeRate = xml.GetFloat(n, "value", 0.0f);
    if (Node* n = xml.GetChild(node, "rotation"))
        a->mRotationRate = xml.GetFloat(n, "value", 0.0f);
    if (Node* n = xml.GetChild(node, "velocity")) {
        a->mVelocityX = xml.GetFloat(n, "x", 0.0f);
        a->mVelocityY = xml.GetFloat(n, "y", 0.0f);
    }
    if (Node* n = xml.GetChild(node, "force")) {
        a->mForceX = xml.GetFloat(n, "x", 0.0f);
        a->mForceY = xml.GetFloat(n, "y", 0.0f);
    }
    if (Node* n = xml.GetChild(node, "gravity")) {
        a->mGravityX = xml.GetFloat(n, "x", 0.0f);
        a->mGravityY = xml.GetFloat(n, "y", 0.0f);
    }
    return a;
}

IAffector* MakeRandom(const CXml& xml, Node* node)
{
    affector::CRandom* a = new affector::CRandom();
    ReadRange(xml, node, "size", a->mSizeMin, a->mSizeMax);
    ReadRange(xml, node, "rotation", a->mRotationMin, a->mRotationMax);
    // Without "life" the particles lose 0.001 of life a second.
    ReadRange(xml, node, "life", a->mLifeMin, a->mLifeMax);
    // As with "force", one element holds the ranges of both axes.
    ReadRange(xml, node, "velocity", a->mVelocityXMin, a->mVelocityXMax, "x-min", "x-max");
    ReadRange(xml, node, "velocity", a->mVelocityYMin, a->mVelocityYMax, "y-min", "y-max");
    return a;
}

IAffector* MakeSpray(const CXml& xml, Node* node)
{
    affector::CSprayAffector* a = new affector::CSprayAffector();
    // "random" "value": non-zero sprays in random directions (on without the element).
    if (Node* n = xml.GetChild(node, "random"))
        a->mRandomDirection = xml.GetInt(n, "value", 0) != 0;
    // "radius": the ranges of the spray's x and y lengths (all 1 without it).
    ReadRange(xml, node, "radius", a->mXMin, a->mXMax, "min-x", "max-x");
    ReadRange(xml, node, "radius", a->mYMin, a->mYMax, "min-y", "max-y");
    return a;
}

IAffector* MakePointMass(const CXml& xml, Node* node)
{
    affector::CPointMass* a = new affector::CPointMass();
    if (Node* n = xml.GetChild(node, "mass"))
        a->mMass = xml.GetFloat(n, "value", 0.0f);
    // "field": inner and outer radius in map units, kept squared.
    if (Node* n = xml.GetChild(node, "field")) {
        const float inner = xml.GetFloat(n, "min", 0.0f);
        const float outer = xml.GetFloat(n, "max", 0.0f);
        // Squared once here so that Modify can compare squared distances and needs a root only for
        // objects in reach. A radius of 3 is kept as 9.
        a->mInnerRadiusSquared = inner * inner;
        a->mOuterRadiusSquared = outer * outer;
    }
    return a;
}

IAffector* Find(const AffectorTable& affectors, const std::string& name)
{
    // Hands out a borrowed pointer; the table keeps ownership, and null means the name is not
    // stored.
    AffectorTable::const_iterator found = affectors.find(Hash(name));
    return found == affectors.end() ? nullptr : found->second.get();
}

EBlendMode ParseBlendMode(const std::string& text, const std::string& system)
{
    // A missing attribute reads as empty and is normal without a message, while an unknown word is
    // normal with a warning.
    if (text.empty() || text == "normal")
        return BLEND_ALPHA;
    if (text == "add")
        return BLEND_ADD;
    if (text == "multiply")
        return BLEND_MULTIPLY;
    if (text == "none")
        return BLEND_NONE;
    fprintf(stderr, "WARNING: incorrect blend mode (particle system - %s, assuming normal blend mode.", system.c_str());
    return BLEND_ALPHA;
}

}  // namespace

CParticleFileReader::CParticleFileReader(const CXml& xml, size_t rectangleCount)
    : mXml(xml), mRectangleCount(rectangleCount)
{
}

bool CParticleFileReader::Read(EmiterTemplateTable& emiters, AffectorTable& affectors, SystemTemplateTable& systems)
{
    // Checked before anything is stored, so a document of another type leaves the tables as they
    // were.
    if (!mXml.GetRootNode() || mXml.GetString(mXml.GetRootNode(), "type") != "particles")
        return false;
    ForEachChild(mXml, "emiter", [&](Node* node) { ReadEmiter(node, emiters); });
    // Stored ahead of the file's own affectors because ReadSystem falls back on it by name.
    // emplace does not replace an entry already under the key, so an affector called "foo" in the
    // file cannot take its place.
    affectors.emplace(Hash("foo"), std::unique_ptr<IAffector>(new affector::CFooAffector()));
    // Document order matters within this pass: a merge finds only the affectors stored before it.
    ForEachChild(mXml, "affector", [&](Node* node) { ReadAffector(node, affectors); });
    ForEachChild(mXml, "particlesystem", [&](Node* node) { ReadSystem(node, emiters, affectors, systems); });
    return true;
}

bool CParticleFileReader::CheckTextures(const std::string& name, int start, int end) const
{
    // Signed and wide, so that a negative start or end compares as negative instead of turning
    // into a huge unsigned number.
    const long long n = static_cast<long long>(mRectangleCount);
    // With 10 rectangles, 0 to 10 passes, as the end may equal the count, and 3 to 11 fails here.
    // The second test below turns down 5 to 3 and 10 to 10.
    if (start > n || start < 0 || end > n || end < 0) {
        fprintf(stderr, "ERROR: Invalid textures range in emiter %s ( range starts at %d and end at %d )\n",
                name.c_str(), start, end);
        return false;
    }
    // Ranges that would still draw an index past the table: backwards, or
    // empty at its very end. With no rectangles yet, 0 to 0 waits for them.
    if (end < start || (start == end && start == n && n > 0)) {
        fprintf(stderr,
                "ERROR: Invalid textures range in emiter %s ( range starts at %d and end at %d ) in %s: the renderer "
                "holds %lld rectangles\n",
                name.c_str(), start, end, mXml.GetFileName().c_str(), n);
        return false;
    }
    return true;
}

bool CParticleFileReader::CheckLife(const std::string& name, const SEmiterTemplate& t) const
{
    // A particle lives from its life down to 0 at its "mods" life rate.
    const float life = std::max(t.lifeMin, t.lifeMax);
    // The longest possible life is set against the slowest rate: life 1 to 2 at a rate of 0.5 to 1
    // may last 2 / 0.5 = 4 seconds. Taking min and max also covers a pair written the wrong way
    // round.
    const float rate = std::min(t.modsMin.lifeRate, t.modsMax.lifeRate);
    // Tested on the four values themselves, because std::min and std::max can pass over a NaN and
    // return the other number.
    const bool finite = std::isfinite(t.lifeMin) && std::isfinite(t.lifeMax) && std::isfinite(t.modsMin.lifeRate) &&
                        std::isfinite(t.modsMax.lifeRate);
    // A life of 0 or less is dead from the start, so its rate does not matter. Otherwise the rate
    // must be above 0, which also keeps the division valid.
    if (finite && (life <= 0.0f || (rate > 0.0f && life / rate <= MAX_PARTICLE_SECONDS)))
        return true;
    fprintf(stderr,
            "ERROR: emiter %s in %s has life %g to %g at a life rate of %g to %g; its particles must end within %g "
            "seconds, skipping this emiter\n",
            name.c_str(), mXml.GetFileName().c_str(), t.lifeMin, t.lifeMax, t.modsMin.lifeRate, t.modsMax.lifeRate,
            MAX_PARTICLE_SECONDS);
    return false;
}

void CParticleFileReader::ReadEmiter(Node* node, EmiterTemplateTable& emiters)
{
    // Held by a unique_ptr so that each early return below frees the half-read template.
    std::unique_ptr<SEmiterTemplate> t(new SEmiterTemplate());
    const std::string name = mXml.GetString(node, "name");
    // "speed" "value": seconds of emission one more slot costs; must be above 0.
    if (Node* speed = mXml.GetChild(node, "speed")) {
        t->speed = mXml.GetFloat(speed, "value", 0.0f);
        // Written as a negation so that NaN is turned down too. An element without "value" reads
        // as 0 and fails as well, while an emiter without the element keeps the template's
        // default.
        if (!(t->speed > 0.0f)) {
            fprintf(stderr, "ERROR: emiter %s in %s has speed %g; it must be above 0, skipping this emiter\n",
                    name.c_str(), mXml.GetFileName().c_str(), t->speed);
            return;
        }
    }
    ReadLooks(mXml, node, *t);
    if (!CheckLife(name, *t))
        return;
    // "textures" "start", "end": the range of the renderer's rectangles.
    if (Node* textures = mXml.GetChild(node, "textures")) {
        t->textureStart = mXml.GetInt(textures, "start", 0);
        t->textureEnd = mXml.GetInt(textures, "end", 0);
        if (!CheckTextures(name, t->textureStart, t->textureEnd))
            return;
    }
    // Reached only after all the checks, so a skipped emiter is not in the table and a system that
    // names it is skipped in turn, unless another emiter is stored under that name.
    emiters.emplace(Hash(name), std::move(t));
}

void CParticleFileReader::ReadAffector(Node* node, AffectorTable& affectors)
{
    const std::string type = mXml.GetString(node, "type");
    // Stays null for an unknown type or a failed merge, and then nothing is stored. A system that
    // names the missing affector gets "foo" instead.
    IAffector* made = nullptr;
    if (type == "incremental")
        made = MakeIncremental(mXml, node);
    else if (type == "random")
        made = MakeRandom(mXml, node);
    else if (type == "spray")
        made = MakeSpray(mXml, node);
    else if (type == "pointmass")
        made = MakePointMass(mXml, node);
    else if (type == "merge")
        made = MakeMerge(node, affectors);
    else
        fprintf(stderr, "Not known affector type - %s\n", type.c_str());
    // Nothing owns the new affector until it is in the table, so a rejected one is deleted here.
    if (made && !TakesLife(mXml.GetString(node, "name"), made)) {
        delete made;
        made = nullptr;
    }
    if (made)
        affectors.emplace(Hash(mXml.GetString(node, "name")), std::unique_ptr<IAffector>(made));
}

// Only affectors stored before this element can be merged, so merges never
// form a ring; the limit keeps a merge of merges from doubling at each level.
IAffector* CParticleFileReader::MakeMerge(Node* node, const AffectorTable& affectors) const
{
    IAffector* a = Find(affectors, mXml.GetString(node, "a"));
    IAffector* b = Find(affectors, mXml.GetString(node, "b"));
    // Both "a" and "b" are required. "c" is optional, and a name that is not found there gives a
    // merge of two without a message.
    if (!a || !b) {
        fprintf(stderr, "Error at affector merge - not found affectors to merge!\n");
        return nullptr;
    }
    IAffector* c = Find(affectors, mXml.GetString(node, "c"));
    // Counts the affectors that really run, not the direct parts: merging a merge of two with one
    // plain affector gives 3. Merging that result with itself gives 6.
    const unsigned long reach = a->Reach() + b->Reach() + (c ? c->Reach() : 0);
    if (reach > static_cast<unsigned long>(MAX_MERGED_AFFECTORS)) {
        fprintf(stderr,
                "ERROR: merge affector %s in %s would run %lu affectors a step; at most %d can be merged, skipping "
                "this affector\n",
                mXml.GetString(node, "name").c_str(), mXml.GetFileName().c_str(), reach, MAX_MERGED_AFFECTORS);
        return nullptr;
    }
    if (c)
        return new affector::CMerge3(a, b, c);
    return new affector::CMerge(a, b);
}

bool CParticleFileReader::TakesLife(const std::string& name, IAffector* made) const
{
    // Other types keep 0 to 0 and pass. A merge needs no test of its own, since parts read from
    // the file were tested before they were stored.
    float lowest = 0.0f, highest = 0.0f;
    if (auto* incremental = dynamic_cast<affector::CIncremental*>(made)) {
        lowest = highest = incremental->mLifeRate;
    } else if (auto* random = dynamic_cast<affector::CRandom*>(made)) {
        lowest = random->mLifeMin;
        highest = random->mLifeMax;
    }
    // CheckLife works out its time limit from the emiter's rate alone, which holds only while
    // affectors add no life. A rate of 0 is allowed, as it leaves that limit unchanged.
    if (std::isfinite(lowest) && std::isfinite(highest) && lowest >= 0.0f && highest >= 0.0f)
        return true;
    fprintf(stderr,
            "ERROR: affector %s in %s has a life rate of %g to %g; one below 0 keeps particles alive for ever, "
            "skipping this affector\n",
            name.c_str(), mXml.GetFileName().c_str(), lowest, highest);
    return false;
}

void CParticleFileReader::ReadSystem(Node* node, const EmiterTemplateTable& emiters, const AffectorTable& affectors,
                                     SystemTemplateTable& systems)
{
    const std::string name = mXml.GetString(node, "name");
    const std::string affectorName = mXml.GetString(node, "affector");
    const std::string emiterName = mXml.GetString(node, "emiter");
    IAffector* affector = Find(affectors, affectorName);
    if (!affector) {
        fprintf(stderr, "ERROR: Affector %s doesn't exist (particle system - %s)\nSetting foo affector instead.\n",
                affectorName.c_str(), name.c_str());
        affector = Find(affectors, "foo");
    }
    EmiterTemplateTable::const_iterator emiter = emiters.find(Hash(emiterName));
    if (emiter == emiters.end()) {
        fprintf(stderr, "ERROR: Emiter %s doesn't exist (particle system - %s)\nCritical error - skiping this particle system\n",
                emiterName.c_str(), name.c_str());
        return;
    }
    // "count": the particle slots of every system made from it.
    const int count = mXml.GetInt(node, "count", 0);
    // Checked while still signed, because the cast to uint32_t below would turn -1 into
    // 4294967295. A missing "count" reads as 0 and is accepted.
    if (count < 0 || count > MAX_PARTICLE_COUNT) {
        fprintf(stderr, "ERROR: particle system %s in %s has count %d; it must lie in 0..%d, skipping this particle system\n",
                name.c_str(), mXml.GetFileName().c_str(), count, MAX_PARTICLE_COUNT);
        return;
    }
    // "blendmode": normal (the default), add, multiply or none.
    const EBlendMode blend = ParseBlendMode(mXml.GetString(node, "blendmode"), name);
    std::unique_ptr<SParticleSystemTemplate> t(new SParticleSystemTemplate());
    // The affector and the emiter template stay owned by their tables, and systems of the same
    // affector name share one object. Those entries must outlive this template.
    t->mAffector = affector;
    t->mCount = static_cast<uint32_t>(count);
    t->mEmiterTemplate = emiter->second.get();
    t->mBlendMode = blend;
    // The template carries the same hash it is stored under, so its handle also serves as the key
    // to find it.
    t->mHandle = Hash(name);
    systems.emplace(t->mHandle, std::move(t));
}

}  // namespace part
