// Owner of every compiled effect: parses effect elements of data files and the
// one-line console form into one flat array of nodes, resolves tags, runs the
// deferred loads of emitters and summoners, writes console effects back, and
// applies effects to targets and performs them there or at map positions.
// A singleton; nodes are never removed, so effect offsets stay valid.
#pragma once

#include "Logic/Effects/CAppliedEffect.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CFocusObject.h"
#include "Logic/Effects/EffectTypes.h"
#include "Logic/Stats/EAspect.h"
#include "Logic/Effects/SEffectNode.h"
#include "Utils/CSingleton.h"

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <ostream>
#include <SFML/System/Vector2.hpp>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

class CEffectHandle;
class CPhysical;
struct SEffectParamSet;
class CXml;
class IDefferedLoadable;

class CEffectManager : public CSingleton<CEffectManager>
{
public:
    // Makers of the objects the parameters "emitter" and "summoner" hold; their
    // subsystems register them. Without one the parameter node holds none.
    typedef std::function<IDefferedLoadable*()> DeferredMaker;
    typedef std::unique_ptr<void, void (*)(void*)> OwnedObject;
    // Reads a target chooser from its element at once; the manager keeps the result.
    typedef std::function<OwnedObject(CXml&, rapidxml::xml_node<char>*)> ObjectReader;

    // What an effect whose work lies in another subsystem (target choosers,
    // bullet emitters, summoners, pinned abilities) hands that subsystem.
    struct SActionCall
    {
        // The effect's own node.
        int mOffset;
        // None when performed at a position.
        CPhysical* mTarget;
        // None when performed on a target.
        const sf::Vector2f* mPosition;
        Memory::RefCntPtr<CEffectSource> mSource;
        Memory::RefCntPtr<CExecutionContext> mContext;
        Memory::RefCntPtr<CFocusObject> mFocus;
        // At a position: the facing of the bullet or physical the source names.
        int mRotation = 0;
    };
    typedef std::function<void(const SActionCall&)> ExternalAction;

    CEffectManager();
    ~CEffectManager() override;

    // Routes the effect or turns it into an applied effect. The duration is NaN
    // for an instant, +infinity for good, else seconds.
    void Apply(CPhysical* target, int offset, float duration, Memory::RefCntPtr<CEffectSource> source,
               Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CFocusObject> focus);
    void ApplyOnce(CPhysical* target, int offset, Memory::RefCntPtr<CEffectSource> source,
                   Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CFocusObject> focus);
    // One performance of the applied effect's node; amounts are scaled by the factor.
    void Perform(CPhysical* target, Memory::RefCntPtr<CAppliedEffect> effect, float factor);
    void PerformAt(const sf::Vector2f& position, int offset, Memory::RefCntPtr<CEffectSource> source,
                   Memory::RefCntPtr<CExecutionContext> context, Memory::RefCntPtr<CFocusObject> focus);
    // Undoes what a lasting effect changed; the container has already let it go.
    void Unapply(CPhysical* target, Memory::RefCntPtr<CAppliedEffect> effect);
    // The current aspect from its base and the running "modify" effects on it.
    void RecalculateModifier(CPhysical* target, EAspect aspect);

    // The subsystem that does the work of "retarget", "bullet", "summon" or
    // "inject" registers it here; without one the effect warns and does nothing.
    void SetExternalAction(EffectTypes::EffectType type, ExternalAction action);
    bool HasExternalAction(EffectTypes::EffectType type) const;

    // A new handle (the caller's) on the first node of the effect, or null
    // when the parse failed. The document must stay open during the call.
    CEffectHandle* LoadEffect(CXml& xml, rapidxml::xml_node<char>* node);
    bool ParseEffect(CXml& xml, rapidxml::xml_node<char>* node);
    // Fills mLast of the effect and its nested ones; the last node of the run.
    int Compile(int offset);
    SEffectNode& GetParamNode(int offset, EffectTypes::ParamType param);

