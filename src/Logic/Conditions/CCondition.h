// A rule over the game world (a cleared map, time on the map, an active
// trigger region, a dead object) with a check kind that turns its raw state
// into the answer: is, isnt, once (true from the first time it held) or never
// (true until then). Owned by doors, trigger regions, actor parameters and the
// game logic; once and never register with CConditionManager, which polls them.
#pragma once

#include "Utils/Memory/CSafePtr.h"

#include <ostream>
#include <rapidxml/rapidxml.hpp>
#include <string>

class CPhysical;
class CXml;

class CCondition
{
public:
    enum ConditionType
    {
        ctNone = 0,
        ctClear,
        ctTimeElapsed,
        ctRegionTriggered,
        ctKilled
    };
    enum SpecificCheckType
    {
        sctIs = 0,
        sctIsnt,
        sctOnce,
        sctNever
    };
    static const int ConditionTypeCount = 5;
    static const int SpecificCheckTypeCount = 4;
    static const char* const ConditionTypeNames[ConditionTypeCount];
    static const char* const SpecificCheckTypeNames[SpecificCheckTypeCount];
    // Monsters and lairs.
    static const int HostilesFilter = 36;

    CCondition();
    virtual ~CCondition();
    CCondition(const CCondition&) = delete;
    CCondition& operator=(const CCondition&) = delete;

    void SetType(ConditionType type);
    ConditionType GetType() const { return mType; }
    void SetSpecificCheckType(int kind) { mCheckType = kind; }
    int GetSpecificCheckType() const { return mCheckType; }
    int GetFilter() const { return mFilter; }
    float GetTime() const { return mTime; }
    const std::string& GetId() const { return mId; }

    // The "cond" element.
    void Load(CXml& xml, rapidxml::xml_node<char>* node);
    // "check;type[;param[;held]]"; false and unchanged with fewer than two
    // pieces. "held" is the latch of a once or never condition that has held,
    // written so a save keeps it: what it waited for may be gone by the load.
    bool LoadConsoleFriendly(const std::string& text);
    void LoadParam(const std::string& text);
    void Serialize(std::ostream& out, int indent) const;
    void SerializeParam(std::ostream& out, int indent) const;
    std::string SerializeConsoleFriendly() const;
    std::string ParamText() const;

    static int ParseConditionType(const std::string& word);
    static int ParseSpecificCheckType(const std::string& word);

    // One evaluation of the raw condition.
    void Check();
    void TryCheck(float step);
    // Registered: the last step's value; unregistered: evaluated now.
    bool IsTriggered();
    bool SpecificCheck(int kind);
    bool SpecificCheck() { return SpecificCheck(mCheckType); }

    void Register();
    void Unregister();
    bool IsRegistered() const { return mIndex >= 0; }
    int GetIndex() const { return mIndex; }
    void SwitchIndex(int index) { mIndex = index; }
    // A once or never condition whose latch is set: its answer is fixed.
    bool HasLatched() const { return mEverHeld && (mCheckType == sctOnce || mCheckType == sctNever); }
    void Latch() { mEverHeld = true; }
    // Clears both latches and forgets the region found.
    void Reset();
    void ClearTriggered();

    // The map file whose objects the condition is about; empty for any map.
    // The manager polls it only while that map is current.
    void SetMap(const std::string& mapFile) { mMap = mapFile; }
    const std::string& GetMap() const { return mMap; }

private:
    bool Evaluate();

    ConditionType mType;
    int mFilter;
    float mTime;
    std::string mId;
    Memory::CSafePtr<CPhysical> mRegion;
    int mCheckType;
    bool mEverHeld;
    bool mHolds;
    int mIndex;
    std::string mMap;
};
