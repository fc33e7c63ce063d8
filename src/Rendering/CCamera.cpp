/*
 * Steers one view over the map. On every frame Update asks TaskTarget for the point the current
 * task wants, in map units, blends towards it while blend time remains, and passes it to
 * SetPosition, which clamps the centre in pixels and hands the view to the window. Zoom takes
 * another path: LoadSettings reads the formula, and UpdateSettings evaluates it for the window
 * size and resizes the view.
 */
#include "Rendering/CCamera.h"
#include "Rendering/MapUnits.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Commands/CCommands.h"
#include "Commands/CameraCommands.h"
#include "Logic/CPhysical.h"
#include "Utils/CXml.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char* const kSettingsFile = "data/camera.xml";
}  // namespace

// Both sources may be null, so MeanPlayerPosition and MapBounds test them before calling.
CCamera::PositionsSource CCamera::msPlayerPositions = nullptr;
CCamera::BoundsSource CCamera::msMapBounds = nullptr;

// The view area starts as the whole view, 0 to 1 on both axes, so the map's bounds are not widened
// until SetViewArea is called.
CCamera::CCamera()
    : mCentre(0.0f, 0.0f),
      mTargetPoint(0.0f, 0.0f),
      mTask(TASK_STOP),
      mBlendTime(0.0f),
      mZoom(1.0f),
      mAreaLeft(0.0f),
      mAreaTop(0.0f),
      mAreaRight(1.0f),
      mAreaBottom(1.0f)
{
    fprintf(stderr, "CCamera::CCamera()\n");
    CCommands::GetSingleton()->RegisterCommands(CameraCommands);
    mListening.ListenToFrames(this);
    // Until the first zoom, the window's own view: its pixels from the top left.
    const CGameOptions* options = CGameOptions::GetSingleton();
    const sf::Vector2f size(static_cast<float>(options->mWidth), static_cast<float>(options->mHeight));
    mView.reset(sf::FloatRect(0.0f, 0.0f, size.x, size.y));
    LoadSettings();
}

CCamera::~CCamera()
{
    fprintf(stderr, "CCamera::~CCamera()\n");
}

void CCamera::GoTo(float x, float y, float time)
{
    GoTo(sf::Vector2f(x, y), time);
}

// A trailed object stays in mTrailed, but TaskTarget does not look at it under this task.
void CCamera::GoTo(const sf::Vector2<float>& point, float time)
{
    mTask = TASK_GO_TO;
    mTargetPoint = point;
    mBlendTime = time;
}

void CCamera::TrailPhysical(CPhysical* object, float time)
{
    if (!object)
        return;
    mTask = TASK_TRAIL_PHYSICAL;
    mTrailed = object;
    mBlendTime = time;
}

void CCamera::TrailPlayers(float time)
{
    mTask = TASK_TRAIL_PLAYERS;
    mBlendTime = time;
    // A step of 0 applies the task at once: without blend time the view jumps to the players; with
    // it k is 0, so the glide begins from the present place on the next frame.
    Update(0.0f);
}

void CCamera::StopCamera()
{
    mTask = TASK_STOP;
    mBlendTime = 0.0f;
    mTrailed = nullptr;
}

sf::Vector2<float> CCamera::TaskTarget() const
{
    const sf::Vector2f here = GetPositionInGame();
    switch (mTask) {
    // The present place still goes through SetPosition, so a change of zoom, view area or map
    // bounds is clamped even while the camera rests.
    case TASK_STOP:
        return here;
    case TASK_GO_TO:
        return mTargetPoint;
    case TASK_TRAIL_PHYSICAL:
        // An object deleted while trailed leaves the view where it last was.
        return mTrailed ? mTrailed->GetPosition() : here;
    case TASK_TRAIL_PLAYERS:
        return MeanPlayerPosition(here);
    default:
        return sf::Vector2f(0.0f, 0.0f);
    }
}

sf::Vector2<float> CCamera::MeanPlayerPosition(sf::Vector2<float> fallback)
{
    return msPlayerPositions ? MeanOf(msPlayerPositions(), fallback) : fallback;
}

// False while there is no map.
bool CCamera::MapBounds(Rect<float>& bounds)
{
    return msMapBounds && msMapBounds(bounds);
}

sf::Vector2<float> CCamera::MeanOf(const std::vector<sf::Vector2<float>>& positions, sf::Vector2<float> fallback)
{
    if (positions.empty())
        return fallback;
    sf::Vector2f mean(0.0f, 0.0f);
    for (const sf::Vector2f& position : positions)
        mean += position / static_cast<float>(positions.size());
    return mean;
}

void CCamera::Update(float dt)
{
    sf::Vector2f target = TaskTarget();
    if (mBlendTime > 0.0f) {
        // Each step covers its share of the time left, which gives even speed towards a fixed
        // target: from 0 to 10 in 1 second with steps of 0.25, k is first 0.25 (reaching 2.5),
        // then 0.25 / 0.75 (reaching 5). The limit of 1 keeps a long step from overshooting.
        const float k = std::min(1.0f, dt / mBlendTime);
        target = target * k + GetPositionInGame() * (1.0f - k);
        mBlendTime -= dt;
    }
    SetPosition(target);
}

