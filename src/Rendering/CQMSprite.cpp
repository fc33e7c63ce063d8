/*
 * Draws an image's sub-rectangle, or a plain coloured rectangle when there is no image, as one
 * four-vertex strip. The sub-rectangle gives both the texture coordinates and the unscaled size,
 * so Resize, GetSize and GetBounds all work from it. Position, centre, scale and rotation live in
 * the window library's transform, which is applied at drawing. The colour goes into the vertices,
 * and the flip touches only the texture coordinates.
 */
#include "Rendering/CQMSprite.h"

#include "ResourceManager/CImage.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/OpenGL.hpp>
#include <cmath>
#include <cstdio>

namespace {

struct SGLErrorText
{
    GLenum code;
    const char* name;
    const char* description;
};

const SGLErrorText kGLErrors[] = {
    {GL_INVALID_ENUM, "GL_INVALID_ENUM", "an unacceptable value has been specified for an enumerated argument"},
    {GL_INVALID_VALUE, "GL_INVALID_VALUE", "a numeric argument is out of range"},
    {GL_INVALID_OPERATION, "GL_INVALID_OPERATION", "the specified operation is not allowed in the current state"},
    {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW", "this command would cause a stack overflow"},
    {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW", "this command would cause a stack underflow"},
    {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY", "there is not enough memory left to execute the command"},
};

// Reads one pending error, which glGetError also clears, and prints it with the given line number.
// A code missing from the table is still reported, as an unknown error.
void ReportPendingGLError(int line)
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return;
    const char* name = "unknown error";
    const char* description = "no description";
    for (const SGLErrorText& text : kGLErrors) {
        if (text.code == error) {
            name = text.name;
            description = text.description;
        }
    }
    fprintf(stderr, "An internal OpenGL call failed in src/Rendering/CQMSprite.cpp(%d) : %s, %s\n", line, name,
            description);
}

}  // namespace

// An image-less sprite is a 64 by 64 rectangle of its colour.
CQMSprite::CQMSprite() : mImage(nullptr), mSubRect{0, 0, 64, 64}, mColor(sf::Color::White), mRotation(0.0f), mFlipped(false)
{
}

void CQMSprite::SetImage(const System::Resource::CImage* image)
{
    // Whenever the sprite has no image at this moment, the sub-rectangle becomes the whole new
    // image. Replacing one image by another keeps the sub-rectangle, so an owner can swap pictures
    // of the same layout.
    if (!mImage && image)
        mSubRect = {0, 0, static_cast<int>(image->getSize().x), static_cast<int>(image->getSize().y)};
    // The cache's images are not changed through sprites; the safe pointer needs a non-const target.
    mImage = const_cast<System::Resource::CImage*>(image);
}

void CQMSprite::Resize(float width, float height)
{
    const int w = mSubRect.right - mSubRect.left;
    const int h = mSubRect.bottom - mSubRect.top;
    // Replaces the scale instead of multiplying it: a sub-rectangle 64 wide resized to 128 gets
    // scale 2, whatever it had before. An empty one would divide by zero and keeps its old scale.
    if (w != 0 && h != 0)
        setScale(width / w, height / h);
}

sf::Vector2f CQMSprite::GetSize() const
{
    // Rotation is left out here; GetBounds includes it.
    return sf::Vector2f((mSubRect.right - mSubRect.left) * getScale().x, (mSubRect.bottom - mSubRect.top) * getScale().y);
}

sf::FloatRect CQMSprite::GetBounds() const
{
    return getTransform().transformRect(sf::FloatRect(0.0f, 0.0f, static_cast<float>(mSubRect.right - mSubRect.left),
                                                      static_cast<float>(mSubRect.bottom - mSubRect.top)));
}

void CQMSprite::SetRotation(float degrees)
{
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. The transform then gets -270,
    // which is 90 degrees clockwise, the same direction.
    mRotation = std::fmod(degrees, 360.0f);
    if (mRotation < 0.0f)
        mRotation += 360.0f;
    setRotation(-mRotation);
}

void CQMSprite::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const float w = static_cast<float>(mSubRect.right - mSubRect.left);
    const float h = static_cast<float>(mSubRect.bottom - mSubRect.top);
    float left = static_cast<float>(mSubRect.left);
    float right = static_cast<float>(mSubRect.right);
    const float top = static_cast<float>(mSubRect.top);
    const float bottom = static_cast<float>(mSubRect.bottom);
    // Swapping the texture's sides mirrors the picture inside an unchanged quad, so position,
    // centre and bounds stay as they are.
    if (mFlipped)
        std::swap(left, right);

    // The order top left, bottom left, top right, bottom right is what a triangle strip needs;
    // going round the corners would leave part of the quad uncovered.
    const sf::Vertex quad[4] = {
        sf::Vertex(sf::Vector2f(0, 0), mColor, sf::Vector2f(left, top)),
        sf::Vertex(sf::Vector2f(0, h), mColor, sf::Vector2f(left, bottom)),
        sf::Vertex(sf::Vector2f(w, 0), mColor, sf::Vector2f(right, top)),
        sf::Vertex(sf::Vector2f(w, h), mColor, sf::Vector2f(right, bottom)),
    };
    states.transform *= getTransform();
    // With a null texture the vertex colour alone fills the quad and the texture coordinates have
    // no effect.
    states.texture = mImage ? mImage->GetTexture() : nullptr;
    target.draw(quad, 4, sf::TriangleStrip, states);
    if (!mImage)
        ReportPendingGLError(__LINE__);
}
