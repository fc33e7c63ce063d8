// The one reader of the particles file: emitter templates, affectors and
// particle-system templates by name, in three passes over the root's children
// so that systems may name emitters and affectors defined after them. Fills
// the particle manager's tables; bad elements are dropped with a message.
#pragma once

#include "Rendering/Particles/ParticleTables.h"

#include <rapidxml/rapidxml.hpp>
#include <string>

class CXml;

namespace part {

class CParticleFileReader
{
public:
    // More slots than this in one system are refused as a data error.
    static const int MAX_PARTICLE_COUNT = 100000;
    // A merge that would run more affectors than this a step is refused.
    static const int MAX_MERGED_AFFECTORS = 16;
    // An emitter whose particles could live longer than this (their highest
    // life over their lowest life rate) is refused, as are non-finite lives
    // and affectors that give life back.
    static constexpr float MAX_PARTICLE_SECONDS = 600.0f;

    // rectangleCount: the rectangles the particle renderer holds now, against
    // which every emitter's texture range is checked.
    CParticleFileReader(const CXml& xml, size_t rectangleCount);

    // False, reading nothing, when the root's type is not "particles".
    bool Read(EmiterTemplateTable& emiters, AffectorTable& affectors, SystemTemplateTable& systems);

private:
    typedef rapidxml::xml_node<char> Node;

    void ReadEmiter(Node* node, EmiterTemplateTable& emiters);
    bool CheckTextures(const std::string& name, int start, int end) const;
    bool CheckLife(const std::string& name, const emiter::SEmiterTemplate& t) const;
    // Null, with the message, for a merge of unknown or too many affectors.
    affector::IAffector* MakeMerge(Node* node, const AffectorTable& affectors) const;
    // False, with the message, for an affector that raises life.
    bool TakesLife(const std::string& name, affector::IAffector* made) const;
    void ReadAffector(Node* node, AffectorTable& affectors);
    void ReadSystem(Node* node, const EmiterTemplateTable& emiters, const AffectorTable& affectors,
                    SystemTemplateTable& systems);

    const CXml& mXml;
    size_t mRectangleCount;
};

}  // namespace part