// Pixels. A view wider than the allowed range stands in the range's middle
// (measured from 0); otherwise the target is held inside, the low limit first.
float CCamera::Clamp(float target, float low, float high, float viewSize)
{
    // The limits are in map units but the view size is in pixels. With limits 0 and 20 (1280
    // pixels) and a view of 800, a target of 2 gives 128, which is raised to 400 so that the
    // view's edge meets the limit.
    const float span = (high - low) * kPixelsPerUnit;
    if (viewSize > span)
        return span / 2.0f;
    float pixels = target * kPixelsPerUnit;
    if (pixels < low * kPixelsPerUnit + viewSize / 2.0f)
        pixels = low * kPixelsPerUnit + viewSize / 2.0f;
    else if (pixels > high * kPixelsPerUnit - viewSize / 2.0f)
        pixels = high * kPixelsPerUnit - viewSize / 2.0f;
    return pixels;
}

void CCamera::SetPosition(sf::Vector2<float> point)
{
    Rect<float> bounds;
    // Without a map the centre and the view keep their values.
    if (!MapBounds(bounds))
        return;
    const float vw = mView.getSize().x;
    const float vh = mView.getSize().y;
    // The margins outside the view area widen the bounds, so that the map's edge can come in as
    // far as the area's edge. A left margin of 0.1 in a view 640 pixels wide lets the view reach 1
    // unit past the map.
    const float lowX = bounds.left - mAreaLeft * vw / kPixelsPerUnit;
    const float highX = bounds.right + (1.0f - mAreaRight) * vw / kPixelsPerUnit;
    const float lowY = bounds.top - mAreaTop * vh / kPixelsPerUnit;
    const float highY = bounds.bottom + (1.0f - mAreaBottom) * vh / kPixelsPerUnit;
    mCentre = sf::Vector2f(Clamp(point.x, lowX, highX, vw), Clamp(point.y, lowY, highY, vh));
    mView.setCenter(mCentre);
    ApplyView();
}

Rect<float> CCamera::GetViewRectInGame() const
{
    const sf::Vector2f topLeft = GetViewTopLeft();
    const sf::Vector2f size = mView.getSize();
    Rect<float> rect;
    rect.left = topLeft.x / kPixelsPerUnit;
    rect.top = topLeft.y / kPixelsPerUnit;
    rect.right = (topLeft.x + size.x) / kPixelsPerUnit;
    rect.bottom = (topLeft.y + size.y) / kPixelsPerUnit;
    return rect;
}

sf::Vector2<float> CCamera::GetViewTopLeft() const
{
    return mView.getCenter() - mView.getSize() / 2.0f;
}

// Needs the camera to exist. In a view 1280 pixels wide, a point 320 pixels from the left edge
// gives 25; a point outside the view lands on its border.
sf::Vector2<float> CCamera::TileToGui(sf::Vector2<float> point)
{
    const CCamera* camera = GetSingleton();
    const sf::Vector2f topLeft = camera->GetViewTopLeft();
    const sf::Vector2f size = camera->mView.getSize();
    const float x = (kPixelsPerUnit * point.x - topLeft.x) / size.x * 100.0f;
    const float y = (kPixelsPerUnit * point.y - topLeft.y) / size.y * 100.0f;
    return sf::Vector2f(std::clamp(x, 0.0f, 100.0f), std::clamp(y, 0.0f, 100.0f));
}

// Stored as fractions; the view itself does not move until the next SetPosition.
void CCamera::SetViewArea(float left, float top, float right, float bottom)
{
    mAreaLeft = left * 0.01f;
    mAreaTop = top * 0.01f;
    mAreaRight = right * 0.01f;
    mAreaBottom = bottom * 0.01f;
}

std::string CCamera::ReadZoomExpression()
{
    CXml xml(kSettingsFile, "root");
    if (!xml.GetRootNode() || xml.GetString(nullptr, "type") != "camera")
        return std::string();
    rapidxml::xml_node<char>* zoom = xml.GetChild(nullptr, "zoom");
    return zoom ? xml.GetString(zoom, "") : std::string();
}

void CCamera::LoadSettings()
{
    mZoomExpression = ReadZoomExpression();
}

// Parsing waits for the first call and is done once; later calls evaluate the same expression for
// the current width and height.
void CCamera::UpdateSettings()
{
    if (!mParser)
        mParser.reset(new CZoomExpression(mZoomExpression));
    const CGameOptions* options = CGameOptions::GetSingleton();
    SetZoom(mParser->Evaluate(options->mWidth, options->mHeight));
}

// The zoom divides, so it must not be 0: a width of 1280 at zoom 2 shows 640 world pixels. The
// centre is kept and is not clamped to the new size until the next SetPosition.
void CCamera::SetZoom(float z)
{
    const CGameOptions* options = CGameOptions::GetSingleton();
    mView.setSize(static_cast<float>(options->mWidth) / z, static_cast<float>(options->mHeight) / z);
    mZoom = z;
    ApplyView();
}

// The window holds its own copy of the view, so a change to mView shows only after passing through
// here. Without a window just mView changes.
void CCamera::ApplyView()
{
    if (sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow())
        window->setView(mView);
}
