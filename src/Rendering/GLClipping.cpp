#include "Rendering/GLClipping.h"

#include "CGameOptions.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

SScissorBox ScissorBoxFromClipRect(int left, int top, int right, int bottom)
{
    SScissorBox box;
    box.x = left;
    box.y = CGameOptions::GetSingleton()->mHeight - bottom;
    box.width = right - left;
    box.height = bottom - top;
    return box;
}

void BeginClipping(sf::RenderWindow& window, const double* plane, const SScissorBox* box)
{
    if (!plane && !box)
        return;
    window.setActive(true);
    if (plane) {
        // OpenGL takes the plane through the current model-view matrix; with the
        // identity it stays in view coordinates whatever the last drawable left.
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glClipPlane(GL_CLIP_PLANE0, plane);
        glPopMatrix();
        glEnable(GL_CLIP_PLANE0);
    }
    if (box) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box->x, box->y, box->width, box->height);
    }
}

void EndClipping()
{
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_SCISSOR_TEST);
}
