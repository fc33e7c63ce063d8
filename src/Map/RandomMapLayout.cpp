// The layouts of the random map generator: a graph of straight tunnels for
// ordinary levels, an arena with an irregular cave for bosses, a random walk,
// and the step distance that places the entry and exit.
#include "Map/CRandomMapGenerator.h"

#include "Map/RandomDraws.h"

#include "Utils/CRand.h"
#include "Utils/CTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Field = CRandomMapGenerator::Field;

constexpr unsigned int kGraphPoints = 50;
// A description the 50 points cannot satisfy would dig forever.
constexpr unsigned int kMaxTunnels = 5000;

using Map::RandomDraws::Factor;
using Map::RandomDraws::Draw;

bool VectorXLess(const Field& a, const Field& b) { return a.x < b.x; }
bool VectorXGreater(const Field& a, const Field& b) { return a.x > b.x; }
bool VectorYLess(const Field& a, const Field& b) { return a.y < b.y; }
bool VectorYGreater(const Field& a, const Field& b) { return a.y > b.y; }

// Points drawn on one side of the cave, y first, then x.
template <typename YFn, typename XFn>
std::vector<Field> CaveSide(YFn y, XFn x)
{
    // Two to five points, as the mask gives 0 to 3.
    std::vector<Field> points(static_cast<unsigned int>(rand() & 3) + 2);
    for (Field& p : points) {
        p.y = y();
        p.x = x();
    }
    return points;
}

}  // namespace

bool CRandomMapGenerator::InMap(int x, int y) const
{
    return x >= 0 && y >= 0 && x < static_cast<int>(mDesc.sizeX) && y < static_cast<int>(mDesc.sizeY);
}

bool CRandomMapGenerator::GenerateMap()
{
    CTimer timer("- map (tunnels): ");
    // Clamped before the layouts use them: above 100 percent obstacles, the share to dig would be
    // negative and could not be converted to unsigned.
    mDesc.obstaclesPercent = std::clamp(mDesc.obstaclesPercent, 0.0f, 100.0f);
    mDesc.narrowPercent = std::clamp(mDesc.narrowPercent, 0.0f, 100.0f);
    if (mDesc.bossMode == 1 || mDesc.bossMode == 2)
        return GenerateTunnelsBossArena();
    return GenerateTunnelsGraph();
}

// Digs a square of the given width at each half-field sample of the line, growing toward higher x
// and y from the sample. Returns only the fields that were rock, so callers can add up overlapping
// tunnels without counting a field twice.
unsigned int CRandomMapGenerator::GenerateStraightTunnel(Field a, Field b, unsigned int width)
{
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    // Two samples per field along the longer axis: from (0,0) to (4,2), n is 8 and the steps are
    // 0.5 and 0.25. Equal ends give 0, which must not reach the divisions.
    const int n = 2 * std::max(std::abs(dx), std::abs(dy));
    if (n == 0)
        return 0;
    const float stepX = static_cast<float>(dx) / static_cast<float>(n);
    const float stepY = static_cast<float>(dy) / static_cast<float>(n);
    float px = static_cast<float>(a.x) + stepX;
    float py = static_cast<float>(a.y) + stepY;
    unsigned int count = 0;
    for (int i = 0; i < n; ++i) {
        const int fx = static_cast<int>(std::trunc(px));
        const int fy = static_cast<int>(std::trunc(py));
        // A sample outside the map ends the tunnel; a square that merely sticks out is trimmed
        // field by field below.
        if (!InMap(fx, fy))
            break;
        for (int x = fx; x < fx + static_cast<int>(width); ++x)
            for (int y = fy; y < fy + static_cast<int>(width); ++y)
                if (InMap(x, y) && IsRock(x, y)) {
                    mFields[x][y] = 1;
                    ++count;
                }
        px += stepX;
        py += stepY;
    }
    return count;
}

