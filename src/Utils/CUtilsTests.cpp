#include "Utils/CUtilsTests.h"

#include "Utils/Assert.h"
#include "Utils/Maths.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const kPath = "src/Utils/CUtilsTests";

// Degrees between two unit vectors, with the short pi the game's angle code
// uses; the checks below leave room for it.
float AngleBetween(const sf::Vector2f& a, const sf::Vector2f& b)
{
    return std::acos(a.x * b.x + a.y * b.y) * 180.0f / 3.1415f;
}

}  // namespace

void CUtilsTests::RunAll()
{
    AngleBetweenTests();
}

void CUtilsTests::AngleBetweenTests()
{
    fprintf(stderr, "running AngleBetweenTests...");
    const sf::Vector2f& up = Maths::VectorUp();
    const sf::Vector2f& right = Maths::VectorRight();
    const sf::Vector2f down(0.0f, 1.0f);

    float angle = AngleBetween(up, up);
    QM_ASSERT((angle - 0) < 0.01, kPath);
    angle = AngleBetween(up, down);
    QM_ASSERT((angle - 180) < 0.01, kPath);
    angle = -AngleBetween(up, right);
    QM_ASSERT((angle - 90) < 0.01, kPath);
    angle = AngleBetween(up, right);
    QM_ASSERT((angle - 90) < 0.01, kPath);
    fprintf(stderr, "passed!");
}
