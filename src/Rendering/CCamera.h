// The view singleton: steers the view under which the world is drawn. It eases
// towards the target of its task (stay, glide to a point, trail one game
// object, trail the players), keeps the view inside the map, and takes its zoom
// from the formula in "data/camera.xml". Owns its view; the trailed object is
// only watched, so its deletion ends nothing but the camera's reading of it.
// The players' positions and the map's bounds are handed in by the player and
// map managers, which sit above the camera.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Rendering/CZoomExpression.h"
#include "Utils/CSingleton.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Rect.h"

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>
#include <vector>

class CPhysical;

class CCamera : public CSingleton<CCamera>, public IFrameListener
{
public:
    enum ETask
    {
        TASK_STOP = 0,
        TASK_GO_TO = 1,
        TASK_TRAIL_PHYSICAL = 2,
        TASK_TRAIL_PLAYERS = 3
    };

    CCamera();
    ~CCamera() override;

    void FrameStarted(float step) override { Update(step); }
    // The view keeps moving while the game is frozen, not while it is paused.
    bool FramesDuringPause(EPauseVariant variant) override { return variant == EPV_FROZEN; }

    // Points in map units, blend times in seconds.
    void GoTo(float x, float y, float time);
    void GoTo(const sf::Vector2<float>& point, float time);
    // A null object changes nothing.
    void TrailPhysical(CPhysical* object, float time);
    void TrailPlayers(float time);
    void StopCamera();
    int GetCameraTask() const { return mTask; }
    CPhysical* GetTrailedPhysical() const { return mTrailed; }

    // One easing step towards the task's target.
    void Update(float dt);
    // Map units; kept inside the map's bounds widened by the view area.
    void SetPosition(sf::Vector2<float> point);
    // World pixels.
    sf::Vector2<float> GetPosition() const { return mCentre; }
    sf::Vector2<float> GetPositionInGame() const { return mCentre / 64.0f; }
    // Left, top, right, bottom in map units.
    Rect<float> GetViewRectInGame() const;
    sf::Vector2<float> GetViewTopLeft() const;
    const sf::View& GetView() const { return mView; }
    // Percentages of the view, each held to 0..100.
    static sf::Vector2<float> TileToGui(sf::Vector2<float> point);
    // Percentages of the view inside which the map must stay visible.
    void SetViewArea(float left, float top, float right, float bottom);

    void LoadSettings();
    void UpdateSettings();
    // Above 1 magnifies.
    void SetZoom(float z);
    float GetZoom() const { return mZoom; }

    // The zoom formula of "data/camera.xml" in the working directory (or the
    // mod's copy); empty when the file is missing or not a camera file.
    static std::string ReadZoomExpression();

    // Map units. Each manager sets its source as it is made and clears it as it
    // goes; without a source there are no players to trail and no map to keep
    // the view in.
    typedef std::vector<sf::Vector2<float>> (*PositionsSource)();
    typedef bool (*BoundsSource)(Rect<float>& bounds);
    static void SetPlayerPositionsSource(PositionsSource source) { msPlayerPositions = source; }
    static void SetMapBoundsSource(BoundsSource source) { msMapBounds = source; }

private:
    sf::Vector2<float> TaskTarget() const;
    static sf::Vector2<float> MeanPlayerPosition(sf::Vector2<float> fallback);
    static bool MapBounds(Rect<float>& bounds);
    // Each position divided by the count and summed; the fallback for none.
    static sf::Vector2<float> MeanOf(const std::vector<sf::Vector2<float>>& positions, sf::Vector2<float> fallback);
    // The centre on one axis, in pixels, for a target in map units.
    static float Clamp(float target, float low, float high, float viewSize);
    void ApplyView();

    sf::Vector2<float> mCentre;
    sf::Vector2<float> mTargetPoint;
    Memory::CSafePtr<CPhysical> mTrailed;
    int mTask;
    float mBlendTime;
    float mZoom;
    std::string mZoomExpression;
    std::unique_ptr<CZoomExpression> mParser;
    float mAreaLeft, mAreaTop, mAreaRight, mAreaBottom;
    sf::View mView;

    static PositionsSource msPlayerPositions;
    static BoundsSource msMapBounds;
    CListenerRegistration mListening;
};