bool CRandomMapGenerator::GenerateTunnelsGraph()
{
    struct Point
    {
        Field at;
        bool used = false;
    };
    std::vector<Point> points(kGraphPoints);
    for (Point& p : points) {
        p.at.y = static_cast<int>(Draw(mDesc.sizeY));
        p.at.x = static_cast<int>(Draw(mDesc.sizeX));
    }
    // The number of fields to free: 25 percent obstacles on 40 by 30 gives 0.75 * 1200 = 900. The
    // last tunnel may overshoot it.
    const unsigned int target = static_cast<unsigned int>(
        std::trunc((100.0f - mDesc.obstaclesPercent) / 100.0f * static_cast<float>(mDesc.sizeX * mDesc.sizeY)));
    unsigned int dug = 0;
    for (unsigned int tunnels = 0; dug < target; ++tunnels) {
        if (tunnels == kMaxTunnels) {
            fprintf(stderr, "warning: CRandomMapGenerator::GenerateTunnelsGraph: %u of %u fields dug after %u tunnels, "
                            "stopping\n", dug, target, kMaxTunnels);
            break;
        }
        // The first tunnel may start anywhere. Once something is dug, the start is redrawn until
        // it is a used point, so new tunnels branch from the graph. The other end may be any
        // point, even the same one, which digs nothing but still counts as a tunnel.
        unsigned int s = Draw(kGraphPoints);
        // Some point is used once anything is dug, so this ends.
        while (dug != 0 && !points[s].used)
            s = Draw(kGraphPoints);
        const unsigned int t = Draw(kGraphPoints);
        points[s].used = points[t].used = true;
        // A narrowPercent of 25 makes about one tunnel in four 2 wide; 0 makes them all 3 wide,
        // since no factor is below 0.
        const unsigned int width = Factor(rand()) < mDesc.narrowPercent / 100.0f ? 2 : 3;
        dug += GenerateStraightTunnel(points[s].at, points[t].at, width);
    }
    mFreeFields = dug;
    return true;
}

bool CRandomMapGenerator::GenerateTunnelsBossArena()
{
    const int sx = static_cast<int>(mDesc.sizeX);
    const int sy = static_cast<int>(mDesc.sizeY);
    // Needs sizeY above 15, as the subtraction is unsigned and its result a divisor. A height of
    // 40 gives rows 6 to 30.
    const Field a(0, static_cast<int>(Draw(mDesc.sizeY - 15)) + 6);
    Field b(sx - 1, static_cast<int>(Draw(mDesc.sizeY - 15)) + 6);
    // In this mode the tunnel ends at the middle of the map instead of the right edge.
    if (mDesc.bossMode == 2)
        b = Field(sx / 2, sy / 2);
    unsigned int dug = GenerateStraightTunnel(a, b, 3);
    // The cave overlaps the tunnel, but counts only what is still rock, so the sum is right. Its
    // box and margins need both map sides above 20, or the widths drawn from would be zero or
    // wrap.
    dug += GenerateIrregularCave(5, 5, sx - 5, sy - 5, 5);
    mFreeFields = dug;
    return true;
}