    // Commands joined by ";", "~" for every blank.
    CEffectHandle* LoadConsoleFriendly(const std::string& text);
    std::string SerializeConsoleFriendly(int offset);
    // The command block of a console effect, as the content of a text element.
    void Serialize(int offset, std::ostream& out, int indent);

    EffectTypes::EffectType GetType(int offset) const;
    const std::vector<SEffectNode>& GetNodes() const { return mNodes; }
    const std::vector<std::wstring>& GetConsoleLines(int offset) const;
    // The effect offset of a tag, -1 when no effect bears it.
    int FindTag(const std::string& tag) const;

    void SetDeferredMaker(EffectTypes::ParamType param, DeferredMaker maker);
    void SetTargetChooserReader(ObjectReader reader) { mTargetChooserReader = std::move(reader); }

    // Drops every effect, tag and owned object: for tests and fuzzing only,
    // since handles name offsets for the whole run.
    void Reset();

    static float DefaultRecast(EffectTypes::EffectType type) { return EffectTypes::DefaultRecast(type); }
    static bool RequiresDuration(EffectTypes::EffectType type) { return EffectTypes::RequiresDuration(type); }

private:
    int Append(const std::string& file, int value);
    int AppendObject(const std::string& file, void* object);
    template <typename T>
    T* Own(T* object);
    bool ParseConsole(CXml& xml, rapidxml::xml_node<char>* node);
    void ParseSound(CXml& xml, rapidxml::xml_node<char>* node);
    bool ParseList(CXml& xml, rapidxml::xml_node<char>* node);
    bool ParseParams(CXml& xml, rapidxml::xml_node<char>* node, EffectTypes::EffectType type);
    void ParseParam(CXml& xml, rapidxml::xml_node<char>* child, EffectTypes::EffectType type,
                    EffectTypes::ParamType param);
    // The console lines that are commands, not the "[" and "]" of a block.
    std::vector<std::string> CommandLines(int offset) const;
    float EvaluateParam(int offset, EffectTypes::ParamType param,
                        const Memory::RefCntPtr<CExecutionContext>& context);
    void CallExternal(EffectTypes::EffectType type, const SActionCall& call);
    void PerformAction(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect, float factor,
                       const Memory::RefCntPtr<CEffectSource>& source);
    void MakeAreaDetector(const sf::Vector2f& position, int offset, const Memory::RefCntPtr<CEffectSource>& source,
                          const Memory::RefCntPtr<CExecutionContext>& context);
    void PerformRay(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect,
                    const Memory::RefCntPtr<CEffectSource>& source);
    void PerformKnockback(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect,
                          const Memory::RefCntPtr<CEffectSource>& source);
    void PerformLinkedGraphics(CPhysical* target, const Memory::RefCntPtr<CAppliedEffect>& effect,
                               const Memory::RefCntPtr<CEffectSource>& source);
    // The physical a linked picture starts from, by the source's kinds; without
    // one the complaint and the source are printed.
    static CPhysical* LinkingPhysical(const Memory::RefCntPtr<CEffectSource>& source, const char* complaint);
    SEffectParamSet LinkedParams(int offset, const Memory::RefCntPtr<CExecutionContext>& context);
    void RunConsole(int offset, const std::map<std::wstring, std::wstring>& variables);
    void PlaySound(int offset, const sf::Vector2f& position);

    std::vector<SEffectNode> mNodes;
    std::vector<IDefferedLoadable*> mDeferred;
    std::vector<rapidxml::xml_node<char>*> mDeferredNodes;
    std::map<std::string, int> mTags;
    // The effects being parsed, outermost first: a jump may not reach them.
    std::vector<int> mOpenEffects;
    // Whether console lines read from that file run restricted (IsGameData,
    // or, for text in memory, whether a restricted line is giving it now).
    static bool IsForeign(const std::string& file);
    // Console effects that are not the game's own: they run with their writing kept in.
    std::set<int> mRestrictedConsole;
    std::vector<OwnedObject> mOwned;
    std::map<int, DeferredMaker> mDeferredMakers;
    ObjectReader mTargetChooserReader;
    std::map<int, ExternalAction> mExternalActions;
};