// Draws a few points in a strip along each side of the box, joins them into a polygon and frees
// the rock inside it. For a box from 5 to 35 and a margin of 5, the top points get x from 10 to 29
// and y from 5 to 9.
unsigned int CRandomMapGenerator::GenerateIrregularCave(int left, int top, int right, int bottom, unsigned int margin)
{
    const int m = static_cast<int>(margin);
    const unsigned int w = static_cast<unsigned int>((right - left) - 2 * m);
    const unsigned int h = static_cast<unsigned int>((bottom - top) - 2 * m);
    auto draw = [](unsigned int n) { return static_cast<int>(Draw(n)); };
    std::vector<Field> top_ = CaveSide([&] { return top + draw(margin); }, [&] { return left + m + draw(w); });
    std::sort(top_.begin(), top_.end(), VectorXLess);
    std::vector<Field> right_ = CaveSide([&] { return top + m + draw(h); }, [&] { return (right - m) + draw(margin); });
    std::sort(right_.begin(), right_.end(), VectorYLess);
    std::vector<Field> bottom_ =
        CaveSide([&] { return (bottom - m) + draw(margin); }, [&] { return left + m + draw(w); });
    std::sort(bottom_.begin(), bottom_.end(), VectorXGreater);
    std::vector<Field> left_ = CaveSide([&] { return top + m + draw(h); }, [&] { return left + draw(margin); });
    std::sort(left_.begin(), left_.end(), VectorYGreater);
    // The sorts run the top rightward, the right side downward, the bottom leftward and the left
    // side upward, so joined in this order they go once round the cave. Another order would make
    // edges cross it.
    std::vector<Field> polygon;
    for (const auto* run : {&top_, &right_, &bottom_, &left_})
        polygon.insert(polygon.end(), run->begin(), run->end());

    unsigned int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Even-odd rule: each polygon edge to the right of the field flips this, and an odd
            // number of flips means inside.
            bool inside = false;
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const Field& pi = polygon[i];
                const Field& pj = polygon[j];
                // The first test also rules out level edges, whose division would be by zero. For
                // pi (4,2), pj (8,6) and y 3, the edge lies at 1 * 4 / 4 + 4 = 5, so x 4 flips and
                // x 5 does not.
                if ((y < pj.y) != (y < pi.y) && x < (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x)
                    inside = !inside;
            }
            if (inside && InMap(x, y) && IsRock(x, y)) {
                mFields[x][y] = 1;
                ++count;
            }
        }
    return count;
}

bool CRandomMapGenerator::GenerateTunnelsFromRandomCenter()
{
    const Field centre(static_cast<int>(Draw(mDesc.sizeX)), static_cast<int>(Draw(mDesc.sizeY)));
    const unsigned int target = static_cast<unsigned int>(
        std::trunc((100.0f - mDesc.obstaclesPercent) / 100.0f * static_cast<float>(mDesc.sizeX * mDesc.sizeY)));
    // Every field is reachable, so the walk ends; the bound only guards the time.
    const unsigned long long maxSteps = 1000ull * mDesc.sizeX * mDesc.sizeY + 1000;
    Field at = centre;
    unsigned int dug = 0;
    for (unsigned long long steps = 0; dug < target && steps < maxSteps; ++steps) {
        static const Field moves[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        const Field next = at + moves[Draw(4)];
        if (!InMap(next.x, next.y)) {
            // Going back to the centre keeps the dug fields joined through it; the failed move
            // still uses up a step.
            at = centre;
            continue;
        }
        at = next;
        // Walking over a free field costs a step but adds nothing to dug. The centre too is freed
        // only when a move lands on it.
        if (IsRock(at.x, at.y)) {
            mFields[at.x][at.y] = 1;
            ++dug;
        }
    }
    mFreeFields = dug;
    return true;
}

// Searches outward in rings, each pass holding the fields one move further from a, so the pass
// number is the shortest count of four-way moves. Gives 0 when both ends are equal and kNoWay when
// b is rock or cut off. The start must lie in the map, as it is used as an index unchecked.
unsigned int CRandomMapGenerator::DistanceDijkstra(Field a, Field b) const
{
    std::vector<std::vector<bool>> visited(mDesc.sizeX, std::vector<bool>(mDesc.sizeY, false));
    visited[a.x][a.y] = true;
    std::vector<Field> frontier{a};
    // A shortest way enters no field twice, so this bound cannot cut one off.
    const unsigned int limit = mDesc.sizeX * mDesc.sizeY;
    for (unsigned int steps = 0; steps < limit && !frontier.empty(); ++steps) {
        std::vector<Field> next;
        for (const Field& p : frontier) {
            if (p == b)
                return steps;
            static const Field around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const Field& d : around) {
                const Field n = p + d;
                if (InMap(n.x, n.y) && !IsRock(n.x, n.y) && !visited[n.x][n.y]) {
                    // Marked when queued, not when visited, or two fields of one ring could both
                    // queue the same neighbour.
                    visited[n.x][n.y] = true;
                    next.push_back(n);
                }
            }
        }
        frontier.swap(next);
    }
    return kNoWay;
}
